/*
 * Registers an asset type that passes reflection and validation to its curve.
 */
#include "engine/motion/EaseCurve.h"

namespace engine {

void EaseCurve::Reflect(Visitor& v) { curve.Reflect(v); }
std::string EaseCurve::Validate() const { return curve.Validate(); }

ORVANE_REGISTER_ASSET(EaseCurve);

}  // namespace engine
