#pragma once
// The level manager of the single-scene family: when the level scene starts it replaces whatever
// is tagged "Level" with a copy of the current level design's scenery. With keepLevelInScene (a
// development mode) a level laid out by hand in the scene survives the start.
#include "engine/core/Reflect.h"
#include "game/flow/LevelDesignMono.h"
#include "game/flow/LevelManager.h"

namespace Orvane::LevelManagement::Monoscene {

class LevelManagerMono : public LevelManager {
  ORVANE_COMPONENT(LevelManagerMono)
 public:
  static constexpr const char* kLevelTag = "Level";

  engine::AssetRef<LevelDesignMono> levelDesign;
  bool keepLevelInScene = false;  // development: keep a hand-placed level unless forced

  void Reflect(engine::Visitor& v) override {
    LevelManager::Reflect(v);
    v("levelDesign", levelDesign);
    v("keepLevelInScene", keepLevelInScene);
  }

  static LevelManagerMono* MyInstance();
  static const LevelDesignMono* LevelDesign();

  // Replaces the objects tagged "Level" with a copy of the current scenery.
  void CreateLevel(bool force);
  void ReadLevel() override { CreateLevel(false); }

 protected:
  bool OnAwake() override;
};

}  // namespace Orvane::LevelManagement::Monoscene
