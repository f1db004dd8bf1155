#pragma once
// The level manager of the multi-scene family: a level scene started on its own (from the
// command line, or by a designer) brings in the shared scene that holds the game manager.
// A scene wakes its objects one root after the other, so the search for a game manager waits
// for the start step, when every object of the scene is awake.
#include "game/flow/LevelManager.h"

namespace Orvane::LevelManagement::Multiscene {

class LevelManagerMulti : public LevelManager {
  ORVANE_COMPONENT(LevelManagerMulti)
 public:
  static constexpr const char* GameSceneNameMulti = "Game";

  void ReadLevel() override {}
  void Start() override;

 protected:
  bool OnAwake() override;
};

}  // namespace Orvane::LevelManagement::Multiscene
