#pragma once
// A world with input and UI and helpers to build canvases and to press, drag and release the
// primary pointer in canvas units; the screen is a 540 x 960 portrait one unless a test changes it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

struct UiWorld {
  UiWorld() : input(world.GetSubsystem<InputSystem>()), ui(world.GetSubsystem<UiSystem>()) {
    ui.UseResources(SharedResources());
    SetScreen(540, 960);
  }

  // Baked once for the whole program.
  static std::shared_ptr<UiResources> SharedResources() {
    static std::shared_ptr<UiResources> shared = [] {
      auto r = std::make_shared<UiResources>();
      UiResourcePaths paths;
      paths.contentDir = std::string(ORVANE_SOURCE_DIR) + "/content";
      paths.font = Font::SystemUiFont();
      r->Load(paths);
      return r;
    }();
    return shared;
  }

  void SetScreen(int width, int height) { input.Screen() = {width, height}; }

  Object* MakeCanvas(int sortOrder = 0, const std::string& name = "Canvas") {
    Object* o = world.CreateObject(name);
    o->AddComponent<Canvas>()->sortOrder = sortOrder;
    o->AddComponent<RectTransform>();
    return o;
  }
  // A fixed-size element: top-left corner at `min` (canvas units, relative to the parent's top-left).
  RectTransform* Box(Object* parent, const std::string& name, glm::vec2 min, glm::vec2 size) {
    Object* o = world.CreateObject(name, parent);
    auto* r = o->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = r->pivot = glm::vec2(0.0f);
    r->anchoredPosition = min;
    r->sizeDelta = size;
    return r;
  }

  glm::vec2 ToScreen(glm::vec2 canvas) const { return canvas * (static_cast<float>(input.Screen().width) / 1080.0f); }
  void Press(glm::vec2 canvas) {
    input.Queue(InputEvent::Finger(InputEventKind::TouchBegan, 1, ToScreen(canvas)));
    world.Step();
  }
  void MoveTo(glm::vec2 canvas) {
    input.Queue(InputEvent::Finger(InputEventKind::TouchMoved, 1, ToScreen(canvas)));
    world.Step();
  }
  void Release(glm::vec2 canvas) {
    input.Queue(InputEvent::Finger(InputEventKind::TouchEnded, 1, ToScreen(canvas)));
    world.Step();
  }
  void Tap(glm::vec2 canvas) {
    Press(canvas);
    Release(canvas);
  }

  EngineWorld world;
  InputSystem& input;
  UiSystem& ui;
};

class UiFixture : public testing::Test, public UiWorld {};

}  // namespace engine
