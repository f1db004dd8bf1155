// What the novice remembers: places carried along by its own steps, forgotten once it stands where
// one was and sees nothing there, and the counters' last readings.
#include "game/autoplay/NoviceMemory.h"

#include <gtest/gtest.h>

namespace {

using Orvane::NoviceMemory;
using Orvane::NoviceView;
using Orvane::SeenKind;
using Orvane::SeenThing;

NoviceView Look(double time, glm::vec2 moved, std::vector<SeenThing> things = {}) {
  NoviceView view;
  view.time = time;
  view.moved = moved;
  view.things = std::move(things);
  return view;
}

SeenThing Thing(SeenKind kind, int id, glm::vec2 offset) {
  SeenThing t;
  t.kind = kind;
  t.id = id;
  t.offset = offset;
  return t;
}

TEST(NoviceMemoryTest, APlaceSeenStaysWhereItWasAsTheMinerWalksOn) {
  NoviceMemory memory;
  memory.Look(Look(1.0, {0, 0}, {Thing(SeenKind::IronRock, 5, {2, 6}), Thing(SeenKind::Miner, 1, {0, 1})}));
  memory.Look(Look(1.3, {1, -4}));  // walked off; the rock is out of view
  const NoviceMemory::Landmark* rock = memory.Nearest(SeenKind::IronRock);
  ASSERT_NE(rock, nullptr);
  EXPECT_EQ(memory.OffsetTo(*rock), glm::vec2(1, 10));
  EXPECT_EQ(memory.Nearest(SeenKind::Miner), nullptr) << "not a kind worth remembering";
}

// Standing where a rock was, with it not in view, it is gone (mined out); the train, which moves
// on, and the rail are kept; the rail's end seen again moves to where it shows now.
TEST(NoviceMemoryTest, WhatIsNotThereAnyMoreWhereItWasIsForgottenButTheTrainAndRailAreKept) {
  NoviceMemory memory;
  memory.Look(Look(1.0, {0, 0},
                   {Thing(SeenKind::IronRock, 5, {0, 2}), Thing(SeenKind::Locomotive, 6, {1, 2}),
                    Thing(SeenKind::Rail, 7, {1, 1}), Thing(SeenKind::PayCircle, 8, {-1, 2})}));
  memory.Look(Look(1.3, {0, 2}));
  EXPECT_EQ(memory.Nearest(SeenKind::IronRock), nullptr);
  EXPECT_EQ(memory.Nearest(SeenKind::PayCircle), nullptr);
  EXPECT_NE(memory.Nearest(SeenKind::Locomotive), nullptr);
  EXPECT_NE(memory.Nearest(SeenKind::Rail), nullptr);
  memory.Look(Look(1.6, {0, 0}, {Thing(SeenKind::PayCircle, 9, {0, 8})}));
  memory.Look(Look(1.9, {0, 0}, {Thing(SeenKind::PayCircle, 10, {0, 9})}));
  ASSERT_NE(memory.Nearest(SeenKind::PayCircle), nullptr);
  EXPECT_EQ(memory.OffsetTo(*memory.Nearest(SeenKind::PayCircle)), glm::vec2(0, 9)) << "one rail's end";
}

TEST(NoviceMemoryTest, ACounterThatDoesNotReadKeepsItsLastReading) {
  NoviceMemory memory;
  NoviceView first = Look(1.0, {0, 0});
  first.counters.iron = 12.0;
  first.counters.coins = 3.0;
  memory.Look(first);
  NoviceView second = Look(1.3, {0, 0});
  second.counters.coins = 9.0;  // the iron counter is covered by a number flying in
  memory.Look(second);
  EXPECT_EQ(memory.Counters().iron, 12.0);
  EXPECT_EQ(memory.Counters().coins, 9.0);
  EXPECT_FALSE(memory.Counters().gold);
}

}  // namespace
