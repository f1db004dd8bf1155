#pragma once
// What a new player sees at one look at the screen, and nothing more: the texts shown (hints,
// counters, labels), the buttons with their labels and whether they look pressable, the arrow on
// the screen's border and the arrows drawn over places, and the things drawn inside the camera's view with the coarse
// kind their look tells (a rock, a rock with iron veins, a piece of ore, a pay circle, the locomotive, a wagon, a
// station, a marker). The novice's mind decides from this alone: it holds no reference to anything in the world, so it
// cannot read the terrain grid, the save or an object out of view.
//
// Screen points are pixels, x right and y down, as input and UI use. Ground offsets are world
// units on the ground from the miner, x to the screen's right and y to its top (how far away a
// thing looks; the camera looks along the world's z, so these are also the joystick's axes).
#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Orvane {

enum class SeenKind {
  Miner,           // the player's own figure
  Rock,            // a block of bare rock
  IronRock,        // a block or formation showing iron
  GoldRock,        // a formation showing gold
  IronPiece,       // ore lying on the ground, to be walked over
  GoldPiece,       //
  PayCircle,       // the glowing circle at the rail's end where iron is paid
  Rail,            // a sleeper of the built rail
  PlannedRail,     // a sleeper's outline where the rail is still to be built
  Locomotive,      //
  PassengerWagon,  //
  GoldBuyerWagon,  //
  UpgradeWagon,    //
  Station,         //
  Passenger,       //
  Marker,          // a bobbing goal arrow in the world (the tutorial's, the cabin's)
};

inline bool IsRock(SeenKind kind) {
  return kind == SeenKind::Rock || kind == SeenKind::IronRock || kind == SeenKind::GoldRock;
}

struct SeenBox {
  glm::vec2 min{0.0f}, max{0.0f};
  glm::vec2 Centre() const { return (min + max) * 0.5f; }
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

struct SeenThing {
  SeenKind kind = SeenKind::Rock;
  int id = 0;              // stays the same while the same thing is in view (for following it)
  SeenBox box;             // on the screen
  glm::vec2 offset{0.0f};  // on the ground from the miner
  float size = 0.0f;       // its width on the ground, units
  bool airborne = false;   // off the ground (a piece still flying)
};

struct SeenText {
  std::string text;  // as shown, markup removed
  SeenBox box;
};

struct SeenButton {
  std::string label;
  SeenBox box;
  bool pressable = false;  // drawn bright, not greyed out
};

// The yellow arrow on the screen's border: where it sits and where it points (a unit vector).
struct SeenArrow {
  glm::vec2 at{0.0f};
  glm::vec2 pointing{0.0f};
};

// An arrow drawn over a place of the world, pointing down at it (the pointer's marker over the goal):
// its tip on the screen, and the ground beneath the tip, from the miner, as the picture shows it.
struct SeenMarker {
  glm::vec2 at{0.0f};
  glm::vec2 offset{0.0f};
};

// The HUD's counters as their numbers read (abbreviations like "1.5K" spelled out).
struct SeenCounters {
  std::optional<double> coins, iron, gold;
};

struct NoviceView {
  double time = 0.0;  // game seconds: a player feels time pass
  glm::vec2 screen{0.0f};
  bool minerSeen = false;
  glm::vec2 miner{0.0f};  // the miner's figure on the screen (its feet)
  bool riding = false;    // the miner sits in the locomotive's cabin
  glm::vec2 moved{0.0f};  // how far the miner went since the last look, on the ground
  std::vector<SeenThing> things;
  std::vector<SeenText> texts;
  std::vector<SeenButton> buttons;
  std::optional<SeenArrow> arrow;
  std::vector<SeenMarker> markers;
  SeenCounters counters;
};

}  // namespace Orvane
