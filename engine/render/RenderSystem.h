#pragma once
// The scene's drawing: keeps a registry of what is on (mesh renderers, particle systems,
// cameras, virtual cameras, lights, environments: each joins in OnEnable and leaves in OnDisable,
// so no frame walks the scene), steps particles in the animation phase, and in the render phase
//   1. lets the chosen virtual camera drive the main camera (with its blend),
//   2. culls renderers against the camera's frustum, raising OnBecameVisible on every behaviour
//      of an object each time its renderer comes into view (it was out of view, off, or new in
//      the previous frame),
//   3. submits what is visible (equal meshes and materials share resources, so they instance),
//   4. raises OnOverlay so the UI can submit its 2D quads, and ends the frame.
// Headless (no renderer attached), step 1 and the particles run the same and nothing is drawn;
// step 2 runs only once some component type overrides OnBecameVisible, since nothing else reads
// the result there. A frame that skips it leaves every renderer out of view for the next cull.
// Add this subsystem before scene objects are made, not from inside another subsystem's phase.
#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/render/Aabb.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/FrameSettings.h"
#include "engine/render/MissingCameraWarning.h"
#include "engine/render/RenderHandle.h"

namespace engine {

class Camera;
class Environment;
class Frustum;
class Light;
class MeshRenderer;
class Object;
class ParticleSystem;
class Renderer;
class SceneResources;
class Transform;
class VirtualCamera;
class World;

// What the last BuildFrame saw, for tests, tools and the debug panel.
// A renderer a camera sees, with the world box it was tested by.
struct RendererInView {
  MeshRenderer* renderer = nullptr;
  Aabb worldBounds;
};

struct SceneFrameReport {
  int renderers = 0;  // registered and drawable
  int visible = 0;    // of which inside the view
  int particles = 0;
  bool culled = false;  // renderers and visible are counted only in a culled frame
};

class RenderSystem final : public Subsystem {
 public:
  static constexpr int kDefaultWidth = 540, kDefaultHeight = 960;  // headless screen, pixels

  explicit RenderSystem(World& world);
  ~RenderSystem() override;

  // Window mode: the renderer to draw with (its GL context current); owned from now on.
  void AttachRenderer(std::unique_ptr<Renderer> renderer);
  Renderer* GetRenderer() const { return renderer_.get(); }

  // Where the screen size comes from (the app passes the input system's); default 540 x 960.
  void SetScreenSource(std::function<glm::ivec2()> source) { screenSource_ = std::move(source); }
  // Bottom-left corner of the screen inside the drawable, for a view letterboxed in a wider window.
  void SetViewportOrigin(glm::ivec2 bottomLeft) { viewportOrigin_ = bottomLeft; }
  glm::ivec2 ScreenSize() const;

  Camera* MainCamera() const;
  const CameraBrain& Brain() const { return brain_; }
  const SceneFrameReport& LastFrame() const { return report_; }
  const FrameSettings& LastSettings() const { return settings_; }

  // Raised after the scene is submitted and before the frame ends (window mode only).
  Event<Renderer&> OnOverlay;
  // Raised while a frame is submitted (window mode only), after the renderers: systems that draw
  // what has no renderer of its own (a field of equal pieces) cull it against the view and submit
  // each mesh to the renderer with the handles of its look (LookOf).
  Event<Renderer&, const Frustum&> OnSubmit;

  // What renderers with these settings draw with: the shared mesh and material, and the mesh's
  // local bounds. For a MeshRenderer used as a look only (on no object); primitives only. Empty
  // handles headless.
  struct Look {
    MeshId mesh;
    MaterialId material;
    Aabb bounds;
  };
  Look LookOf(const MeshRenderer& settings);

  void Add(MeshRenderer& r);
  void Remove(MeshRenderer& r);
  // Its material or run-time mesh moved: the shared handles are looked up again at the next cull.
  void MarkForResolve(MeshRenderer& r);
  void Add(ParticleSystem& p);
  void Remove(ParticleSystem& p);
  void Add(Camera& c);
  void Remove(Camera& c);
  void Add(VirtualCamera& v);
  void Remove(VirtualCamera& v);
  void Add(Light& l);
  void Remove(Light& l);
  void Add(Environment& e);
  void Remove(Environment& e);

  // Every renderer switched on whose bounds cross `camera`'s view volume, in registry order: what
  // a frame from that camera would draw (nothing hides what stands behind something else). Works
  // headless and reads no cull state, so it may be asked from any phase.
  void RenderersInView(const Camera& camera, std::vector<RendererInView>& out) const;

  // Steps 1 to 3 (with a renderer the frame is begun and filled, not ended).
  void BuildFrame();

  void Animate(float dt) override;
  void Render() override;

 private:
  void DriveCamera(Camera& camera);
  FrameSettings SettingsFor(const Camera* camera) const;
  void Resolve(MeshRenderer& r);
  void ReleaseOwnMesh(MeshRenderer& r);
  void CullAndSubmit(const FrameSettings& frame);
  void SubmitParticles();
  bool NeedsCulling() const;
  static bool HasVisibilityListener(const Object& object);
  void RaiseBecameVisible();

  World& world_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<SceneResources> resources_;
  std::function<glm::ivec2()> screenSource_;
  glm::ivec2 viewportOrigin_{0};
  // What a cull reads per renderer, packed in registry order beside renderers_ so a frame over
  // tens of thousands of them walks one array and touches each transform once.
  struct Cullee {
    Aabb worldBounds;
    const Transform* transform = nullptr;
    std::uint32_t boundsVersion = 0;  // transform version the world bounds were made for, 0: none
    bool resolve = true;              // shared handles and local bounds to be looked up
    bool empty = true;                // no bounds: never drawn
    bool listened = false;            // a component on its object wants OnBecameVisible
    std::uint64_t inViewFrame = 0;    // the last culled frame that found it in view, 0 for none
  };
  std::vector<MeshRenderer*> renderers_;
  std::vector<Cullee> cull_;
  std::vector<ParticleSystem*> particles_;
  std::vector<Camera*> cameras_;
  std::vector<VirtualCamera*> virtualCameras_;
  std::vector<Light*> lights_;
  std::vector<Environment*> environments_;
  std::vector<Ref<Object>> newlyVisible_;
  std::vector<Ref<Object>> raising_;  // newlyVisible_ taken over while the hooks run
  std::vector<Ref<Behaviour>> listeners_;
  std::uint64_t frame_ = 0;  // BuildFrame calls so far
  std::uint64_t activations_ = 0;
  CameraBrain brain_;
  MissingCameraWarning noCamera_;
  SceneFrameReport report_;
  FrameSettings settings_;
};

}  // namespace engine
