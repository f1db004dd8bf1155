#pragma once
// One level of the single-scene family: a template of scenery that the level manager copies
// into the level scene.
#include "engine/core/Reflect.h"
#include "engine/data/Asset.h"

namespace Orvane::LevelManagement::Monoscene {

class LevelDesignMono : public engine::Asset {
  ORVANE_ASSET(LevelDesignMono)
 public:
  engine::TemplateRef scenery;
  std::string name;  // shown in the load line; the file's path when empty

  void Reflect(engine::Visitor& v) override {
    v("scenery", scenery);
    v("name", name);
  }
  std::string Validate() const override { return scenery ? std::string() : "scenery: a template is needed"; }
  std::string DisplayName() const { return name.empty() ? Path() : name; }
};

}  // namespace Orvane::LevelManagement::Monoscene
