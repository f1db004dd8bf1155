/*
 * Draws names from the definitions that hold at least one. NameAll, run from Start, and NameTag
 * both build that pool and pass it to Give, which draws through DrawName, records the name in
 * usedNames and writes the tag. Since usedNames is kept between calls, a tag named later avoids
 * the names given before.
 */
#include "game/train/PlayerNominator.h"

#include <algorithm>
#include <set>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

namespace Orvane {

const char* FlagCode(Country country) {
  // Indexed by the enum's value, so the order must follow Country; a new country needs an entry
  // here and a higher bound below.
  static constexpr const char* kCodes[] = {"BL", "AR", "BR", "CN", "EN", "IT", "JP", "PT", "RU", "SP", "US"};
  const int i = static_cast<int>(country);
  return i >= 1 && i <= 10 ? kCodes[i] : kCodes[0];
}

std::string PlayerNominator::TagText(Country country, const std::string& name) {
  return std::string("<sprite name=\"") + FlagCode(country) + "\"> " + name;
}

bool PlayerNominator::IsUsed(const std::string& name) const {
  return std::find(usedNames.begin(), usedNames.end(), name) != usedNames.end();
}

std::size_t PlayerNominator::DistinctNameCount() const {
  // The set counts a name listed under two countries once, matching IsUsed, which compares names
  // without their country.
  std::set<std::string> names;
  for (const NameDefinitions& d : definitions) names.insert(d.names.begin(), d.names.end());
  return names.size();
}

// The pool must be non-empty and hold no empty name list, since both picks index by size; Pool and
// its callers see to that.
std::string PlayerNominator::DrawName(const std::vector<const NameDefinitions*>& pool, Country& country) {
  const auto draw = [&] {
    // Definitions are equally likely whatever their length: with lists of 2 and 10 names, a name
    // in the short one is drawn five times as often.
    const NameDefinitions& d = *pool[engine::Random::Range(0, static_cast<int>(pool.size()))];
    country = d.country;
    return d.names[engine::Random::Range(0, static_cast<int>(d.names.size()))];
  };
  // Checked first because the redraw loop below ends only if a free name exists.
  const bool namesLeft = std::any_of(pool.begin(), pool.end(), [&](const NameDefinitions* d) {
    return std::any_of(d->names.begin(), d->names.end(), [&](const std::string& n) { return !IsUsed(n); });
  });
  if (namesLeft) {
    for (;;)
      if (std::string name = draw(); !IsUsed(name)) return name;
  }
  if (!warnedReuse_) {
    engine::Log::Warning(
        "[PlayerNominator] {} name tags and only {} distinct names on '{}'; names are reused with a "
        "number",
        nameTextObjects.size(), DistinctNameCount(), GetObject().Name());
    warnedReuse_ = true;
  }
  const std::string base = draw();
  // With "Aiko" and "Aiko 2" taken, 2 is refused and the result is "Aiko 3".
  for (int n = 2;; ++n)
    if (std::string numbered = base + " " + std::to_string(n); !IsUsed(numbered)) return numbered;
}

// The pointers lead into definitions, so they hold only while that list is unchanged; each call
// builds a new pool.
std::vector<const NameDefinitions*> PlayerNominator::Pool() const {
  std::vector<const NameDefinitions*> pool;
  for (const NameDefinitions& d : definitions)
    if (!d.names.empty()) pool.push_back(&d);
  return pool;
}

// A tag that is gone still takes its name, so the names drawn do not depend on which tags remain.
void PlayerNominator::Give(const std::vector<const NameDefinitions*>& pool, engine::Text* text) {
  Country country = Country::None;
  std::string name = DrawName(pool, country);
  usedNames.push_back(name);
  if (text) text->SetText(TagText(country, name));
}

void PlayerNominator::NameAll() {
  const std::vector<const NameDefinitions*> pool = Pool();
  if (pool.empty()) {
    if (!nameTextObjects.empty())
      engine::Log::Warning("[PlayerNominator] No names to give on '{}'; the name tags keep their text",
                           GetObject().Name());
    return;
  }
  for (const engine::Ref<engine::Text>& text : nameTextObjects) Give(pool, text.Get());
}

void PlayerNominator::NameTag(engine::Text& text) {
  const std::vector<const NameDefinitions*> pool = Pool();
  if (pool.empty()) {
    engine::Log::Warning("[PlayerNominator] No names to give on '{}'; the name tag keeps its text", GetObject().Name());
    return;
  }
  Give(pool, &text);
}

}  // namespace Orvane

ORVANE_REGISTER_COMPONENT(Orvane::PlayerNominator);
