#include "game/train/Wagon_Passengers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PassengerFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "game/economy/UpgradeScreen.h"

namespace {

using passenger_test::Passenger;
using passenger_test::PassengerWorld;
using passenger_test::Wagon_Passengers;

constexpr const char* kLoaded = "TrainLoadedPassengers";

TEST(Wagon_Passengers, BoardsUpToItsCapacityWhileMoreWaitEachPayingTheTemplatesFare) {
  PassengerWorld w;
  ASSERT_TRUE(w.Build(5)) << (w.errors.empty() ? "" : w.errors[0]);
  ASSERT_EQ(w.station().passengers.size(), 5u);
  ASSERT_EQ(w.wagon().maxCapacity, 3) << "level 0 of the content's capacity table";
  w.Arrive();
  EXPECT_EQ(w.store.GetInt(kLoaded, -1), 3) << "saved before anyone moves";
  ASSERT_TRUE(w.RunUntilFinished());
  EXPECT_EQ(w.finished, 1);
  EXPECT_EQ(w.noPassengers, 0);
  Wagon_Passengers& wagon = w.wagon();
  ASSERT_EQ(wagon.passengers.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    Passenger& p = *wagon.passengers[static_cast<std::size_t>(i)];
    EXPECT_EQ(p.WagonIndex, i);
    EXPECT_EQ(p.GetObject().Parent(), &wagon.GetObject());
    EXPECT_EQ(p.GetObject().Name(), "P" + std::to_string(i)) << "in the order they waited";
  }
  for (int i = 3; i < 5; ++i) {
    Passenger& p = *w.station().passengers[static_cast<std::size_t>(i)];
    EXPECT_EQ(p.WagonIndex, -1);
    EXPECT_TRUE(p.GetObject().IsChildOf(w.station().GetObject())) << "still on the platform";
  }
  EXPECT_EQ(w.log.Count("Loading Passengers", engine::LogLevel::Info), 1);
  EXPECT_EQ(w.log.Count("All Aboard!", engine::LogLevel::Info), 1);
  EXPECT_EQ(w.log.Count("Unloading Passengers", engine::LogLevel::Info), 0);
  w.Seconds(3.0);  // the last coin appears within 0.5 s and collects itself
  EXPECT_EQ(w.Coins(), 9.0) << "three passengers, 3 coins each (the template's coinValue)";
  EXPECT_EQ(w.finished, 1);
}

// Seats are closer together than two passengers are wide. Seated passengers settle under physics
// for a moment: one passenger pushing another would send it off the wagon, to ride beside it
// sitting on the ground. Those who board and those recreated at start both stay on their seats.
TEST(Wagon_Passengers, SeatedPassengersStayOnTheirSeatsWhileOthersBoardAndAfterARestart) {
  const auto offSeat = [](const Wagon_Passengers& wagon) {
    float worst = 0.0f;
    for (std::size_t k = 0; k < wagon.passengers.size(); ++k) {
      glm::vec3 d = wagon.passengers[k]->GetTransform().Position() - wagon.SeatPosition(static_cast<int>(k));
      worst = std::max(worst, glm::length(glm::vec2(d.x, d.z)));
    }
    return worst;
  };
  {
    PassengerWorld w;
    w.store.SetInt("UpgradeLevel:Capacity", 5);  // 8 seats: every row of both sides
    ASSERT_TRUE(w.Build(8)) << (w.errors.empty() ? "" : w.errors[0]);
    w.Arrive();
    ASSERT_TRUE(w.RunUntilFinished());
    w.Seconds(2.0);
    ASSERT_EQ(w.wagon().passengers.size(), 8u);
    EXPECT_LT(offSeat(w.wagon()), 0.02f) << "boarded";
  }
  PassengerWorld w;
  w.store.SetInt("UpgradeLevel:Capacity", 5);
  w.store.SetInt(kLoaded, 8);
  ASSERT_TRUE(w.Build(0));
  w.Seconds(Wagon_Passengers::kLoadedSettleTime + 0.5);
  ASSERT_EQ(w.wagon().passengers.size(), 8u);
  EXPECT_LT(offSeat(w.wagon()), Wagon_Passengers::kLoadedJitter * std::sqrt(2.0f) + 0.02f) << "recreated";
}

// The passenger wagon of the content's train, alone on the ground.
nlohmann::json WagonOfTheTrain() {
  std::ifstream file(ORVANE_SOURCE_DIR "/content/templates/Train.json");
  const nlohmann::json train = nlohmann::json::parse(file);
  nlohmann::json wagon;
  for (const nlohmann::json& child : train["children"])
    if (child["name"] == "PassengerWagon") wagon = child;
  // Its references name it from the train's top; here it is the top.
  std::string text = wagon.dump();
  for (std::size_t at; (at = text.find("\"Train/PassengerWagon")) != std::string::npos;) text.erase(at + 1, 6);
  return {{"objects", {{{"name", "Ground"}, {"template", "templates/Ground.json"}}, nlohmann::json::parse(text)}}};
}

// The wagon of the content's train with every seat taken: seated, whichever way each is turned, no part
// of a passenger reaches through the wagon's walls, and each wears a name on its tag.
TEST(Wagon_Passengers, PassengersInTheTrainsFullWagonSitInsideItsWallsUnderTheirNames) {
  mining_test::ContentWorld w;
  test::LogCapture log;
  engine::KeyValueStore& store = w.world.GetSubsystem<engine::StoreService>().Store();
  store.SetInt("UpgradeLevel:Capacity", 13);  // 16 seats
  store.SetInt(kLoaded, 16);
  ASSERT_TRUE(w.Load("Wagon", WagonOfTheTrain())) << (w.errors.empty() ? "" : w.errors[0]);
  w.Frames(240);  // settled and sitting
  const Wagon_Passengers& wagon = *w.world.Find("PassengerWagon")->GetComponent<Wagon_Passengers>();
  ASSERT_EQ(wagon.passengers.size(), 16u);
  // Inside the walls, wagon-local units (the side walls' inner faces, the end walls').
  const glm::vec2 inside{0.85f, 1.64f};
  const glm::mat4 toWagon = glm::inverse(wagon.GetTransform().WorldMatrix());
  std::set<std::string> names;
  for (const engine::Ref<Passenger>& p : wagon.passengers) {
    std::vector<engine::MeshRenderer*> parts;
    p->GetObject().GetComponentsInChildren(parts);
    for (const engine::MeshRenderer* part : parts) {
      const engine::Aabb box =
          engine::PrimitiveMeshes::Bounds(part->mesh).Transformed(toWagon * part->GetTransform().WorldMatrix());
      EXPECT_LE(std::max(std::abs(box.min.x), std::abs(box.max.x)), inside.x) << part->GetObject().Name();
      EXPECT_LE(std::max(std::abs(box.min.z), std::abs(box.max.z)), inside.y) << part->GetObject().Name();
    }
    ASSERT_TRUE(p->nameText);
    const std::string& tag = p->nameText->text;
    EXPECT_EQ(tag.rfind("<sprite name=", 0), 0u) << "a flag, then the name: " << tag;
    names.insert(tag.substr(tag.find("> ") + 2));
  }
  EXPECT_EQ(names.size(), 16u) << "every name differs";
}

TEST(Wagon_Passengers, CarriedPassengersWalkOffAtAStationWithNobodyWaiting) {
  PassengerWorld w;
  w.store.SetInt(kLoaded, 3);
  ASSERT_TRUE(w.Build(0));
  ASSERT_EQ(w.wagon().passengers.size(), 3u) << "recreated from the template at start";
  std::vector<engine::Ref<Passenger>> carried = w.wagon().passengers;
  w.Arrive();
  EXPECT_EQ(w.store.GetInt(kLoaded, -1), 0);
  w.Seconds(0.2 + 3 * 0.35 + 1.9);
  EXPECT_EQ(w.finished, 0) << "the doors stay open 2 s after the last one left";
  ASSERT_TRUE(w.RunUntilFinished(0.5));
  EXPECT_TRUE(w.wagon().passengers.empty());
  for (const auto& p : carried) {
    ASSERT_TRUE(p);
    EXPECT_EQ(p->WagonIndex, -1);
    EXPECT_EQ(p->GetObject().Parent(), &w.station().GetObject());
  }
  w.Seconds(3.0);
  EXPECT_EQ(w.Coins(), 0.0) << "nobody boarded, nobody paid";
  EXPECT_EQ(w.log.Count("All Aboard!", engine::LogLevel::Info), 0);
}

// With nobody to exchange the exchange is over at once, and is announced as over: the miner and
// the station camera wait for that announcement, not for the one about having no passengers.
TEST(Wagon_Passengers, AnExchangeThatCannotBoardAnyoneIsAnnouncedOverAtOnce) {
  struct Case {
    const char* what;
    int waiting;
    int capacity;  // -1: the table's
    int noPassengers;
  };
  for (const Case& c : {Case{"nobody on either side", 0, -1, 1}, Case{"no seat for those waiting", 4, 0, 0}}) {
    SCOPED_TRACE(c.what);
    PassengerWorld w;
    ASSERT_TRUE(w.Build(c.waiting));
    if (c.capacity >= 0) w.wagon().maxCapacity = c.capacity;
    w.Arrive();
    EXPECT_EQ(w.store.GetInt(kLoaded, -1), 0);
    w.Seconds(0.25);
    EXPECT_EQ(w.finished, 1);
    EXPECT_EQ(w.noPassengers, c.noPassengers);
    EXPECT_TRUE(w.wagon().passengers.empty());
    w.Seconds(3.0);
    EXPECT_EQ(w.finished, 1);
    EXPECT_EQ(w.Coins(), 0.0);
    for (const auto& p : w.station().passengers) EXPECT_EQ(p->WagonIndex, -1);
  }
}

TEST(Wagon_Passengers, ABoughtCapacityCountsFromTheNextExchangeAndOtherTablesAreIgnored) {
  PassengerWorld w;
  ASSERT_TRUE(w.Build(6));
  const Orvane::CapacityUpgradeTable& capacity = *w.wagon().capacityTable.Get();
  Orvane::CapacityUpgradeTable other;
  other.type = "SomethingElse";
  other.upgradeDefinitions.resize(9);
  Orvane::UpgradeScreen::OnUpgradeBought.Raise(other, 8);
  EXPECT_EQ(w.wagon().maxCapacity, 3);
  Orvane::UpgradeScreen::OnUpgradeBought.Raise(capacity, 2);
  EXPECT_EQ(w.wagon().currentLevel, 2);
  EXPECT_EQ(w.wagon().maxCapacity, capacity.upgradeDefinitions[2].value);
  w.Arrive();
  ASSERT_TRUE(w.RunUntilFinished());
  EXPECT_EQ(w.wagon().passengers.size(), static_cast<std::size_t>(capacity.upgradeDefinitions[2].value));
}

// A kill leaves on disk what the store had committed: copying the save while the first run still
// plays is that moment. The next run seats the passengers the interrupted exchange was boarding.
TEST(Wagon_Passengers, AKillInTheMiddleOfAnExchangeRestartsWithThePassengersItWasBoardingAndTheirFares) {
  namespace fs = std::filesystem;
  const std::string base = (fs::temp_directory_path() / ("h12c-passengers-" + std::to_string(getpid()))).string();
  const std::string live = base + ".db", killed = base + "-killed.db";
  auto first = std::make_unique<PassengerWorld>();
  ASSERT_TRUE(first->Build(5, live)) << (first->errors.empty() ? "" : first->errors[0]);
  first->Arrive();
  first->Seconds(1.5);
  ASSERT_EQ(first->finished, 0) << "still boarding";
  ASSERT_LT(first->wagon().passengers.size(), 4u);
  for (const char* suffix : {"", "-wal"})
    if (fs::exists(live + suffix)) fs::copy_file(live + suffix, killed + suffix, fs::copy_options::overwrite_existing);
  first.reset();

  PassengerWorld second;
  ASSERT_TRUE(second.Build(0, killed)) << (second.errors.empty() ? "" : second.errors[0]);
  Wagon_Passengers& wagon = second.wagon();
  ASSERT_EQ(wagon.passengers.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    Passenger& p = *wagon.passengers[static_cast<std::size_t>(k)];
    EXPECT_EQ(p.GetObject().Parent(), &wagon.GetObject());
    const glm::vec3 offset = p.GetTransform().Position() - wagon.SeatPosition(k);
    EXPECT_LE(std::abs(offset.x), Wagon_Passengers::kLoadedJitter + 1e-3f);
    EXPECT_LE(std::abs(offset.z), Wagon_Passengers::kLoadedJitter + 1e-3f);
  }
  // Those who had not sat down pay now: every fare of the exchange is paid once.
  second.Seconds(3.0);
  EXPECT_EQ(second.Coins(), 9.0);
  EXPECT_EQ(engine::Store().GetInt("TrainFaresOwed", -1), 0);
  for (const char* suffix : {"", "-wal", "-shm"}) {
    fs::remove(live + suffix);
    fs::remove(killed + suffix);
  }
}

// A fare is owed from the start of the exchange until its coin is collected, and the coin appears
// a moment after its passenger sits down: a kill anywhere in that exchange, and a kill of the
// restarted run before the coins it owes are collected, leave every fare paid exactly once.
struct FareKill : ::testing::Test {
  std::filesystem::path base = std::filesystem::temp_directory_path() / ("h20a-fares-" + std::to_string(getpid()));
  std::string Path(const std::string& name) const { return base.string() + "-" + name + ".db"; }
  // What the file holds now: the killed program's save.
  void Snapshot(const std::string& live, const std::string& killed) const {
    for (const char* suffix : {"", "-wal"}) {
      std::filesystem::remove(killed + suffix);
      if (std::filesystem::exists(live + suffix)) std::filesystem::copy_file(live + suffix, killed + suffix);
    }
  }
  void TearDown() override {
    for (const char* name : {"live", "killed", "again"})
      for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(Path(name) + suffix);
  }
};

TEST_F(FareKill, AKillAtAnyMomentOfTheExchangePaysEveryFareOnceAfterARestart) {
  // The moments the passengers sit down, from one whole exchange.
  std::vector<double> seated;
  {
    PassengerWorld w;
    ASSERT_TRUE(w.Build(5));
    engine::ScopedConnection link =
        Passenger::OnEnteredWagon.Add([&](Passenger&) { seated.push_back(w.world.Clock().time); });
    w.Arrive();
    const double arrival = w.world.Clock().time;
    ASSERT_TRUE(w.RunUntilFinished());
    for (double& t : seated) t -= arrival;
  }
  ASSERT_EQ(seated.size(), 3u);
  struct Case {
    double afterArrival;     // seconds from the arrival to the kill
    double restartKilledAt;  // seconds into the restarted run it is killed too; < 0: not
  };
  std::vector<Case> cases{{1.5, -1},
                          {seated[0] + 0.1, -1},
                          {seated[1] + 0.3, -1},
                          {seated[2] + 0.05, -1},
                          {seated[2] + 0.6, -1},
                          {seated[2] + 1.2, -1},
                          {seated[2] + 3.0, -1},
                          {seated[2] + 0.05, 0.6}};
  for (const Case& c : cases) {
    SCOPED_TRACE("killed " + std::to_string(c.afterArrival) + " s after the arrival, restart killed at " +
                 std::to_string(c.restartKilledAt));
    TearDown();
    std::string save = Path("killed");
    {
      PassengerWorld first;
      ASSERT_TRUE(first.Build(5, Path("live")));
      first.Arrive();
      first.Seconds(c.afterArrival);
      Snapshot(Path("live"), save);
    }
    if (c.restartKilledAt >= 0.0) {
      PassengerWorld second;
      ASSERT_TRUE(second.Build(0, save));
      second.Seconds(c.restartKilledAt);
      Snapshot(save, Path("again"));
      save = Path("again");
    }
    PassengerWorld last;
    ASSERT_TRUE(last.Build(0, save));
    last.Seconds(3.0);  // owed coins appear within 0.5 s and collect themselves 1.2 s later
    EXPECT_EQ(last.Coins(), 9.0) << "three passengers, 3 coins each";
    EXPECT_EQ(engine::Store().GetInt("TrainFaresOwed", -1), 0);
  }
}

TEST(Wagon_Passengers, AnOwedFareCountOutsideTheSeatedPassengersIsHeldToThemWithAWarning) {
  struct Case {
    int saved;
    double coins;  // paid by the three seated passengers, 3 each
  };
  for (const Case c : {Case{1000000, 9.0}, Case{-5, 0.0}}) {
    SCOPED_TRACE(c.saved);
    PassengerWorld w;
    w.store.SetInt(kLoaded, 3);
    w.store.SetInt("TrainFaresOwed", c.saved);
    ASSERT_TRUE(w.Build(0));
    EXPECT_TRUE(w.log.Contains("holds " + std::to_string(c.saved)));
    w.Seconds(3.0);
    EXPECT_EQ(w.Coins(), c.coins);
    EXPECT_EQ(engine::Store().GetInt("TrainFaresOwed", -1), 0);
  }
}

TEST(Wagon_Passengers, ASavedCountAboveTheCapacityIsSeatedUpToTheCapacityWithAWarning) {
  PassengerWorld w;
  w.store.SetInt(kLoaded, 1000000);
  ASSERT_TRUE(w.Build(0));
  EXPECT_EQ(w.wagon().passengers.size(), 3u);
  EXPECT_TRUE(w.log.Contains("holds 1000000; seating 3"));
}

}  // namespace
