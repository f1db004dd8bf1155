#include "game/autoplay/NoviceMind.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

namespace Orvane {
namespace {

// The hints a player reads, by a phrase of their title (lower case).
constexpr std::array<std::pair<std::string_view, NoviceMind::Hint>, 10> kHints{{
    {"drag to walk", NoviceMind::Hint::Walk},
    {"mine the rocks", NoviceMind::Hint::Mine},
    {"more iron", NoviceMind::Hint::Mine},  // the rail's step waiting for iron ("Mine 2 more iron")
    {"find some gold", NoviceMind::Hint::FindGold},
    {"hammer the dark rock", NoviceMind::Hint::FindGold},  // the tutorial's gold-rock step
    {"build the railway", NoviceMind::Hint::Pay},
    {"all aboard", NoviceMind::Hint::Board},
    {"ride to the station", NoviceMind::Hint::Ride},
    {"sell your gold", NoviceMind::Hint::Sell},
    {"upgrade your hammer", NoviceMind::Hint::Upgrade},
}};

// The upgrade a player buys first when several are affordable, by a word of its title.
constexpr std::array<std::string_view, 3> kShoppingOrder{"hammer", "speed", "wagon"};

constexpr double kPayBatch = 10.0;        // iron a player gathers before a walk to the rail
constexpr int kRideAfter = 8;             // segments paid after which a ride is worth it
constexpr double kFirstShopCoins = 15.0;  // coins with which a player first looks into the upgrade wagon
constexpr float kUnderMarker = 1.5f;      // units from a marker's ground point within which a thing is the marked one
constexpr float kAtMarker = 0.4f;         // units from the marked place that count as there
constexpr float kSmallThing = 3.0f;  // units: a marked thing smaller is walked to its middle, a larger one to the mark
constexpr double kMarkerPatience = 3.0;     // seconds at a marked place with nothing happening
constexpr double kSpentMarkSeconds = 30.0;  // how long such a place is not walked to again
constexpr float kSpentRadius = 3.0f;
constexpr float kFetchRadius = 6.0f;        // units within which lying ore is walked over
constexpr float kInCircle = 0.6f;           // units from the circle's middle that count as standing in it
constexpr double kPayPatience = 4.0;        // seconds in the circle with no iron going before leaving it
constexpr double kLastCircleSeconds = 3.0;  // no circle in view this long after one was paid: the rail is done
constexpr double kRockPatience = 8.0;       // seconds hammering one rock before trying another
constexpr double kHardRockSeconds = 60;     // how long a rock given up on stays out of the picks
constexpr double kShopPause = 30.0;         // seconds after a visit to the upgrade wagon before another
constexpr double kSellPause = 20.0;
constexpr double kCoinsOnTheWay = 3.0;        // seconds at the upgrade screen waiting for coins the counter shows
constexpr double kLookGap = 1.0;              // seconds between two looks of one plan beyond which it was broken off
constexpr float kAtStation = 15.0f;           // units: getting off this near a station is getting off at it
constexpr double kErrandSeconds = 40.0;       // after which the wagons' errands give way to the rest
constexpr float kPastTheWagon = 6.0f;         // units beyond the passengers' wagon where the others come
constexpr double kWagonSearchSeconds = 15.0;  // the longest walk along the train
constexpr double kWagonSearchPause = 90.0;    // seconds before another         //
constexpr int kSidestepsBeforeGivingUp = 5;   // on the way to a remembered place
constexpr float kGiveUpRadius = 6.0f;         // units round a place given up on where the like go too
constexpr float kForgetRadius = 3.0f;         // a remembered thing this near but not seen is gone
constexpr float kCabinReach = 3.0f;           // a marker this near the locomotive is its cabin's
constexpr float kStationReach = 2.0f;         // units of slack in telling whether the rail reaches a station

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// The first number in a label ("<coin> 25" shows "25"; "1.5K" reads 1500).
std::optional<double> PriceIn(std::string_view label) {
  for (std::size_t i = 0; i < label.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(label[i]))) continue;
    std::size_t end = i;
    while (end < label.size() && (std::isdigit(static_cast<unsigned char>(label[end])) || label[end] == '.')) ++end;
    double value = std::stod(std::string(label.substr(i, end - i)));
    if (end < label.size() && std::toupper(static_cast<unsigned char>(label[end])) == 'K') value *= 1e3;
    if (end < label.size() && std::toupper(static_cast<unsigned char>(label[end])) == 'M') value *= 1e6;
    return value;
  }
  return std::nullopt;
}

