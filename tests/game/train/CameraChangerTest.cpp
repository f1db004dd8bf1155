/*
 * Raises the static events of the train, the miner and the stations by hand and checks after each
 * which camera objects are switched on. The scene starts with the main camera on and the train,
 * mining and station cameras off. The events carry the camera or the station they concern, so no
 * train or miner has to exist in the scene.
 */
#include "game/train/CameraChanger.h"

#include <gtest/gtest.h>

#include "game/mining/ContentWorld.h"
#include "game/mining/Miner.h"
#include "game/train/Train.h"
#include "game/train/TrainStation.h"
#include "game/train/Wagon_Passengers.h"

namespace {

using Orvane::Miner;
using Orvane::Train;
using Orvane::TrainStation;
using Orvane::Wagon_Passengers;

struct CameraWorld : mining_test::ContentWorld {
  bool loaded = Load("Cameras", nlohmann::json::parse(R"({"objects": [
    {"name": "Main", "components": [{"type": "VirtualCamera"}]},
    {"name": "Changer", "components": [{"type": "CameraChanger", "mainCamera": "Main"}]},
    {"name": "TrainCam", "active": false, "components": [{"type": "VirtualCamera"}]},
    {"name": "MiningCam", "active": false, "components": [{"type": "VirtualCamera"}]},
    {"name": "Station", "components": [{"type": "TrainStation", "stationCamera": "Station/Cam"}],
     "children": [{"name": "Cam", "active": false, "components": [{"type": "VirtualCamera"}]}]}]})"));
  engine::VirtualCamera* Cam(const char* path) const { return world.Find(path)->GetComponent<engine::VirtualCamera>(); }
  // Names come in the order of the list below, not in the order the cameras went on, so an
  // expected text such as "TrainCam Station/Cam" has one spelling.
  std::string On() const {
    std::string on;
    for (const char* name : {"Main", "TrainCam", "MiningCam", "Station/Cam"})
      if (world.Find(name)->ActiveSelf()) on += on.empty() ? name : std::string(" ") + name;
    return on;
  }
};

TEST(CameraChanger, SpecialViewsTakeOverOnlyFromTheMainViewAndStationViewsGoOverWhateverIsOn) {
  CameraWorld w;
  ASSERT_TRUE(w.loaded) << (w.errors.empty() ? "" : w.errors[0]);
  TrainStation& station = *w.world.Find("Station")->GetComponent<TrainStation>();
  engine::VirtualCamera* train = w.Cam("TrainCam");
  engine::VirtualCamera* mining = w.Cam("MiningCam");
  // Each step starts from the views the one before left on, so the order matters: the mining view
  // is ignored at step 2 because the train view is on, and taken at step 8 because step 7 ends on
  // the main view.
  const std::vector<std::pair<std::function<void()>, std::string>> steps = {
      {[&] { Train::OnMustChangeToTrainCamera.Raise(true, train); }, "TrainCam"},
      {[&] { Train::OnMustChangeToTrainCamera.Raise(true, train); }, "TrainCam"},    // twice: nothing more
      {[&] { Miner::OnMustChangeToMiningCamera.Raise(true, mining); }, "TrainCam"},  // riding: ignored
      {[&] { TrainStation::OnTrainArrivedAtStation.Raise(station, station.passengers); }, "TrainCam Station/Cam"},
      {[&] { Wagon_Passengers::EndExchangeWithoutWagon(); }, "TrainCam"},
      {[&] { Miner::OnMustChangeToMiningCamera.Raise(false, mining); }, "TrainCam"},  // not on: nothing
      {[&] { Train::OnMustChangeToTrainCamera.Raise(false, train); }, "Main"},
      {[&] { Train::OnMustChangeToTrainCamera.Raise(false, train); }, "Main"},
      {[&] { Miner::OnMustChangeToMiningCamera.Raise(true, mining); }, "MiningCam"},
      {[&] { Miner::OnMustChangeToMiningCamera.Raise(false, mining); }, "Main"},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    steps[i].first();
    EXPECT_EQ(w.On(), steps[i].second) << "step " << i;
  }
}

TEST(CameraChanger, WithoutTheEndOfAnExchangeTheStationViewStaysOn) {
  CameraWorld w;
  ASSERT_TRUE(w.loaded);
  TrainStation& station = *w.world.Find("Station")->GetComponent<TrainStation>();
  TrainStation::OnTrainArrivedAtStation.Raise(station, station.passengers);
  // Running out of passengers does not count as the end of the exchange, so the station view stays
  // on over the main one.
  Wagon_Passengers::OnHasNoPassengers.Raise();
  EXPECT_EQ(w.On(), "Main Station/Cam");
}

}  // namespace
