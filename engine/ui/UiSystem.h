#pragma once
// The canvas UI of a world. Each frame, right after input, it lays the canvases out, routes the
// primary pointer to the top-most element under a press (buttons, sliders, scrollbars, scroll
// views) and steps the on-screen joysticks, which start only on presses no element claimed.
// After LateUpdate it lays out again so labels changed this frame are ready, headless too. In a
// window, Draw (hooked to the render system's overlay event) submits every visible canvas as 2D
// quads: sprites from one atlas page, text from one font page.
//
// It also installs the input system's canvas-to-screen mapping and FindElement (the centre of the
// named element in canvas points, origin top-left) so input scripts can tap UI by name.
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/render/Quad2D.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiResources.h"
#include "engine/ui/UiTree.h"

namespace engine {

class Canvas;
class InputSystem;
class Renderer;
class RectTransform;
class World;

class UiSystem final : public Subsystem {
 public:
  static constexpr float kReferenceWidth = 1080.0f;

  explicit UiSystem(World& world);
  ~UiSystem() override;

  // Font and sprites. Without a call, the first pass loads them from the content library's folder
  // (or ./content); failures are logged once, naming the file.
  bool LoadResources(const UiResourcePaths& paths);
  // Shares resources loaded elsewhere (tests and tools that make many worlds bake the font once).
  void UseResources(std::shared_ptr<UiResources> resources);
  const UiResources& Resources();

  // Canvases register themselves when switched on.
  void Add(Canvas& canvas);
  void Remove(Canvas& canvas);

  // Screen pixels <-> reference canvas points (1080 wide, origin top-left), both ways.
  float CanvasScale() const;
  glm::vec2 ScreenToCanvas(glm::vec2 screen) const { return screen / CanvasScale(); }
  glm::vec2 CanvasToScreen(glm::vec2 canvas) const { return canvas * CanvasScale(); }
  glm::vec2 ScreenSize() const;

  // Lays everything out now (rects, layout groups, changed labels); the frame phases call it.
  void Refresh();
  const std::vector<UiElement>& Elements() const { return tree_.Elements(); }
  // The active element with this object name, or null.
  RectTransform* FindElement(std::string_view name) const;
  // Whether a UI element took this frame's press (the joystick does not start under it).
  bool PointerClaimed() const { return router_.ClaimedThisFrame(); }
  // Top-most raycast target under a screen point.
  const UiElement* ElementAt(glm::vec2 screen) const;

  // The quads of every visible canvas, in drawing order (what Draw submits).
  const std::vector<Quad2D>& BuildQuads();
  void Draw(Renderer& renderer);
  // Draws each time the event is raised (the render system's OnOverlay), until this system goes.
  void DrawOn(Event<Renderer&>& overlay);
  int TextLayoutsLastPass() const { return tree_.TextLayoutsLastPass(); }

  void Input() override;
  void Render() override;
  void EndFrame() override;

 private:
  void EnsureResources();
  void InstallInputHooks();
  void SortCanvases();
  void StepJoysticks();
  void RouteWheel();

  World& world_;
  InputSystem& input_;
  std::shared_ptr<UiResources> resources_ = std::make_shared<UiResources>();
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Canvas*> sorted_;
  UiTree tree_;
  PointerRouter router_;
  UiPainter painter_;
  std::vector<Quad2D> quads_;
  ScopedConnection overlay_;
  long drawnFrame_ = -1;  // the frame whose overlay draw has laid the UI out already
};

}  // namespace engine