// A thing the screen's border cuts: more of it lies beyond.
bool AtTheEdge(const SeenThing& thing, const NoviceView& view) {
  constexpr float kEdge = 2.0f;  // pixels
  return thing.box.min.x <= kEdge || thing.box.min.y <= kEdge || thing.box.max.x >= view.screen.x - kEdge ||
         thing.box.max.y >= view.screen.y - kEdge;
}

}  // namespace

// What the hint asks for, as thresholds of the plans below.
struct NoviceMind::Want {
  double payFrom = kPayBatch;  // iron at which a walk to the rail's end is worth it
  bool board = false;
  bool sell = false;
  bool shop = false;
};

NoviceMind::NoviceMind(std::uint64_t seed) : random_(seed) {}

float NoviceMind::NextLookIn() { return random_.Range(0.22f, 0.42f); }

NoviceMind::Hint NoviceMind::ReadHint(const NoviceView& view) {
  for (const SeenText& text : view.texts) {
    const std::string lower = Lower(text.text);
    for (const auto& [phrase, hint] : kHints)
      if (lower.find(phrase) != std::string::npos) return hint;
  }
  return Hint::None;
}

NoviceChoice NoviceMind::Decide(const NoviceView& view) {
  Remember(view);
  if (view.riding) {
    if (!wasRiding_) ++rides_;
    wasRiding_ = true;
    paidSinceRide_ = 0;
    paying_ = false;
    return {glm::vec2(0.0f), std::nullopt, "riding"};
  }
  if (wasRiding_) GotOff(view);
  wasRiding_ = false;
  if (auto shopping = Shop(view)) return *shopping;
  const Hint hint = ReadHint(view);
  if (hint == Hint::Walk)
    return Hesitate({view.arrow ? view.arrow->pointing : glm::vec2(0.0f, -1.0f), std::nullopt, "trying the joystick"},
                    view.time);
  const Want want = Wants(hint, view);
  const double gold = memory_.Counters().gold.value_or(0.0), coins = memory_.Counters().coins.value_or(0.0);
  const bool sell =
      gold >= 1.0 && (want.sell || Nearest(view, SeenKind::GoldBuyerWagon)) && view.time - soldAt_ > kSellPause;
  const bool shop = (want.shop || coins >= cheapest_.value_or(kFirstShopCoins)) && view.time - shoppedAt_ > kShopPause;
  std::optional<NoviceChoice> choice = Fetch(view);
  // While a hint leads to a place, the pointer shows the way to it first.
  const bool led = hint == Hint::Mine || hint == Hint::FindGold || hint == Hint::Pay || hint == Hint::Board;
  if (!choice && led) choice = Pointer(view);
  if (!choice && sell) choice = GoTo(view, SeenKind::GoldBuyerWagon, "selling the gold", want.sell);
  if (!choice && shop) choice = GoTo(view, SeenKind::UpgradeWagon, "going to the upgrade wagon", want.shop);
  // Beside the train (or asked to) with gold or coins, the wagons that take them are looked for;
  // just off the train at a station, that comes first.
  const bool byTheTrain = Nearest(view, SeenKind::Locomotive) || Nearest(view, SeenKind::PassengerWagon);
  const bool errands = view.time < errandsUntil_;
  if (!choice && (gold >= 1.0 || shop) && (byTheTrain || want.sell || shop || errands)) choice = AlongTheTrain(view);
  if (!choice && want.board) choice = Board(view, hint == Hint::Board);
  if (!choice) choice = Pay(view, want);
  if (!choice) choice = Mine(view, false);
  if (!choice) choice = Pointer(view);
  if (!choice) choice = Mine(view, true);
  return Hesitate(choice ? *choice : Explore(view, hint), view.time);
}

