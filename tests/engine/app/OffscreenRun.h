#pragma once
// What the program's window-mode tests share: whether SDL's offscreen driver gives a GLES 3
// context here, and a content folder of the project's settings and one scene.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/GraphicsContext.h"
#include "engine/render/NoGlContext.h"

namespace engine::testing_support {

// Empty when a window can be made on the offscreen driver; otherwise why not, for
// ORVANE_NO_GL_CONTEXT.
inline std::string WhyNoOffscreenWindow() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  GraphicsOptions probe;
  probe.hidden = true;
  if (GraphicsContext::Create(probe, error)) return {};
  return error.empty() ? "no GL" : error;
}

// `content`/project.json (the project's own) and one scene, scenes/`name`.json, as the build list.
inline void WriteOneSceneContent(const std::filesystem::path& content, const std::string& name,
                                 const std::string& sceneJson) {
  std::filesystem::create_directories(content / "scenes");
  std::filesystem::copy_file(std::filesystem::path(ORVANE_SOURCE_DIR) / "content/project.json",
                             content / "project.json", std::filesystem::copy_options::overwrite_existing);
  std::ofstream(content / "scenes/build.json") << R"({"scenes": ["scenes/)" << name << R"(.json"]})";
  std::ofstream(content / ("scenes/" + name + ".json")) << sceneJson;
}

}  // namespace engine::testing_support
