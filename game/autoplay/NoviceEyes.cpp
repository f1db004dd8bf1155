#include "game/autoplay/NoviceEyes.h"

#include <glm/geometric.hpp>
#include <glm/gtx/component_wise.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/FloatChars.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/ScreenIndicator.h"

namespace Orvane {
namespace {

// What each look of the world is called, by the name of the object that shows it (the nearest
// named ancestor of a renderer wins, so the cabin's marker is a marker, not the locomotive).
struct KindByName {
  std::string_view name;
  SeenKind kind;
  bool prefix = false;  // names that start with it (numbered copies)
};
constexpr std::array<KindByName, 19> kKinds{{
    {"Player", SeenKind::Miner},
    {"MiningBlockBase", SeenKind::Rock},
    {"IronFormation", SeenKind::IronRock},
    {"GoldFormation", SeenKind::GoldRock},
    {"BaseOre", SeenKind::IronPiece},
    {"PayArea", SeenKind::PayCircle},
    {"RailSleeper", SeenKind::Rail},
    {"RailSleeperShadow", SeenKind::PlannedRail},
    {"Locomotive", SeenKind::Locomotive},
    {"PassengerWagon", SeenKind::PassengerWagon},
    {"GoldBuyerWagon", SeenKind::GoldBuyerWagon},
    {"UpgradeWagon", SeenKind::UpgradeWagon},
    {"Station", SeenKind::Station},
    {"Indicator", SeenKind::Marker},
    {"GetTheOresArrow", SeenKind::Marker},
    {"BuildRailsArrow", SeenKind::Marker},
    {"TrainArrow", SeenKind::Marker},
    {"StationArrow", SeenKind::Marker},
    {"Passenger", SeenKind::Passenger, true},
}};
constexpr std::string_view kIronVeins = "IronVeins";  // the veins a rock holding iron shows

// The HUD's counters, by the icon drawn beside their number.
constexpr std::array<std::pair<std::string_view, std::optional<double> SeenCounters::*>, 3> kCounters{{
    {"coin", &SeenCounters::coins},
    {"iron", &SeenCounters::iron},
    {"gold", &SeenCounters::gold},
}};

constexpr std::string_view kArrowSprite = "arrow";  // the pointer's arrows: on the border, over a place
constexpr float kMarkedHeight = 1.0f;  // units above the ground a marker's tip is read at (a thing's middle)
constexpr float kOpaque = 0.7f;        // a UI panel at least this opaque hides what lies under it
constexpr float kPanelShare = 0.01f;   // of the screen's area: smaller images (icons) hide nothing
constexpr float kSpeck = 0.02f;        // units: a renderer scaled smaller than this shows nothing
constexpr float kFaint = 0.05f;        // renderers and texts fainter than this are not seen
constexpr float kOnTheFace = 0.3f;     // units from a vein to where the camera's line meets its rock
constexpr float kAirborne = 0.6f;      // units above the ground: a piece in the air, not lying
constexpr float kGoldHue = 0.7f;       // green over red of a piece: above it reads as gold (iron 0.6)

std::optional<SeenKind> KindOf(std::string_view name) {
  for (const KindByName& k : kKinds)
    if (k.prefix ? name.starts_with(k.name) : name == k.name) return k.kind;
  return std::nullopt;
}

bool IsDescendant(const engine::Object* object, const engine::Object* of) {
  for (; object; object = object->Parent())
    if (object == of) return true;
  return false;
}

SeenBox BoxOf(const engine::Rect2D& r) { return {r.min, r.max}; }

float Area(const SeenBox& b) { return std::max(0.0f, b.max.x - b.min.x) * std::max(0.0f, b.max.y - b.min.y); }

bool OnScreen(const SeenBox& b, glm::vec2 screen) {
  return b.max.x >= 0.0f && b.max.y >= 0.0f && b.min.x <= screen.x && b.min.y <= screen.y && Area(b) > 0.0f;
}

// The icon drawn beside a text: an image with a sprite on the text's parent or on a sibling.
std::string_view IconBeside(const engine::Object& textObject) {
  const engine::Object* parent = textObject.Parent();
  if (!parent) return {};
  if (const auto* image = parent->GetComponent<engine::Image>();
      image && !image->sprite.empty() && image->sprite != "panel")
    return image->sprite;
  for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
    const engine::Object* sibling = parent->GetChild(i);
    if (sibling == &textObject || !sibling->ActiveInHierarchy()) continue;
    if (const auto* image = sibling->GetComponent<engine::Image>(); image && !image->sprite.empty())
      return image->sprite;
  }
  return {};
}

}  // namespace

std::string NoviceEyes::Shown(std::string_view text) {
  std::string out;
  bool inTag = false;
  for (const char c : text) {
    if (c == '<') inTag = true;
    if (!inTag) out += c;
    if (c == '>') inTag = false;
  }
  const auto first = out.find_first_not_of(" \t\n");
  if (first == std::string::npos) return {};
  return out.substr(first, out.find_last_not_of(" \t\n") - first + 1);
}