NoviceMind::Want NoviceMind::Wants(Hint hint, const NoviceView& view) const {
  Want want;
  // A good stretch paid, the rail reaching a station, or the rail finished: the ride is worth it.
  want.board = paidSinceRide_ >= kRideAfter || railDone_ || (paidSinceRide_ > 0 && RailReachesStation());
  switch (hint) {
    case Hint::Mine:
    case Hint::FindGold:
      want.payFrom = std::numeric_limits<double>::max();
      want.board = false;
      break;
    case Hint::Pay:  // "Build the railway": the rail first, the ride when the hint asks for it
      want.payFrom = 1.0;
      want.board = false;
      break;
    case Hint::Board:
      want.board = true;
      break;
    case Hint::Ride:  // "The train drives as far as the rail is built": the rail is paid up to the station
      want.board = RailReachesStation() || railDone_;
      break;
    case Hint::Sell:
      want.sell = true;
      break;
    case Hint::Upgrade:
      want.shop = true;
      break;
    case Hint::None:
    case Hint::Walk:
      break;
  }
  return want;
}

// ---- memory ----

// The look goes into memory; what changed since the last one tells what happened: the gold sold,
// iron paid, the rail still to build in view again.
void NoviceMind::Remember(const NoviceView& view) {
  const double goldBefore = memory_.Counters().gold.value_or(0.0);
  memory_.Look(view);
  if (Nearest(view, SeenKind::PayCircle) || Nearest(view, SeenKind::PlannedRail)) railDone_ = false;
  if (goldBefore >= 1.0 && memory_.Counters().gold.value_or(0.0) < 1.0) soldAt_ = view.time;
  const double iron = memory_.Counters().iron.value_or(0.0);
  if (iron < lastIron_) ironSince_ = view.time;
  lastIron_ = iron;
}

// The rail's end is at least as far from the train as a station remembered beside the rail: a ride
// now stops there.
bool NoviceMind::RailReachesStation() const {
  const NoviceMemory::Landmark* train = memory_.Nearest(SeenKind::Locomotive);
  const NoviceMemory::Landmark* end = memory_.Nearest(SeenKind::PayCircle);
  if (!train || !end) return false;
  const auto& places = memory_.Landmarks();
  return std::any_of(places.begin(), places.end(), [&](const NoviceMemory::Landmark& station) {
    if (station.kind != SeenKind::Station || Ridden(station.id)) return false;
    return glm::distance(end->at, train->at) + kStationReach >= glm::distance(station.at, train->at) &&
           glm::distance(end->at, station.at) < glm::distance(end->at, train->at) + kStationReach;
  });
}

bool NoviceMind::Ridden(int station) const {
  return std::find(stationsRidden_.begin(), stationsRidden_.end(), station) != stationsRidden_.end();
}

// Off the train beside a station: it has been ridden to, and the wagons' errands are due.
void NoviceMind::GotOff(const NoviceView& view) {
  const NoviceMemory::Landmark* station = memory_.Nearest(SeenKind::Station);
  if (!station || glm::distance(station->at, memory_.Self()) > kAtStation) return;
  if (!Ridden(station->id)) stationsRidden_.push_back(station->id);
  errandsUntil_ = view.time + kErrandSeconds;
  nextWagonSearch_ = 0.0;
}

const SeenThing* NoviceMind::Nearest(const NoviceView& view, SeenKind kind) const {
  const SeenThing* best = nullptr;
  for (const SeenThing& t : view.things)
    if (t.kind == kind && (!best || glm::length(t.offset) < glm::length(best->offset))) best = &t;
  return best;
}

// ---- plans ----

