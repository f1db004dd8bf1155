// An owned event: anyone subscribes, only the owner raises or clears, and a raise follows Event's
// snapshot rule.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Signal.h"

using engine::Connection;
using engine::Event;
using engine::Signal;

namespace {

// Whether code outside the owner may raise or clear: asked at namespace scope, where no class is a
// friend, so it holds for every class but the owner.
template <class Source, class... Args>
concept RaisableFromOutside = requires(Source& source, Args... args) {
  source.Raise(args...);
};
template <class Source>
concept ClearableFromOutside = requires(Source& source) {
  source.Clear();
};

class Door;
using Opened = Signal<Door, const std::string&>;  // declared while its owner is incomplete

class Door {
 public:
  static inline Opened OnOpened;
  void Open(const std::string& by) { OnOpened.Raise(by); }
  void Reset() { OnOpened.Clear(); }
  // A raise from a lambda inside the owner is the owner's raise.
  void OpenLater(std::vector<std::function<void()>>& queue) {
    queue.push_back([] { OnOpened.Raise("later"); });
  }
};

static_assert(RaisableFromOutside<Event<int>, int>, "the check sees a public raise");
static_assert(ClearableFromOutside<Event<int>>);
static_assert(!RaisableFromOutside<Opened, std::string>, "only the owner raises a signal");
static_assert(!ClearableFromOutside<Opened>, "only the owner clears a signal");
static_assert(engine::Subscribable<Opened> && engine::Subscribable<Event<int>>);

struct SignalTest : ::testing::Test {
  void TearDown() override { Door{}.Reset(); }
};

TEST_F(SignalTest, TheOwnerRaisesToEveryoneSubscribedAndClears) {
  std::vector<std::string> heard;
  Connection a = Door::OnOpened.Add([&](const std::string& by) { heard.push_back("a:" + by); });
  Door::OnOpened.Add([&](const std::string& by) { heard.push_back("b:" + by); });
  Door door;
  door.Open("key");
  std::vector<std::function<void()>> queue;
  door.OpenLater(queue);
  a.Disconnect();
  queue.front()();
  EXPECT_EQ(heard, (std::vector<std::string>{"a:key", "b:key", "b:later"}));
  door.Reset();
  EXPECT_EQ(Door::OnOpened.Count(), 0u);
}

TEST_F(SignalTest, ARaiseWalksTheListAsItWasWhenTheRaiseBegan) {
  std::vector<std::string> heard;
  Connection second;
  Door::OnOpened.Add([&](const std::string& by) {
    heard.push_back("first:" + by);
    second.Disconnect();                                                              // still called this time
    Door::OnOpened.Add([&](const std::string& w) { heard.push_back("late:" + w); });  // not called this time
  });
  second = Door::OnOpened.Add([&](const std::string& by) { heard.push_back("second:" + by); });
  Door door;
  door.Open("1");
  EXPECT_EQ(heard, (std::vector<std::string>{"first:1", "second:1"}));
  EXPECT_EQ(Door::OnOpened.Count(), 2u);  // first and late
}

}  // namespace
