#pragma once
// Where the train may stand on the second zone's rail after a ride of the bot's.
#include <gtest/gtest.h>

#include <cmath>

namespace e2e {

// Zone02's rail: 4 units a segment; a ride stops half a segment short of the rail built then (at
// 14 with the 4 segments a zone starts with; further once the bot has paid more and ridden on).
inline float StopInZone02(int frontier02) { return 4.0f * (static_cast<float>(frontier02) - 0.5f); }

inline ::testing::AssertionResult AtAStopInZone02(float position, int frontier02) {
  for (int built = 4; built <= frontier02; ++built)
    if (std::abs(position - StopInZone02(built)) < 0.5f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "Zone02 position " << position << " is no stop of a rail built to segment "
                                       << frontier02;
}

}  // namespace e2e