std::optional<double> NoviceEyes::ReadNumber(std::string_view text) {
  const std::string shown = Shown(text);
  double value = 0.0;
  const char* begin = shown.data();
  const char* end = begin + shown.size();
  const auto [stop, error] = engine::FloatFromChars(begin, end, value);
  if (error != std::errc() || shown.empty()) return std::nullopt;
  constexpr std::array<std::pair<char, double>, 4> kSuffixes{{{'K', 1e3}, {'M', 1e6}, {'B', 1e9}, {'T', 1e12}}};
  if (stop == end) return value;
  if (stop + 1 != end) return std::nullopt;
  for (const auto& [suffix, times] : kSuffixes)
    if (std::toupper(static_cast<unsigned char>(*stop)) == suffix) return value * times;
  return std::nullopt;
}

void NoviceEyes::Look(engine::World& world, NoviceView& view) {
  view = NoviceView{};
  view.time = engine::Time::time();
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return;
  view.screen = camera->ScreenSize();
  LookAtUi(world, view);
  LookAtArrow(view);
  LookAtWorld(world, *camera, view);
}

// Texts, buttons, counters and the panels that hide the world under them, as the UI drew them.
void NoviceEyes::LookAtUi(engine::World& world, NoviceView& view) {
  panels_.clear();
  markerTips_.clear();
  const ScreenIndicator* indicator = ScreenIndicator::Instance();
  const engine::Object* edgeArrow = indicator ? indicator->child.Get() : nullptr;
  auto* ui = world.FindSubsystem<engine::UiSystem>();
  if (!ui) return;
  const std::vector<engine::UiElement>& elements = ui->Elements();
  const float screenArea = view.screen.x * view.screen.y;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const engine::UiElement& e = elements[i];
    if (!e.rect || e.alpha < kFaint) continue;
    const SeenBox box = BoxOf(e.rect->ScreenBounds());
    if (!OnScreen(box, view.screen)) continue;
    if (e.image && e.image->DrawColor(e.alpha).a >= kOpaque && Area(box) >= kPanelShare * screenArea)
      panels_.push_back(box);
    if (const auto* button = e.object->GetComponent<engine::Button>()) {
      SeenButton seen{{}, box, button->IsInteractable() && e.interactable};
      for (std::size_t j = i + 1; j < elements.size() && IsDescendant(elements[j].object, e.object); ++j)
        if (elements[j].text) seen.label += Shown(elements[j].text->GetText());
      view.buttons.push_back(std::move(seen));
    }
    if (e.image && e.image->sprite == kArrowSprite && e.object != edgeArrow) markerTips_.push_back(box);
    if (!e.text) continue;
    std::string shown = Shown(e.text->GetText());
    if (shown.empty()) continue;
    const std::string_view icon = IconBeside(*e.object);
    for (const auto& [sprite, counter] : kCounters)
      if (icon == sprite) view.counters.*counter = ReadNumber(shown);
    view.texts.push_back({std::move(shown), box});
  }
}

// The border arrow's graphic is the screen indicator's first child. It sits on the border on the
// side of its target and points away from the screen's middle, so where it sits says where it
// points.
void NoviceEyes::LookAtArrow(NoviceView& view) const {
  const ScreenIndicator* indicator = ScreenIndicator::Instance();
  const engine::Object* arrow = indicator ? indicator->child.Get() : nullptr;
  if (!arrow || !arrow->ActiveInHierarchy()) return;
  const auto* rect = arrow->GetComponent<engine::RectTransform>();
  if (!rect || !rect->HasLayout()) return;
  const SeenBox box = BoxOf(rect->ScreenBounds());
  const glm::vec2 out = box.Centre() - view.screen * 0.5f;
  if (!OnScreen(box, view.screen) || glm::length(out) < 1.0f) return;
  view.arrow = SeenArrow{box.Centre(), glm::normalize(out)};
}

