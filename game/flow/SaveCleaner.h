#pragma once
// Wipes the whole store once when this build's save version is raised above the stored one.
// It must wake before anything else reads the store, so its object comes first in the first
// scene that loads. A store written by a newer (or the same) version is left untouched.
#include "engine/core/Behaviour.h"

namespace Kobblet {

class SaveCleaner : public engine::Behaviour {
  ORVANE_COMPONENT(SaveCleaner)
 public:
  static constexpr const char* kSaveVersionKey = "SaveVersion";  // unscoped int, 0 when absent

  int currentSaveVersion = 0;  // the save version of this build

  void Reflect(engine::Visitor& v) override { v("currentSaveVersion", currentSaveVersion); }
  void Awake() override;
};

}  // namespace Kobblet
