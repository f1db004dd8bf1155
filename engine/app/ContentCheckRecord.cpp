/*
 * Builds the record's file name once, from stamps of the program, start scene and content; Passed
 * looks for that file and MarkPassed creates it.
 */
#include "engine/app/ContentCheckRecord.h"

#include <SDL.h>
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>
#include <system_error>

#include "engine/data/FileStamp.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

std::string DefaultRecordDir() {
  char* base = SDL_GetBasePath();
  // SDL allocates the path, so it is copied into dir before SDL_free.
  if (!base) return {};
  std::string dir = (fs::path(base) / ContentCheckRecord::kFolder).string();
  SDL_free(base);
  return dir;
}

}  // namespace

ContentCheckRecord::ContentCheckRecord(const std::string& contentDir, const std::string& startScene,
                                       std::string recordDir) {
  if (recordDir.empty()) recordDir = DefaultRecordDir();
  const std::string program = FileStamp::Of("/proc/self/exe", "/proc/self");
  const std::string content = FileStamp::Tree(contentDir);
  // Without all three parts file_ stays empty: Passed then answers false and MarkPassed does
  // nothing.
  if (recordDir.empty() || program.empty() || content.empty()) return;
  const std::string version = program + "scene " + startScene + "\n" + content;
  file_ = (fs::path(recordDir) / fmt::format("{:016x}", std::hash<std::string_view>{}(version))).string();
}

bool ContentCheckRecord::Passed() const {
  // The error_code overload makes a failed look count as not passed instead of throwing.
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