// The upgrade screen is open: tap what the coins cover, the hammer first, and note the cheapest
// price shown.
std::optional<NoviceChoice> NoviceMind::Shop(const NoviceView& view) {
  const SeenButton* best = nullptr;
  std::size_t bestRank = kShoppingOrder.size();
  bool screen = false;
  for (const SeenButton& button : view.buttons) {
    const std::optional<double> price = PriceIn(button.label);
    if (!price) continue;
    if (!screen) cheapest_.reset();
    screen = true;
    cheapest_ = std::min(cheapest_.value_or(*price), *price);
    if (!button.pressable) continue;
    std::size_t rank = kShoppingOrder.size();
    for (const SeenText& text : view.texts) {
      if (text.box.max.y < button.box.min.y - 60.0f || text.box.min.y > button.box.max.y + 60.0f) continue;
      const std::string lower = Lower(text.text);
      for (std::size_t r = 0; r < kShoppingOrder.size(); ++r)
        if (lower.find(kShoppingOrder[r]) != std::string::npos) rank = std::min(rank, r);
    }
    if (!best || rank < bestRank) {
      best = &button;
      bestRank = rank;
    }
  }
  if (!screen) return std::nullopt;
  if (best) {
    waitingForCoinsSince_ = -1.0;
    return NoviceChoice{glm::vec2(0.0f), best->box.Centre(), "buying an upgrade"};
  }
  // The counter already reads enough: the coins are on their way to it, the button lights up soon.
  if (memory_.Counters().coins.value_or(0.0) >= cheapest_.value_or(std::numeric_limits<double>::max()) &&
      view.time - shoppedAt_ > kShopPause) {
    if (waitingForCoinsSince_ < 0.0) waitingForCoinsSince_ = view.time;
    if (view.time - waitingForCoinsSince_ < kCoinsOnTheWay)
      return NoviceChoice{glm::vec2(0.0f), std::nullopt, "waiting for the coins"};
  }
  waitingForCoinsSince_ = -1.0;
  // Nothing more to buy: the visit is over, the rest of the plans go on (walking on closes the
  // screen). The prices went up with what was bought: the cheapest now is what the next visit waits for.
  shoppedAt_ = view.time;
  return std::nullopt;
}

// The game's pointer: a marker over a place in view is walked to (into the rock it marks, onto the
// circle, to the cabin or the wagon), standing there while it stays; off the view, the border arrow
// is followed. The tutorial's own arrows over places count as markers.
std::optional<NoviceChoice> NoviceMind::Pointer(const NoviceView& view) {
  std::optional<glm::vec2> marked;
  for (const SeenMarker& m : view.markers)
    if (!marked || glm::length(m.offset) < glm::length(*marked)) marked = m.offset;
  if (!marked && view.arrow)
    return NoviceChoice{walk_.Unstuck(view, view.arrow->pointing), std::nullopt, "following the arrow"};
  for (const SeenThing& t : view.things)
    if (!marked && t.kind == SeenKind::Marker && !NearLocomotive(view, t)) marked = t.offset;
  if (!marked || Spent(*marked, view.time)) return std::nullopt;
  // What stands under the marker, read by its look: the place to go is that thing.
  const SeenThing* under = nullptr;
  for (const SeenThing& t : view.things)
    if (t.kind != SeenKind::Marker && t.kind != SeenKind::Rail && t.kind != SeenKind::PlannedRail &&
        glm::distance(t.offset, *marked) < kUnderMarker + t.size * 0.5f &&
        (!under || glm::distance(t.offset, *marked) < glm::distance(under->offset, *marked)))
      under = &t;
  const glm::vec2 to = under && under->size < kSmallThing ? under->offset : *marked;
  if (under && under->kind == SeenKind::PayCircle)
    return glm::length(to) <= kInCircle ? NoviceChoice{glm::vec2(0.0f), std::nullopt, "paying iron into the rail"}
                                        : walk_.Toward(view, to, "walking to the marked circle");
  if (under && IsRock(under->kind)) return walk_.Toward(view, to, "mining the marked rock");
  // Standing at a marked place where nothing happens: it asks for something else (a ride there).
  if (glm::length(to) <= kAtMarker + kUnderMarker) {
    if (atMarkerSince_ < 0.0) atMarkerSince_ = view.time;
    if (view.time - atMarkerSince_ > kMarkerPatience) {
      spentMarks_.push_back({memory_.Self() + to, view.time + kSpentMarkSeconds});
      atMarkerSince_ = -1.0;
      return std::nullopt;
    }
  } else {
    atMarkerSince_ = -1.0;
  }
  return walk_.Toward(view, to, "walking to the marker", kAtMarker);
}

