// What a test driving the browser build reads back from the running program (exported to the
// page's script): the active scene, the frame count, the game clock's speed, whether the
// application is paused, an object's position by tag and a saved text. Natively nothing calls them.
#include <fmt/format.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/store/StoreService.h"

namespace {

// The last answer; the page copies it out before it asks again.
const char* Answer(std::string text) {
  static std::string answer;
  answer = std::move(text);
  return answer.c_str();
}

// What the last frame drew: draw calls (all passes), mesh instances and triangles (colour passes).
std::string RenderFigures(engine::World& world) {
  const engine::Renderer* renderer = world.GetSubsystem<engine::RenderSystem>().GetRenderer();
  if (!renderer) return "null";
  const engine::RenderStats& s = renderer->Stats();
  return fmt::format(R"({{"drawCalls": {}, "shadowDrawCalls": {}, "instances": {}, "triangles": {}}})", s.drawCalls,
                     s.shadowDrawCalls, s.instances, s.triangles);
}

}  // namespace

extern "C" {

// {"scene": NAME, "frames": N, "timeScale": X, "paused": B, "position": [x, y, z] or null,
// "render": {...}, "unsaved": N}, the position being that of the first object tagged `tag`, unsaved
// the changes the save file does not hold yet.
const char* orvane_probe(const char* tag) {
  engine::World& world = engine::World::Current();
  const engine::Object* tagged = world.FindWithTag(tag);
  std::string position = "null";
  if (tagged) {
    const glm::vec3 p = tagged->GetTransform().Position();
    position = fmt::format("[{}, {}, {}]", p.x, p.y, p.z);
  }
  const engine::KeyValueStore& store = world.GetSubsystem<engine::StoreService>().Store();
  return Answer(fmt::format(
      R"({{"scene": "{}", "frames": {}, "timeScale": {}, "paused": {}, "position": {}, "render": {}, "unsaved": {}}})",
      world.Scenes().ActiveSceneName(), world.Clock().frameCount, world.Clock().timeScale, world.ApplicationPaused(),
      position, RenderFigures(world), store.UnsavedCount()));
}

// The saved text of `key` ("" when the key holds none).
const char* orvane_probe_saved_text(const char* key) {
  engine::KeyValueStore& store = engine::World::Current().GetSubsystem<engine::StoreService>().Store();
  return Answer(store.GetString(key));
}
}
