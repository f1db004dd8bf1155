#pragma once
// A designer ease: a keyframed curve in content/tables, used by tweens in place of a named ease.
//   {"type": "EaseCurve", "keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ...]}
// The keys' time range is stretched over the tween, so times may be 0..1 or seconds.
#include "engine/data/Asset.h"
#include "engine/motion/AnimationCurve.h"

namespace engine {

class EaseCurve : public Asset {
  ORVANE_ASSET(EaseCurve)
 public:
  AnimationCurve curve;
  void Reflect(Visitor& v) override;
  std::string Validate() const override;
};

}  // namespace engine
