#pragma once
// Draws the mining blocks that are light (one object each, their pieces not made yet: see
// MiningBlock::pieces). While a frame is submitted (window mode) it submits every piece in view
// where it would stand under its block, looking as the pieces template and the block's PiecesLook
// make it, the matrices multiplied in the order the pieces' own transforms would multiply them and
// culled as their renderers would be; equal looks share their meshes and materials with renderers
// of the same settings, so they draw instanced with them. A light block costs the drawer a place in
// its list (and, once frames are drawn, the box around its pieces); headless it draws nothing. One drawer per world, on
// an object of its own
// ("LightBlocks"), made with the first light block.
#include <glm/glm.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Aabb.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace engine {
class Frustum;
class Renderer;
}  // namespace engine

namespace Orvane {

class MiningBlock;

class LightBlockDrawer : public engine::Component {
  ORVANE_COMPONENT(LightBlockDrawer)
 public:
  // The current world's drawer, made on first use; Find gives null while there is none.
  static LightBlockDrawer& Current();
  static LightBlockDrawer* Find();

  // A light block switched on joins; one switched off or given its pieces leaves; one whose look
  // changed is looked at anew when it is next drawn.
  void Add(MiningBlock& block);
  void Remove(MiningBlock& block);
  void Changed(MiningBlock& block);
  std::size_t Count() const { return lights_.size(); }

  // Whether the block's pieces can be drawn here: a pieces template with a MiningBlockPieces at its
  // root.
  bool CanDraw(const MiningBlock& block);

  // Every piece of every light block, in view or not: its look (a renderer's settings) and world
  // matrix, as a frame would submit it.
  void ForEachPiece(const std::function<void(const engine::MeshRenderer& look, const glm::mat4& world)>& visit);
  // The pieces a frame with this view would draw: each whose mesh's box, at its place, meets the view.
  void ForEachPieceInView(const engine::Frustum& view,
                          const std::function<void(const engine::MeshRenderer& look, const glm::mat4& world)>& visit);

 private:
  enum class Role : std::uint8_t { None, Body, Veins, Top };
  enum class Surface : std::uint8_t { Other, Body, Top };
  // One object of the pieces template, parents first, with its local placement as a copy takes it.
  struct Node {
    int parent = -1;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    bool active = true;
    Role role = Role::None;
  };
  struct Piece {
    int node = 0;
    engine::Ref<engine::MeshRenderer> renderer;  // the template's
    Surface surface = Surface::Other;
  };
  struct Plan {
    engine::Ref<engine::Object> source;  // the template root it was read from
    std::vector<Node> nodes;
    std::vector<Piece> pieces;
    bool usable = false;
  };
  struct Light {
    MiningBlock* block = nullptr;
    std::uint32_t plan = 0;
    const std::vector<std::uint16_t>* looks = nullptr;  // each piece's look; null after a change
  };
  // The look of a piece as a MeshRenderer's settings.
  using Settings = std::tuple<int, float, int, float, float, float, float, std::string, bool, bool, bool, bool, float>;
  // What decides the looks of a block's pieces: its plan, kind, look and intact top mesh.
  using Signature = std::tuple<std::uint32_t, const void*, int, int, bool, int, float, int>;

  std::uint32_t PlanOf(const engine::Object& source);
  static Plan Read(const engine::Object& source);
  const std::vector<std::uint16_t>& LooksOf(Light& light);
  std::uint16_t LookFor(const engine::MeshRenderer& settings);
  // Calls fn(look, world matrix) for each piece the block shows.
  template <class Fn>
  void Pieces(Light& light, Fn&& fn);
  // Calls fn(look, world matrix) for each piece in view (the RenderSystem gives the looks' bounds).
  template <class Fn>
  void InView(engine::RenderSystem& render, const engine::Frustum& view, Fn&& fn);
  void Submit(engine::Renderer& renderer, const engine::Frustum& view);

  engine::ScopedConnection submit_;
  // The box around a light block's pieces in the world, and its transform's version then; kept
  // beside lights_ (in the same order) once a frame is drawn.
  struct Bounds {
    engine::Aabb box;
    std::uint32_t version = 0;
  };
  std::vector<Light> lights_;
  std::vector<Bounds> bounds_;
  std::vector<Plan> plans_;
  std::map<Signature, std::vector<std::uint16_t>> signatures_;
  std::map<Settings, std::uint16_t> bySettings_;
  std::deque<engine::MeshRenderer> looks_;            // settings only, on no object
  std::vector<engine::RenderSystem::Look> resolved_;  // this frame's handles of each look
  std::vector<glm::mat4> world_;                      // scratch of Pieces: each node's world matrix
  std::vector<char> drawn_;                           // and whether it is drawn
  static inline engine::Ref<LightBlockDrawer> current_;
};

}  // namespace Orvane
