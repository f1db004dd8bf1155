/*
 * Builds a railway scene as JSON, loads it into a content world and lets a test drive it frame by
 * frame. The rail's points go into Railway, whose scene TrainWorld loads; TrainWorld then records
 * the train's start and stop events in the order they come. Triggers are fired by calling the
 * zone's handlers directly, so the bare player never has to walk. A typical test saves the
 * frontier, enters the zone, runs a frame so that the spawner picks the frontier up, and only then
 * places the train and sets autoMove. The store keeps its keys through another Load, which is how
 * tests play a restart.
 */
#pragma once
// A small railway over the real content's layers: zone A (a straight 100-unit rail of 10
// segments, a 20-unit transition rail, a station with a barrier and a train sensor at z 70) and
// a train of a locomotive and two wagons (gaps 1 + 1 and 1.5 + 1 along the rail). Zone B is a
// template made in code that A can lead to. The player is a bare collider tagged "Player".
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/motion/Spline.h"
#include "engine/motion/SplineFollower.h"
#include "engine/physics/BoxCollider.h"
#include "engine/store/StoreService.h"
#include "game/flow/Zone.h"
#include "game/mining/ContentWorld.h"
#include "game/train/RailSpawner.h"
#include "game/train/Train.h"
#include "game/train/TrainStation.h"
#include "game/train/Wagon.h"
#include "game/utils/TestLogCapture.h"

namespace train_test {

using Orvane::Train;
using Orvane::Zone;

// An arch: the rail leaves the origin along +z, crosses its top at (40, 0, 40) along +x and comes
// down along -z to (80, 0, 0). Chords and arcs differ here, so gaps measured along the rail can be
// told from straight-line ones.
inline nlohmann::json Curve() {
  return nlohmann::json::parse(R"([{"position": [0, 0, 0], "outHandle": [0, 0, 20]},
    {"position": [40, 0, 40], "inHandle": [-20, 0, 0], "outHandle": [20, 0, 0]},
    {"position": [80, 0, 0], "inHandle": [0, 0, 20]}])");
}
// With 10 segments each is 10 units long, and since the rail runs from the origin along z, a
// distance on it equals the world z. A train held half a segment before frontier 5 stands at (5 -
// 0.5) * 10 = 45.
inline nlohmann::json Straight() {
  return nlohmann::json::parse(R"([{"position": [0, 0, 0]}, {"position": [0, 0, 100]}])");
}

