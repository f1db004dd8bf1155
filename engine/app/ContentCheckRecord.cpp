#include "engine/app/ContentCheckRecord.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine {
namespace {
namespace fs = std::filesystem;

// A file's place in the version: what the hot reload compares, as text.
std::string Stamp(const fs::path& file, const fs::path& root, std::error_code& ec) {
  const auto size = fs::file_size(file, ec);
  const auto time = fs::last_write_time(file, ec).time_since_epoch().count();
  return fmt::format("{}|{}|{}\n", file.lexically_relative(root).generic_string(), size, time);
}

// Sorted, so the walk's order does not matter. Empty when the folder cannot be read.
std::string ContentStamps(const fs::path& root) {
  std::vector<std::string> stamps;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e;
    if (it->is_regular_file(e)) stamps.push_back(Stamp(it->path(), root, e));
    if (e) return {};
  }
  if (ec) return {};
  std::sort(stamps.begin(), stamps.end());
  std::string all;
  for (const std::string& s : stamps) all += s;
  return all;
}

std::string DefaultRecordDir() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::string dir = (fs::path(base) / ContentCheckRecord::kFolder).string();
  SDL_free(base);
  return dir;
}

}  // namespace

ContentCheckRecord::ContentCheckRecord(const std::string& contentDir, const std::string& startScene,
                                       std::string recordDir) {
  if (recordDir.empty()) recordDir = DefaultRecordDir();
  std::error_code ec;
  const std::string program = Stamp("/proc/self/exe", "/proc/self", ec);
  const std::string content = ContentStamps(contentDir);
  if (recordDir.empty() || ec || content.empty()) return;
  const std::string version = program + "scene " + startScene + "\n" + content;
  file_ = (fs::path(recordDir) / fmt::format("{:016x}", std::hash<std::string_view>{}(version))).string();
}

bool ContentCheckRecord::Passed() const {
  std::error_code ec;
  return !file_.empty() && fs::is_regular_file(file_, ec);
}

void ContentCheckRecord::MarkPassed() const {
  if (file_.empty()) return;
  std::error_code ec;
  fs::create_directories(fs::path(file_).parent_path(), ec);
  std::ofstream(file_, std::ios::app);  // a folder that cannot be written keeps nothing
}

}  // namespace engine
