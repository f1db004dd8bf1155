#pragma once
// Where the analytics files live by default: beside the save, named after it. For the save
// "/data/save.db": the queue "/data/save.analytics.db" and the delivered lines
// "/data/save.analytics.jsonl". A save in memory has neither (":memory:" and empty).
#include <string>

namespace engine {

struct AnalyticsFiles {
  static std::string QueueBeside(const std::string& savePath);
  static std::string LinesBeside(const std::string& savePath);
};

}  // namespace engine