// The order of objects and children matters: TrainWorld reaches the rail spawner as child 2 of
// object 0. Keep the zone first, and append new children after the spawner as the station is.
inline nlohmann::json Railway(const nlohmann::json& rail, bool withStation, bool withMiner = false) {
  nlohmann::json zone = nlohmann::json::parse(R"({"name": "A", "components": [
      {"type": "Zone", "ID": "A", "NumberOfSegments": 10, "Spline": "A/Rail", "TransitionSpline": "A/Transition"},
      {"type": "BoxCollider", "isTrigger": true, "size": [300, 10, 300]}],
    "children": [
      {"name": "Rail", "components": [{"type": "Spline"}]},
      {"name": "Transition", "components": [{"type": "Spline", "points": [
        {"position": [0, 0, 100]}, {"position": [0, 0, 120]}]}]},
      {"name": "RailSpawner", "template": "templates/RailSpawner.json"}]})");
  // Child 0 is the Rail object and its component 0 the Spline, which the literal above leaves
  // without points.
  zone["children"][0]["components"][0]["points"] = rail;
  // In world z the sensor covers 60 to 72 (70 - 4, 6 either way) and the blocker 69.75 to 70.25,
  // so a train halted by the blocker already stands in the sensor.
  if (withStation)
    zone["children"].push_back(nlohmann::json::parse(R"({"name": "Station", "position": [0, 0, 70],
      "components": [{"type": "TrainStation", "stationNumber": 3, "trainSensor": "A/Station/Sensor",
                      "stationCamera": "A/Station/Camera"}],
      "children": [
        {"name": "Sensor", "layer": "Triggers", "components": [
          {"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 12], "center": [0, 1, -4]}, {"type": "Sensor"}]},
        {"name": "Camera", "components": [{"type": "VirtualCamera"}]},
        {"name": "Barrier", "components": [{"type": "Barrier", "blockerObj": "A/Station/Barrier/Blocker"}],
         "children": [{"name": "Blocker", "layer": "Barrier", "components": [
           {"type": "BoxCollider", "size": [4, 2, 0.5], "center": [0, 1, 0]}]}]}]})"));
  // The blockLayer entry must match the layer of the station's Blocker, or the probe would not see
  // the barrier. Only the locomotive has a collider; the wagons are placed by their distance on
  // the spline alone.
  nlohmann::json train = nlohmann::json::parse(R"({"name": "Train", "components": [
      {"type": "Train", "dontDestroyOnLoad": false, "moveSpeed": 6, "timeForFullSpeed": 1,
       "locomotiveController": "Train/Locomotive", "wagons": ["Train/Wagon1", "Train/Wagon2"],
       "locomotiveDistanceAfter": 1, "blockLayer": ["Barrier"], "blockSensorDistance": [0, 1, 2],
       "blockSensorRadius": 0.5, "cabinIndicator": "Train/Locomotive/Indicator",
       "playerOnboardPosition": "Train/Locomotive/Seat", "trainCamera": "Train/Locomotive/Camera",
       "trainInteractable": "Train/Locomotive/BoardArea"}],
    "children": [
      {"name": "Locomotive", "layer": "Train", "components": [{"type": "SplineFollower", "autoStart": false},
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
        {"type": "BoxCollider", "size": [2, 2, 4], "center": [0, 1, 0]}],
       "children": [{"name": "Indicator"}, {"name": "Seat", "position": [0, 1, 0]},
                    {"name": "Camera", "components": [{"type": "VirtualCamera"}]},
                    {"name": "BoardArea", "components": [{"type": "Interactable"}]}]},
      {"name": "Wagon1", "components": [{"type": "SplineFollower", "autoStart": false},
        {"type": "Wagon", "distanceBefore": 1, "distanceAfter": 1.5}]},
      {"name": "Wagon2", "components": [{"type": "SplineFollower", "autoStart": false},
        {"type": "Wagon", "distanceBefore": 1, "distanceAfter": 1}]}]})");
  // At z -500 this player is far outside zone A's trigger box, which ends at z -150, so physics
  // never enters the zone and tests decide when that happens. It is left out when the real player
  // is used, so there is one object tagged Player.
  nlohmann::json player = nlohmann::json::parse(R"({"name": "Player", "tag": "Player", "position": [0, 0, -500],
      "components": [{"type": "BoxCollider"}]})");
  if (withMiner)  // the real player beside the rail, inside zone A, on the ground, and its joystick
    return {
        {"objects",
         {zone, train,
          nlohmann::json::parse(
              R"({"name": "Player", "template": "templates/Player.json", "position": [3, 0.05, 10]})"),
          nlohmann::json::parse(R"({"name": "Ground", "template": "templates/Ground.json", "position": [0, -0.5, 0]})"),
          nlohmann::json::parse(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Joystick", "components": [
                  {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                  {"type": "Joystick", "range": 150}]}]})"),
          nlohmann::json::parse(
              R"({"name": "Input", "components": [{"type": "JoystickInputManager", "joystick": "Canvas/Joystick"}]})")}}};
  return {{"objects", {zone, train, player}}};
}

// The connections capture `this` and write to `heard`, which is declared before them and so is
// destroyed after them. Keep that order when adding members.
struct TrainWorld : mining_test::ContentWorld {
  test::LogCapture log;
  engine::KeyValueStore& store = world.GetSubsystem<engine::StoreService>().Store();
  // Held here and not part of the loaded scene: a test hands it to zone A as its Next.
  std::unique_ptr<engine::Object> zoneB = std::make_unique<engine::Object>("B");
  std::vector<std::string> heard;
  engine::ScopedConnection started = Train::OnTrainStartedMoving.Add([this] { heard.push_back("started"); });
  engine::ScopedConnection stopped = Train::OnTrainStoppedMoving.Add([this] { heard.push_back("stopped"); });
  bool loaded = false;

