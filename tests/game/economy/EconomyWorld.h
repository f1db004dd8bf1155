#pragma once
// A headless world with a currency manager ("Default", "Iron" and "Gold" at 0), a main camera at
// the origin looking along +z and a screen canvas, for the counters, pickups and floating texts.
#include <string>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyManager.h"

namespace test {

struct EconomyWorld {
  engine::EngineWorld world;
  engine::Object* canvas = nullptr;

  EconomyWorld() {
    world.Scenes().CreateScene("Game");
    engine::Object* m = world.CreateObject("CurrencyManager");
    m->SetActive(false);
    m->AddComponent<Orvane::CurrencyManager>()->startingCurrencies = {{"Default", 0}, {"Iron", 0}, {"Gold", 0}};
    m->SetActive(true);
    engine::Object* camera = world.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
  }

  // A UI element under parent (the canvas by default), made while switched off so that the
  // components added by `setup` are complete when it wakes.
  template <class Setup>
  engine::Object* Element(const std::string& name, Setup setup, engine::Object* parent = nullptr) {
    engine::Object* o = world.CreateObject(name, parent ? parent : canvas);
    o->SetActive(false);
    o->AddComponent<engine::RectTransform>();
    setup(*o);
    o->SetActive(true);
    return o;
  }

  void RunFor(double seconds) {
    const double end = world.Clock().time + seconds;
    while (world.Clock().time < end - 1e-9) world.Step();
  }
};

}  // namespace test
