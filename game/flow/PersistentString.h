#pragma once
// One scene-scoped store text, bound to its key for life. It caches nothing: every read of Value
// goes to the store and every write goes there at once. A key never written reads as "".
#include <string>

namespace Orvane {

class PersistentString {
 public:
  explicit PersistentString(std::string key) : Key(std::move(key)) {}
  std::string Value() const;
  void SetValue(const std::string& value) const;

  const std::string Key;
};

}  // namespace Orvane