// A marked place stood at a while to no end, for a time.
bool NoviceMind::Spent(glm::vec2 offset, double now) {
  std::erase_if(spentMarks_, [&](const auto& spent) { return spent.second < now; });
  return std::any_of(spentMarks_.begin(), spentMarks_.end(), [&](const auto& spent) {
    return glm::distance(spent.first, memory_.Self() + offset) < kSpentRadius;
  });
}

bool NoviceMind::NearLocomotive(const NoviceView& view, const SeenThing& marker) const {
  const SeenThing* loco = Nearest(view, SeenKind::Locomotive);
  return loco && glm::distance(marker.offset, loco->offset) < kCabinReach + loco->size * 0.5f;
}

std::optional<NoviceChoice> NoviceMind::Fetch(const NoviceView& view) {
  const SeenThing* best = nullptr;
  for (const SeenThing& t : view.things) {
    if ((t.kind != SeenKind::IronPiece && t.kind != SeenKind::GoldPiece) || t.airborne) continue;
    if (glm::length(t.offset) <= kFetchRadius && (!best || glm::length(t.offset) < glm::length(best->offset)))
      best = &t;
  }
  if (!best) return std::nullopt;
  return walk_.Toward(view, best->offset, "picking up ore");
}

// A round of paying starts with iron enough and goes on until the iron is spent or the circle takes
// no more; standing in the circle pays, and the next circle along the rail is walked to in turn.
std::optional<NoviceChoice> NoviceMind::Pay(const NoviceView& view, const Want& want) {
  const double iron = memory_.Counters().iron.value_or(0.0);
  if (!paying_ && iron >= std::max(want.payFrom, 1.0)) {
    paying_ = true;
    ironSince_ = view.time;
  }
  if (paying_ && iron < 1.0) paying_ = inCircle_ = false;
  if (paying_) railDone_ = false;
  if (!paying_) return std::nullopt;
  const SeenThing* ring = Nearest(view, SeenKind::PayCircle);
  // The circle paid into went and no other came into view for a while: that was the last segment.
  if (ring) {
    circleGoneSince_ = -1.0;
  } else if (inCircle_) {
    if (circleGoneSince_ < 0.0) circleGoneSince_ = view.time;
    if (view.time - circleGoneSince_ > kLastCircleSeconds) {
      railDone_ = true;
      inCircle_ = false;
      paying_ = false;
      return std::nullopt;
    }
    return NoviceChoice{glm::vec2(0.0f), std::nullopt, "paying iron into the rail"};
  }
  if (!ring) return ToTheRailsEnd(view, want.payFrom <= 1.0);
  if (ring->id != circle_) {
    if (circle_ != 0) {
      ++segmentsPaid_;
      ++paidSinceRide_;
    }
    circle_ = ring->id;
    ironSince_ = view.time;
  }
  inCircle_ = glm::length(ring->offset) <= kInCircle;
  if (!inCircle_) return walk_.Toward(view, ring->offset, "walking to the rail's end");
  if (view.time - ironSince_ > kPayPatience) {
    paying_ = inCircle_ = false;  // the circle takes no more of what is left
    return std::nullopt;
  }
  return NoviceChoice{glm::vec2(0.0f), std::nullopt, "paying iron into the rail"};
}

// The rail's end out of view: where the border arrow points when the hint asks for the rail; else
// where the outlines of the rail still to build meet the built rail or the train standing at its
// end (the circle lies there), as far as they show or were seen; else where the circle was seen.
std::optional<NoviceChoice> NoviceMind::ToTheRailsEnd(const NoviceView& view, bool hinted) {
  constexpr std::string_view kDoing = "walking to the rail's end";
  if (hinted && view.arrow)
    return NoviceChoice{walk_.Unstuck(view, view.arrow->pointing), std::nullopt, "following the arrow"};
  std::optional<glm::vec2> built;
  for (const SeenKind kind : {SeenKind::Rail, SeenKind::Locomotive}) {
    if (built) break;
    if (const SeenThing* seen = Nearest(view, kind))
      built = seen->offset;
    else if (const NoviceMemory::Landmark* place = memory_.Nearest(kind))
      built = place->at - memory_.Self();
  }
  const SeenThing* best = nullptr;
  for (const SeenThing& t : view.things) {
    if (t.kind != SeenKind::PlannedRail) continue;
    const float d = glm::distance(t.offset, built.value_or(glm::vec2(0.0f)));
    if (!best || d < glm::distance(best->offset, built.value_or(glm::vec2(0.0f)))) best = &t;
  }
  if (best) return walk_.Toward(view, best->offset, kDoing);
  for (const SeenKind kind : {SeenKind::PayCircle, SeenKind::PlannedRail}) {
    const NoviceMemory::Landmark* place = memory_.Nearest(kind);
    if (!place) continue;
    if (glm::distance(place->at, memory_.Self()) > kForgetRadius) return ToPlace(view, *place, kDoing);
    // Where the rail still to build was, it is built now and none shows further on: finished.
    memory_.ForgetAll(kind);
    railDone_ = true;
    return std::nullopt;
  }
  if (built && !railDone_) return walk_.Toward(view, *built, kDoing);
  return std::nullopt;
}

