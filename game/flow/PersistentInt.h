#pragma once
// One scene-scoped store value, bound to its key for life. It caches nothing: every read of
// Value goes to the store and every write goes there at once.
#include <string>

namespace Orvane {

class PersistentInt {
 public:
  explicit PersistentInt(std::string key) : Key(std::move(key)) {}
  int Value() const;
  void SetValue(int value) const;

  const std::string Key;
};

}  // namespace Orvane
