#pragma once
// A station with `waiting` passengers of the real template on a platform to the right of a
// passenger wagon, both on the ground, with a coin pool and a currency manager. No train: an
// arrival is announced the way the station announces it.
#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/Log.h"
#include "engine/store/StoreService.h"
#include "game/economy/CurrencyManager.h"
#include "game/mining/ContentWorld.h"
#include "game/train/Passenger.h"
#include "game/train/TrainStation.h"
#include "game/train/Wagon_Passengers.h"
#include "game/utils/TestLogCapture.h"

namespace passenger_test {

using Orvane::Passenger;
using Orvane::TrainStation;
using Orvane::Wagon_Passengers;

inline nlohmann::json StationScene(int waiting) {
  nlohmann::json station = nlohmann::json::parse(R"({"name": "Station", "position": [0, 0, 0],
    "components": [{"type": "TrainStation", "passengerExit": "Station/Exit"}],
    "children": [{"name": "Exit", "position": [5, 0, -6]},
      {"name": "Waiting", "position": [4, 0, 0], "rotation": [0, -90, 0], "components": [
        {"type": "Stack", "objDistance": [1, 1, 0.8], "limits": {"x": 4, "y": 1, "z": 3}}, {"type": "PassengerPlatform"}]}]})");
  for (int i = 0; i < waiting; ++i)
    station["children"].push_back({{"name", "P" + std::to_string(i)}, {"template", "templates/Passenger.json"}});
  nlohmann::json wagon = nlohmann::json::parse(R"({"name": "Wagon", "components": [
      {"type": "Wagon_Passengers", "capacityTable": "tables/CapacityUpgradeTable.json",
       "passengerTemplate": "templates/Passenger.json", "timeBetweenUnload": 0.35, "seats": "Wagon/Seats"}],
    "children": [{"name": "Seats", "position": [0, 0.05, -1.3], "components": [
                   {"type": "Stack", "objDistance": [0.7, 0.9, 0.37], "limits": {"x": 2, "y": 1, "z": 8}}]}]})");
  nlohmann::json scene = {
      {"objects",
       {nlohmann::json::parse(R"({"name": "ObjectPool", "components": [{"type": "ObjectPool",
                              "objects": [{"id": "Coin", "go": "templates/Coin.json", "qty": 4}]}]})"),
        nlohmann::json::parse(R"({"name": "CurrencyManager", "components": [{"type": "CurrencyManager",
                              "startingCurrencies": [{"name": "Default", "value": 0}, {"name": "Gold", "value": 0}]}]})"),
        nlohmann::json::parse(R"({"name": "Ground", "template": "templates/Ground.json",
                              "position": [0, -0.5, 0]})"),
        station, wagon}}};
  return scene;
}

struct PassengerWorld : mining_test::ContentWorld {
  test::LogCapture log;
  engine::KeyValueStore& store = world.GetSubsystem<engine::StoreService>().Store();
  int finished = 0, noPassengers = 0;
  engine::ScopedConnection onFinished = Wagon_Passengers::OnFinishedPassengerLoadUnload.Add([this] { ++finished; });
  engine::ScopedConnection onNone = Wagon_Passengers::OnHasNoPassengers.Add([this] { ++noPassengers; });

  // With `savePath` the store is that file, opened before the scene loads.
  bool Build(int waiting, const std::string& savePath = {}) {
    std::string error;
    if (!savePath.empty() && !world.GetSubsystem<engine::StoreService>().Open(savePath, error)) {
      errors.push_back(error);
      return false;
    }
    const bool ok = Load("Station", StationScene(waiting));
    Frame();  // Start: the wagon seats what it carried
    return ok;
  }

  TrainStation& station() const { return *world.Find("Station")->GetComponent<TrainStation>(); }
  Wagon_Passengers& wagon() const { return *world.Find("Wagon")->GetComponent<Wagon_Passengers>(); }
  double Coins() const { return Orvane::CurrencyManager::GetCurrencyValue(); }

  void Arrive() { TrainStation::OnTrainArrivedAtStation.Raise(station(), station().passengers); }
  void Seconds(double s) {
    const double end = world.Clock().time + s;
    while (world.Clock().time < end - 1e-9) Frame();
  }
  // Frames until the exchange is announced over (or `limit` seconds pass).
  bool RunUntilFinished(double limit = 30.0) {
    const int before = finished;
    const double end = world.Clock().time + limit;
    while (finished == before && world.Clock().time < end) Frame();
    return finished > before;
  }
};

}  // namespace passenger_test