// Gold to sell or coins to spend, and no such wagon seen: the wagons come behind the passengers'
// wagon, so a player walks along the train past it, once in a while (a locked wagon grows in when it
// first comes on screen).
std::optional<NoviceChoice> NoviceMind::AlongTheTrain(const NoviceView& view) {
  if (view.time < nextWagonSearch_) return std::nullopt;
  const NoviceMemory::Landmark* loco = memory_.Nearest(SeenKind::Locomotive);
  const NoviceMemory::Landmark* wagon = memory_.Nearest(SeenKind::PassengerWagon);
  if (!loco || !wagon || glm::distance(loco->at, wagon->at) < 1e-3f) return std::nullopt;
  // A walk along the train that other plans broke off starts afresh.
  if (wagonSearchSince_ < 0.0 || view.time - lastWagonLook_ > kLookGap) wagonSearchSince_ = view.time;
  lastWagonLook_ = view.time;
  const glm::vec2 behind = wagon->at + glm::normalize(wagon->at - loco->at) * kPastTheWagon;
  if (view.time - wagonSearchSince_ > kWagonSearchSeconds || glm::distance(behind, memory_.Self()) < kInCircle) {
    wagonSearchSince_ = -1.0;
    nextWagonSearch_ = view.time + kWagonSearchPause;
    return std::nullopt;
  }
  return walk_.Toward(view, behind - memory_.Self(), "looking along the train");
}

// Into the train at the marker over its cabin, shown while the train can go. Without the marker in
// view: where the border arrow points when the hint asks for the ride, else closer to a train that
// the screen's edge cuts (its cabin may be beyond the edge). A train wholly in view with no marker
// cannot go yet: something else is done first. One out of view is walked back to.
std::optional<NoviceChoice> NoviceMind::Board(const NoviceView& view, bool hinted) {
  const SeenThing* loco = Nearest(view, SeenKind::Locomotive);
  if (loco)
    for (const SeenThing& t : view.things)
      if (t.kind == SeenKind::Marker && glm::distance(t.offset, loco->offset) < kCabinReach + loco->size * 0.5f)
        return walk_.Toward(view, t.offset, "boarding the train");
  if (hinted && view.arrow)
    return NoviceChoice{walk_.Unstuck(view, view.arrow->pointing), std::nullopt, "following the arrow"};
  if (!loco) return GoTo(view, SeenKind::Locomotive, "walking to the train", hinted);
  if (AtTheEdge(*loco, view)) return walk_.Toward(view, loco->offset, "walking to the train");
  return std::nullopt;
}

// To a thing of that kind: the nearest in view, else where one was last seen, else, when the hint
// asks for it, where the border arrow points (it shows the way to the hinted goal, not to any).
std::optional<NoviceChoice> NoviceMind::GoTo(const NoviceView& view, SeenKind kind, std::string_view doing,
                                             bool hinted) {
  if (const SeenThing* seen = Nearest(view, kind)) return walk_.Toward(view, seen->offset, doing, 0.3f);
  if (const NoviceMemory::Landmark* place = memory_.Nearest(kind)) return ToPlace(view, *place, doing, 0.3f);
  if (hinted && view.arrow)
    return NoviceChoice{walk_.Unstuck(view, view.arrow->pointing), std::nullopt, "following the arrow"};
  return std::nullopt;
}

