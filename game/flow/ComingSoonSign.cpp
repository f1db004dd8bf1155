/*
 * Filters trigger entries by tag, so colliders of objects not tagged "Player" raise nothing.
 */
#include "game/flow/ComingSoonSign.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace Orvane {

void ComingSoonSign::OnTriggerEnter(engine::Collider& other) {
  if (other.GetObject().CompareTag("Player")) OnReached.Raise();
}

ORVANE_REGISTER_COMPONENT(ComingSoonSign);

}  // namespace Orvane