void NoviceEyes::LookAtWorld(engine::World& world, const engine::Camera& camera, NoviceView& view) {
  auto* render = world.FindSubsystem<engine::RenderSystem>();
  if (!render) return;
  render->RenderersInView(camera, inView_);
  eye_ = camera.GetTransform().Position();
  gathered_.clear();
  byRoot_.clear();
  for (const engine::RendererInView& seen : inView_) Gather(seen);
  const Gathered* miner = nullptr;
  for (const Gathered& g : gathered_)
    if (g.kind == SeenKind::Miner) miner = &g;
  glm::vec3 at = lastMiner_;
  if (miner) {
    at = miner->root->GetTransform().Position();
    view.minerSeen = true;
    view.miner = glm::vec2(camera.WorldToScreenPoint(at));
    for (const engine::Object* o = miner->root->Parent(); o && !view.riding; o = o->Parent())
      view.riding = o->Name() == "Locomotive";  // seated in the cabin
    if (seenMinerBefore_) view.moved = glm::vec2(at.x - lastMiner_.x, at.z - lastMiner_.z);
    seenMinerBefore_ = true;
    lastMiner_ = at;
  }

  // A marker's tip points down at its place: the ground under it is where the camera's ray through
  // the tip meets the height a thing's middle stands at.
  for (const SeenBox& tip : markerTips_) {
    const glm::vec2 point((tip.min.x + tip.max.x) * 0.5f, tip.max.y);
    const engine::Ray ray = camera.ScreenPointToRay(point);
    if (std::abs(ray.direction.y) < 1e-4f) continue;
    const float t = (kMarkedHeight - ray.origin.y) / ray.direction.y;
    if (t <= 0.0f) continue;
    const glm::vec3 ground = ray.origin + ray.direction * t;
    view.markers.push_back({point, glm::vec2(ground.x - at.x, ground.z - at.z)});
  }

  for (const Gathered& g : gathered_) {
    if (g.kind == SeenKind::Miner) continue;
    SeenBox box{glm::vec2(view.screen), glm::vec2(0.0f)};
    bool behind = false;
    for (int c = 0; c < 8; ++c) {
      const glm::vec3 corner((c & 1) ? g.bounds.max.x : g.bounds.min.x, (c & 2) ? g.bounds.max.y : g.bounds.min.y,
                             (c & 4) ? g.bounds.max.z : g.bounds.min.z);
      const glm::vec3 p = camera.WorldToScreenPoint(corner);
      behind = behind || p.z <= 0.0f;
      box.min = glm::min(box.min, glm::vec2(p));
      box.max = glm::max(box.max, glm::vec2(p));
    }
    box.min = glm::max(box.min, glm::vec2(0.0f));
    box.max = glm::min(box.max, view.screen);
    if (behind || !OnScreen(box, view.screen) || Covered(box)) continue;
    const glm::vec3 centre = g.bounds.Center();
    SeenThing thing;
    thing.kind = g.kind;
    thing.id = static_cast<int>(reinterpret_cast<std::uintptr_t>(g.root) >> 4);
    thing.box = box;
    thing.offset = glm::vec2(centre.x - at.x, centre.z - at.z);
    thing.size = std::max(g.bounds.max.x - g.bounds.min.x, g.bounds.max.z - g.bounds.min.z);
    thing.airborne = g.bounds.min.y > kAirborne;
    view.things.push_back(thing);
  }
}

// One renderer in view joins the thing it shows a part of; rocks showing veins read as iron and
// pieces coloured like gold as gold.
void NoviceEyes::Gather(const engine::RendererInView& seen) {
  const engine::MeshRenderer& r = *seen.renderer;
  const glm::vec3 extent = seen.worldBounds.max - seen.worldBounds.min;
  if (r.color.a < kFaint || glm::compMax(extent) < kSpeck) return;  // see-through, or shrunk to nothing
  bool veins = false;
  for (engine::Object* o = &r.GetObject(); o; o = o->Parent()) {
    if (o->Name() == kIronVeins) veins = true;
    const std::optional<SeenKind> kind = KindOf(o->Name());
    if (!kind) continue;
    auto [at, fresh] = byRoot_.emplace(o, gathered_.size());
    if (fresh) gathered_.push_back({*kind, o, seen.worldBounds});
    Gathered& g = gathered_[at->second];
    if (!fresh) {
      g.bounds.Grow(seen.worldBounds.min);
      g.bounds.Grow(seen.worldBounds.max);
    }
    if (veins && g.kind == SeenKind::Rock && Unhidden(seen, *o)) g.kind = SeenKind::IronRock;
    if (g.kind == SeenKind::IronPiece && r.color.g > kGoldHue * r.color.r) g.kind = SeenKind::GoldPiece;
    return;
  }
}

// A vein shows when the first thing the line from the camera to it meets is its own rock, at the
// vein: veins on a face turned away, or behind the rock in front, are not seen.
bool NoviceEyes::Unhidden(const engine::RendererInView& vein, const engine::Object& rock) const {
  const glm::vec3 to = vein.worldBounds.Center();
  const glm::vec3 along = to - eye_;
  const float distance = glm::length(along);
  if (distance < 1e-3f) return true;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(eye_, along / distance, distance, hit, engine::Physics::kAllLayers, false)) return true;
  return IsDescendant(&hit.collider->GetObject(), &rock) && glm::distance(hit.point, to) < kOnTheFace;
}

bool NoviceEyes::Covered(const SeenBox& box) const {
  const glm::vec2 centre = box.Centre();
  return std::any_of(panels_.begin(), panels_.end(), [&](const SeenBox& p) { return p.Contains(centre); });
}

}  // namespace Orvane
