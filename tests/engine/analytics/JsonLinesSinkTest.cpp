#include "engine/analytics/JsonLinesSink.h"

#include <gtest/gtest.h>

#include "engine/analytics/AnalyticsTestSupport.h"

namespace {

using engine::AnalyticsEvent;
using engine::JsonLinesSink;
using engine::QueuedEvent;

QueuedEvent Event(std::int64_t seq, const char* name) { return {seq, AnalyticsEvent::Design(name)}; }

// A delivery repeated after a kill (delivered, its removal from the queue lost) adds nothing; a
// line cut short is ended first, and another installation's seq numbers are its own.
TEST(JsonLinesSinkTest, RepeatedSeqsAreSkippedPerInstallationAndACutLineIsEnded) {
  analytics_test::TempDir dir;
  const std::string path = dir.File("events.jsonl");
  std::string error;
  {
    JsonLinesSink sink(path);
    const QueuedEvent first[] = {Event(1, "a"), Event(2, "b")};
    ASSERT_TRUE(sink.Send("one", first, error)) << error;
  }
  { std::ofstream(path, std::ios::app) << "{\"install\":\"one\",\"se"; }
  JsonLinesSink sink(path);
  const QueuedEvent again[] = {Event(2, "b"), Event(3, "c")};
  ASSERT_TRUE(sink.Send("one", again, error)) << error;
  const QueuedEvent other[] = {Event(1, "x")};
  ASSERT_TRUE(sink.Send("two", other, error)) << error;
  const auto lines = analytics_test::Lines(path);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_NE(lines[2].find("\"se"), std::string::npos);  // the cut line, kept on its own
  EXPECT_NE(lines[3].find("\"name\":\"c\""), std::string::npos);
  EXPECT_NE(lines[4].find("\"install\":\"two\""), std::string::npos);
}

// The play time goes out to the millisecond, after the wall time; an event that does not know it
// has no "play" at all (a reader tells "not known" from "at the start").
TEST(JsonLinesSinkTest, APlayTimeKnownIsWrittenToTheMillisecondAndAnUnknownOneNotAtAll) {
  QueuedEvent known = Event(1, "a");
  known.event.play = 41.36749;
  QueuedEvent zero = Event(2, "b");
  zero.event.play = 0.0;
  const std::string line = JsonLinesSink::Line("one", known);
  EXPECT_NE(line.find("\"play\":41.367,\"kind\""), std::string::npos) << line;
  EXPECT_NE(JsonLinesSink::Line("one", zero).find("\"play\":0.0"), std::string::npos);
  EXPECT_EQ(JsonLinesSink::Line("one", Event(3, "c")).find("play"), std::string::npos);
}

TEST(JsonLinesSinkTest, UnwritablePlacesAreNamed) {
  analytics_test::TempDir dir;
  EXPECT_EQ(JsonLinesSink::WhyUnwritable(dir.File("ok.jsonl")), "");
  EXPECT_NE(JsonLinesSink::WhyUnwritable(dir.File("missing/x.jsonl")).find("does not exist"), std::string::npos);
  EXPECT_NE(JsonLinesSink::WhyUnwritable(dir.File("")).find("is a folder"), std::string::npos);
}

}  // namespace
