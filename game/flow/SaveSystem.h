#pragma once
// The store, with every key scoped to the scene that is active at the moment of the call: the
// stored key is the active scene's name followed by the caller's key, no separator ("Main" +
// "CurrentPlaytime" is "MainCurrentPlaytime"). The scene name is read afresh on every call.
#include <string>
#include <string_view>

namespace Orvane {

class SaveSystem {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);

  // The key as it is stored right now.
  static std::string ScopedKey(std::string_view key);
};

}  // namespace Orvane
