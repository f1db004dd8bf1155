/*
 * Derives the paths of the analytics files from the save's path by swapping its extension.
 */
#include "engine/analytics/AnalyticsFiles.h"

#include <filesystem>

namespace engine {
namespace {

constexpr const char* kMemory = ":memory:";

std::string Beside(const std::string& savePath, const char* extension) {
  std::filesystem::path path(savePath);
  // Replaces the last extension only: "run.1.db" gives "run.1.analytics.db", and a name without
  // one gains it.
  path.replace_extension(extension);
  return path.string();
}

}  // namespace

std::string AnalyticsFiles::QueueBeside(const std::string& savePath) {
  return savePath == kMemory ? kMemory : Beside(savePath, ".analytics.db");
}

std::string AnalyticsFiles::LinesBeside(const std::string& savePath) {
  return savePath == kMemory ? std::string() : Beside(savePath, ".analytics.jsonl");
}

}  // namespace engine
