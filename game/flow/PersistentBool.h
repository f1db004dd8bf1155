#pragma once
// A scene-scoped flag stored as an integer: any non-zero value reads as true; true is written as 1.
#include <string>

namespace Orvane {

class PersistentBool {
 public:
  explicit PersistentBool(std::string key) : Key(std::move(key)) {}
  bool Value() const;
  void SetValue(bool value) const;

  const std::string Key;
};

}  // namespace Orvane