// Walking into a rock swings the hammer at it: rocks showing iron first, then gold, the nearest of
// each; one that stands too long is left for a while. Bare rock gives nothing, so with no vein in
// view the novice goes back to one it remembers, or looks for one (hammering what stands in its way).
std::optional<NoviceChoice> NoviceMind::Mine(const NoviceView& view, bool remembered) {
  std::erase_if(hardRocks_, [&](const auto& hard) { return hard.second < view.time; });
  auto hard = [&](int id) {
    return std::any_of(hardRocks_.begin(), hardRocks_.end(), [id](const auto& h) { return h.first == id; });
  };
  const SeenThing* target = nullptr;
  for (const SeenThing& t : view.things)
    if (t.id == rock_ && (t.kind == SeenKind::IronRock || t.kind == SeenKind::GoldRock)) target = &t;
  if (target && view.time - rockSince_ > kRockPatience) {
    hardRocks_.push_back({rock_, view.time + kHardRockSeconds});
    target = nullptr;
  }
  for (const SeenKind kind : {SeenKind::IronRock, SeenKind::GoldRock}) {
    if (target) break;
    for (const SeenThing& t : view.things)
      if (t.kind == kind && !hard(t.id) && (!target || glm::length(t.offset) < glm::length(target->offset)))
        target = &t;
  }
  if (!target) {
    if (const NoviceMemory::Landmark* vein = memory_.Nearest(SeenKind::IronRock); vein && remembered)
      return ToPlace(view, *vein, "going back to the iron");
    return std::nullopt;
  }
  if (target->id != rock_) {
    rock_ = target->id;
    rockSince_ = view.time;
  }
  return walk_.Toward(view, target->offset, "mining ore");
}

// Nothing of use in view: where the border arrow points when the hint's goal is one to walk to
// (the rocks, the rail's end, the train; the station is ridden to), then back to the rocks last
// seen, then a wander that turns every few seconds and digs through the rock in its way.
NoviceChoice NoviceMind::Explore(const NoviceView& view, Hint hint) {
  const bool arrowLeads =
      hint == Hint::Mine || hint == Hint::FindGold || hint == Hint::Pay || hint == Hint::Board || hint == Hint::Walk;
  if (view.arrow && arrowLeads) return {walk_.Unstuck(view, view.arrow->pointing), std::nullopt, "following the arrow"};
  if (const NoviceMemory::Landmark* field = memory_.Nearest(SeenKind::Rock);
      field && !Nearest(view, SeenKind::Rock) && glm::distance(field->at, memory_.Self()) > kForgetRadius)
    if (auto back = ToPlace(view, *field, "going back to the rocks")) return *back;
  return walk_.Wander(view, random_);
}

// ---- walking ----

// To a remembered place. One that walking keeps failing to reach (a fence, another zone's field
// behind it) is forgotten, as a player gives up on it.
std::optional<NoviceChoice> NoviceMind::ToPlace(const NoviceView& view, const NoviceMemory::Landmark& place,
                                                std::string_view doing, float stopAt) {
  if (place.kind != lastPlace_ || view.time - lastPlaceLook_ > kLookGap) sidestepsToPlace_ = walk_.Sidesteps();
  lastPlace_ = place.kind;
  lastPlaceLook_ = view.time;
  if (walk_.Sidesteps() - sidestepsToPlace_ >= kSidestepsBeforeGivingUp) {
    // That place and the others of its kind round it (the nearest of which would be next) go.
    const SeenKind kind = place.kind;
    memory_.ForgetAround(kind, place.at, kGiveUpRadius);
    sidestepsToPlace_ = walk_.Sidesteps();
    return std::nullopt;
  }
  return walk_.Toward(view, place.at - memory_.Self(), doing, stopAt);
}

// A new plan starts after a moment's pause, as a person takes in what changed.
NoviceChoice NoviceMind::Hesitate(NoviceChoice choice, double now) {
  if (choice.doing != plan_) {
    plan_ = choice.doing;
    hesitateUntil_ = now + random_.Range(0.1f, 0.45f);
  }
  if (now < hesitateUntil_ && !choice.tap) choice.stick = glm::vec2(0.0f);
  return choice;
}

}  // namespace Orvane
