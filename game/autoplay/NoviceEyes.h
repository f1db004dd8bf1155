#pragma once
// The novice's eyes: one look at the screen, turned into a NoviceView. What they report is what a
// frame shows a person:
//  - the UI as the last UI pass laid it out: every text drawn (hints, counters, price labels), the
//    buttons with their labels and whether they are drawn pressable, and the counters read beside
//    their coin, iron and gold icons;
//  - the border arrow (the screen indicator's graphic) while it is drawn, with where it points, and
//    the arrows drawn over places (the pointer's marker), each with the ground its tip points at;
//  - the renderers whose boxes cross the main camera's view (RenderSystem::RenderersInView),
//    gathered into things by the name the designer gave what shows (a kinds table of object names)
//    and by colour (iron or gold ore); a rock shows iron only where a vein of it faces the camera
//    unhidden (the line to it meets that rock first), and a thing under an opaque UI panel is
//    hidden from them.
// They never read game state: no component of the game is asked anything.
#include <glm/vec3.hpp>

#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "game/autoplay/NoviceView.h"

namespace engine {
class Camera;
class Object;
class World;
struct UiElement;
}  // namespace engine

namespace Orvane {

class NoviceEyes {
 public:
  // Fills `view` from what `world` shows now (its main camera and its UI's last pass).
  void Look(engine::World& world, NoviceView& view);

  // The number a counter's text reads as: "12", "1.5K", "3M"; nothing for other text.
  static std::optional<double> ReadNumber(std::string_view text);
  // The text as drawn: rich-text tags (<b>, <sprite=...>) taken out, blanks trimmed.
  static std::string Shown(std::string_view text);

 private:
  struct Gathered {
    SeenKind kind;
    engine::Object* root;
    engine::Aabb bounds;
  };
  void LookAtUi(engine::World& world, NoviceView& view);
  void LookAtArrow(NoviceView& view) const;
  void LookAtWorld(engine::World& world, const engine::Camera& camera, NoviceView& view);
  void Gather(const engine::RendererInView& seen);
  bool Unhidden(const engine::RendererInView& vein, const engine::Object& rock) const;
  bool Covered(const SeenBox& box) const;

  std::vector<engine::RendererInView> inView_;  // scratch, kept for its storage
  std::vector<Gathered> gathered_;
  std::unordered_map<const engine::Object*, std::size_t> byRoot_;
  std::vector<SeenBox> panels_;      // opaque UI panels of this look
  std::vector<SeenBox> markerTips_;  // arrows drawn over places, read as the world is looked at
  glm::vec3 eye_{0.0f};              // the camera's position this look
  bool seenMinerBefore_ = false;
  glm::vec3 lastMiner_{0.0f};
};

}  // namespace Orvane