  // railOff: zone A's rail spawner starts switched off, for the test to switch on.
  explicit TrainWorld(const nlohmann::json& rail = Straight(), bool withStation = false, bool withMiner = false,
                      bool railOff = false) {
    Zone::IsFirstZoneLoaded = true;  // no terrains here
    nlohmann::json scene = Railway(rail, withStation, withMiner);
    // Child 2 is the RailSpawner; a station is appended behind it and does not shift it. The
    // switch is made in the JSON because it must be off before the scene loads.
    if (railOff) scene["objects"][0]["children"][2]["active"] = false;
    loaded = Load("Railway", scene);
    BuildZoneB();
  }

  // Zone B's segments are 50 / 10 = 5 units long, half of zone A's, so its starting frontier of 5
  // stops a train at (5 - 0.5) * 5 = 22.5. The spawner is added bare, without
  // templates/RailSpawner.json, and therefore needs its segment template set by hand.
  void BuildZoneB() {
    Zone* z = zoneB->AddComponent<Zone>();
    z->ID = "B";
    z->NumberOfSegments = 10;
    z->StartingSegment = 5;
    engine::Object* path = zoneB->AddChild(std::make_unique<engine::Object>("Rail"));
    auto* spline = path->AddComponent<engine::Spline>();
    spline->SetPoints({{{0, 0, 0}, {}, {}}, {{0, 0, 50}, {}, {}}});
    z->Spline = spline;
    auto* rail = zoneB->AddChild(std::make_unique<engine::Object>("RailSpawner"))->AddComponent<Orvane::RailSpawner>();
    rail->segmentTemplate = {library.GetTemplate("templates/RailSegment.json"), "templates/RailSegment.json"};
  }

  // The path must exist, since the result is dereferenced unchecked; the accessors below rest on
  // the same condition.
  engine::Object& Find(const std::string& path) const { return *world.Find(path); }
  Train& train() const { return *Find("Train").GetComponent<Train>(); }
  Zone& zoneA() const { return *Find("A").GetComponent<Zone>(); }
  engine::Collider& player() const { return *world.FindWithTag("Player")->GetComponent<engine::Collider>(); }
  engine::SplineFollower& follower(const std::string& name) const {
    return *Find("Train/" + name).GetComponent<engine::SplineFollower>();
  }
  Orvane::RailSpawner& spawner(Zone& z) const { return *z.GetObject().GetComponentInChildren<Orvane::RailSpawner>(); }

  // The frontier as saved, read by the spawner at its start.
  void SaveFrontier(const std::string& zone, int segment) { store.SetInt(zone + "-CurrentSegment", segment); }
  // Calls the handler at once, without a physics step; whatever the zone's parts do per frame
  // still needs a Frame afterwards.
  void Enter(Zone& z) { z.OnTriggerEnter(player()); }
  void Exit(Zone& z) { z.OnTriggerExit(player()); }
  void Seconds(double s) {
    // The clock adds up frame times, so the loop's small tolerance keeps a rounding error from
    // costing an extra frame. The wait may overrun by part of a frame.
    const double end = world.Clock().time + s;
    while (world.Clock().time < end - 1e-9) Frame();
  }
  // Frames until the train stops (or `limit` seconds pass); the furthest locomotive distance seen.
  float RunUntilStopped(double limit = 60.0) {
    float furthest = 0.0f;
    const double end = world.Clock().time + limit;
    // The frame comes before the check because isMoving is still false just after autoMove is set;
    // testing first would return at once.
    do {
      Frame();
      // The distance counts along the spline the locomotive is on and starts again on the
      // transition rail, so the maximum is meaningful only for a run on one rail.
      furthest = std::max(furthest, follower("Locomotive").distance);
    } while (train().isMoving && world.Clock().time < end);
    return furthest;
  }
};

}  // namespace train_test
