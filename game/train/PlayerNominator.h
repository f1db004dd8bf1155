#pragma once
// Fills name tags with random names, each after the flag of its country as an inline sprite:
// "<sprite name="JP"> Aiko". Names are distinct within one nominator. When the names run out
// (fewer distinct names than tags) they are reused with a number after them ("Aiko 2"), with one
// warning. Tags made later (passengers recreated at start) are named one by one with NameTag.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/train/Country.h"

namespace Orvane {

struct NameDefinitions {
  Country country = Country::None;
  std::vector<std::string> names;
  void Reflect(engine::Visitor& v) {
    v("country", country);
    v("names", names);
  }
};

class PlayerNominator : public engine::Behaviour {
  ORVANE_COMPONENT(PlayerNominator)
 public:
  std::vector<engine::Ref<engine::Text>> nameTextObjects;
  std::vector<NameDefinitions> definitions;
  std::vector<std::string> usedNames;

  void Reflect(engine::Visitor& v) override {
    v("nameTextObjects", nameTextObjects);
    v("definitions", definitions);
  }
  void Start() override { NameAll(); }
  void NameAll();
  // Names one more tag, with a name no tag of this nominator has yet.
  void NameTag(engine::Text& text);

  static std::string TagText(Country country, const std::string& name);

 private:
  bool IsUsed(const std::string& name) const;
  std::size_t DistinctNameCount() const;
  // A name not used yet: drawn until one is free, or, once every name is taken, a drawn name
  // with the smallest number after it that is free.
  std::string DrawName(const std::vector<const NameDefinitions*>& pool, Country& country);
  std::vector<const NameDefinitions*> Pool() const;
  void Give(const std::vector<const NameDefinitions*>& pool, engine::Text* text);
  bool warnedReuse_ = false;
};

}  // namespace Orvane
