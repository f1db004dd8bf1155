#pragma once
// The novice's decisions: what a new player does with what one look at the screen shows
// (NoviceView) and what they remember having seen. It knows the game only as a player who has read
// the hints does:
//  - the hint on screen says what to do now ("Mine the rocks", "Build the railway", "All aboard!",
//    "Ride to the station", "Sell your gold", "Upgrade your hammer"), and it does that;
//  - pieces of ore lying near are walked over; a rock is mined by walking into it, iron first;
//  - iron is paid by standing in the pay circle at the rail's end until the counter runs down;
//  - the train is boarded at the marker over its cabin, once some rail has been paid;
//  - gold goes to the buyer wagon, coins to the upgrade wagon, whose buy buttons it taps;
//  - with nothing of use in view it walks where the border arrow points, then to what it
//    remembers, then wanders, turning when it walks into something it cannot get through.
// It remembers places as it saw them (NoviceMemory) and walks as NoviceWalk says.
//
// It holds no reference into the world: everything it chooses is a thing of the view it was
// given, a place it remembers from earlier views, or the arrow.
#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "game/autoplay/NoviceMemory.h"
#include "game/autoplay/NoviceView.h"
#include "game/autoplay/NoviceWalk.h"

namespace Orvane {

class NoviceMind {
 public:
  explicit NoviceMind(std::uint64_t seed = 1);

  NoviceChoice Decide(const NoviceView& view);
  // Seconds until the next look: a few times a second, unevenly, as a person glances.
  float NextLookIn();

  // The hint the texts of a view give, as the plan it asks for; None when no hint shows.
  enum class Hint { None, Walk, Mine, FindGold, Pay, Board, Ride, Sell, Upgrade };
  static Hint ReadHint(const NoviceView& view);
  int Rides() const { return rides_; }
  int SegmentsPaid() const { return segmentsPaid_; }

 private:
  using Landmark = NoviceMemory::Landmark;
  struct Want;
  void Remember(const NoviceView& view);
  Want Wants(Hint hint, const NoviceView& view) const;
  std::optional<NoviceChoice> Shop(const NoviceView& view);
  std::optional<NoviceChoice> Fetch(const NoviceView& view);
  std::optional<NoviceChoice> Pointer(const NoviceView& view);
  bool NearLocomotive(const NoviceView& view, const SeenThing& marker) const;
  bool Spent(glm::vec2 offset, double now);
  std::optional<NoviceChoice> Pay(const NoviceView& view, const Want& want);
  std::optional<NoviceChoice> ToTheRailsEnd(const NoviceView& view, bool hinted);
  std::optional<NoviceChoice> AlongTheTrain(const NoviceView& view);
  std::optional<NoviceChoice> Board(const NoviceView& view, bool hinted);
  std::optional<NoviceChoice> GoTo(const NoviceView& view, SeenKind kind, std::string_view doing, bool hinted);
  // `remembered`: with no vein in view, back to one seen before.
  std::optional<NoviceChoice> Mine(const NoviceView& view, bool remembered);
  NoviceChoice Explore(const NoviceView& view, Hint hint);
  const SeenThing* Nearest(const NoviceView& view, SeenKind kind) const;
  bool RailReachesStation() const;
  bool Ridden(int station) const;
  void GotOff(const NoviceView& view);
  std::optional<NoviceChoice> ToPlace(const NoviceView& view, const Landmark& place, std::string_view doing,
                                      float stopAt = 0.0f);
  NoviceChoice Hesitate(NoviceChoice choice, double now);

  engine::RandomGenerator random_;
  NoviceMemory memory_;
  NoviceWalk walk_;
  // Mining: the rock walked into, since when, and rocks given up on until a time.
  int rock_ = 0;
  double rockSince_ = 0.0;
  std::vector<std::pair<int, double>> hardRocks_;
  // Paying: the circle stood in, whether a round of paying is on, the iron when it last dropped.
  int circle_ = 0;
  bool paying_ = false;
  double ironSince_ = 0.0;
  double lastIron_ = -1.0;
  int segmentsPaid_ = 0;
  bool inCircle_ = false;          // stood in the circle at the last look
  double circleGoneSince_ = -1.0;  // the circle stood in went out of view then
  bool railDone_ = false;          // the circle last paid into is gone and no other shows: the rail is finished
  int paidSinceRide_ = 0;
  bool wasRiding_ = false;
  int rides_ = 0;
  // Shopping: the cheapest price seen on the upgrade screen, and when the last visit ended.
  std::optional<double> cheapest_;
  double shoppedAt_ = -1e9;
  double waitingForCoinsSince_ = -1.0;
  double soldAt_ = -1e9;
  std::vector<int> stationsRidden_;
  double errandsUntil_ = -1.0;  // off the train at a station: sell and shop first until then
  double wagonSearchSince_ = -1.0;
  double lastWagonLook_ = -1.0;  // walking along the train to find the wagons, since then
  double nextWagonSearch_ = 0.0;
  // The kind of remembered place walked to at the last look, and the sidesteps when that walk began.
  SeenKind lastPlace_ = SeenKind::Miner;
  double lastPlaceLook_ = -1.0;
  int sidestepsToPlace_ = 0;
  // The pointer: since when the miner stands at a marked place, and places so stood at to no end.
  double atMarkerSince_ = -1.0;
  std::vector<std::pair<glm::vec2, double>> spentMarks_;  // where (remembered frame), until when
  // Hesitation: a moment's pause whenever the plan changes.
  std::string_view plan_;
  double hesitateUntil_ = -1.0;
};

}  // namespace Orvane
