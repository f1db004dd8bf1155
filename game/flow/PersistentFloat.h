#pragma once
// One scene-scoped store value, bound to its key for life. It caches nothing: every read of
// Value goes to the store and every write goes there at once.
#include <string>

namespace Orvane {

class PersistentFloat {
 public:
  explicit PersistentFloat(std::string key) : Key(std::move(key)) {}
  float Value() const;
  void SetValue(float value) const;

  const std::string Key;
};

}  // namespace Orvane
