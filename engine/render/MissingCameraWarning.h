#pragma once
// A scene whose renderers no camera looks at draws only the clear colour, which is easy to take
// for a broken renderer: say so, once per scene, with the scene's name.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class MissingCameraWarning {
 public:
  // Called for each frame drawn without a camera; warns the first time `scene` has renderers.
  void Check(std::size_t renderers, std::string_view scene);

 private:
  bool warned_ = false;
  std::string scene_;  // the scene last warned about
};

}  // namespace engine
