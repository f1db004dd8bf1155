/*
 * Checks the mapping between key codes and names in both directions: codes go to a unique name and
 * back, and the lookup by name ignores case but otherwise wants an exact match.
 */
#include "engine/input/KeyCode.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace engine {
namespace {

TEST(KeyCode, EveryKeyHasAUniqueNameThatFindsItAgain) {
  std::set<std::string> seen;
  // Walks the codes by value, so they must run from 0 to kKeyCount - 1 without gaps.
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    const auto key = static_cast<KeyCode>(i);
    const std::string name(KeyName(key));
    ASSERT_FALSE(name.empty()) << "key " << i;
    EXPECT_TRUE(seen.insert(name).second) << "duplicate name " << name;
    EXPECT_EQ(KeyFromName(name), key) << name;
  }
}

TEST(KeyCode, NamesFollowTheKeysTheyLabel) {
  EXPECT_EQ(KeyName(KeyCode::A), "A");
  EXPECT_EQ(KeyName(KeyCode::Num0), "0");
  EXPECT_EQ(KeyName(KeyCode::F12), "F12");
  EXPECT_EQ(KeyName(KeyCode::Backquote), "Backquote");
  EXPECT_EQ(KeyFromName("space"), KeyCode::Space);
  EXPECT_EQ(KeyFromName("w"), KeyCode::W);
  EXPECT_EQ(KeyFromName("LEFTSHIFT"), KeyCode::LeftShift);
}

TEST(KeyCode, UnknownNamesAreRejected) {
  // "Num0" is the enumerator's spelling while the key's name is "0", and the entries with a space
  // show that input is not trimmed.
  for (const char* name : {"", "F13", "Spacebar", "A ", " A", "Num0", "Shift", "AA"}) {
    EXPECT_FALSE(KeyFromName(name).has_value()) << '"' << name << '"';
  }
}

}  // namespace
}  // namespace engine
