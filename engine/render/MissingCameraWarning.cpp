/*
 * Remembers just the last scene warned about, so A, B, A warns three times.
 */
#include "engine/render/MissingCameraWarning.h"

#include "engine/core/Log.h"

namespace engine {

void MissingCameraWarning::Check(std::size_t renderers, std::string_view scene) {
  // With zero renderers nothing is stored, so a scene filled later still warns.
  if (renderers == 0 || (warned_ && scene == scene_)) return;
  warned_ = true;
  scene_ = scene;
  Log::Warning("[Render] Scene '{}' has {} renderer(s) but no camera: only the clear colour is drawn", scene_,
               renderers);
}

}  // namespace engine
