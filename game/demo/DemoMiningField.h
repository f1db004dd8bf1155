#pragma once
// The mining look scene: places pooled blocks of several kinds in rows, each row from intact to
// nearly mined out, some holding iron and gold, and hammers one block now and then so hits,
// effects and ore pieces show headless and in the window.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/mining/MiningBlock.h"

namespace Orvane {

class DemoMiningField : public engine::Behaviour {
  ORVANE_COMPONENT(DemoMiningField)
 public:
  std::vector<std::string> kinds;  // one row per kind
  std::vector<float> states;       // one column per state
  float spacing = 1.1f;            // units between cells
  int ironPerBlock = 4;            // in every other block
  int goldPerBlock = 2;            // in every third block
  float hitInterval = 0.6f;        // seconds between hammer hits; 0 for none

  void Reflect(engine::Visitor& v) override {
    v("kinds", kinds);
    v("states", states);
    v("spacing", spacing);
    v("ironPerBlock", ironPerBlock);
    v("goldPerBlock", goldPerBlock);
    v("hitInterval", hitInterval);
  }
  void Start() override;

 private:
  engine::Routine Hammer();
  std::vector<engine::Ref<MiningBlock>> placed_;
};

}  // namespace Orvane
