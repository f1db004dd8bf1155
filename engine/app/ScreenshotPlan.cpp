/*
 * Settles at construction which frame each screenshot belongs to, then answers frame by frame
 * which files are due. Without a limit, shots that name no frame are pinned to the stop frame;
 * under a frame or time limit they keep -1, and Due matches them when told the frame is the last.
 * WhyUnwritable inspects a path without creating anything.
 */
#include "engine/app/ScreenshotPlan.h"

#include <fmt/format.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace engine {

ScreenshotPlan::ScreenshotPlan(const std::vector<AppOptions::Shot>& shots, long frameLimit, bool timeLimited) {
  long latest = -1;
  for (const AppOptions::Shot& s : shots) {
    // Frame 0 would be before anything is drawn: the first frame is the earliest picture.
    const long frame = s.frame < 0 ? -1 : std::max(1L, s.frame);
    // With a limit of 100, a shot at frame 120 is reported and dropped; an unnamed frame, being
    // -1, never trips this.
    if (frameLimit >= 0 && frame > frameLimit) {
      problems_.push_back(fmt::format("screenshot '{}' at frame {} is after the last frame ({}); it is not taken",
                                      s.file, frame, frameLimit));
      continue;
    }
    latest = std::max(latest, frame);
    shots_.push_back({s.file, frame});
  }
  if (shots_.empty() || frameLimit >= 0 || timeLimited) return;
  // Shots at 30 and 90 plus an unnamed one stop the run at 90, and the unnamed one becomes 90 too.
  stopFrame_ = latest > 0 ? latest : kDefaultFrame;
  for (Shot& s : shots_)
    if (s.frame < 0) s.frame = stopFrame_;
}

std::vector<std::string> ScreenshotPlan::Due(long frame, bool lastFrame) const {
  std::vector<std::string> files;
  for (const Shot& s : shots_)
    if (s.frame == frame || (s.frame < 0 && lastFrame)) files.push_back(s.file);
  return files;
}

std::string ScreenshotPlan::WhyUnwritable(const std::string& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Made absolute so that a bare file name gets the working directory as its parent, not an empty
  // path.
  const fs::path path = fs::absolute(fs::path(file), ec);
  if (ec || file.empty()) return fmt::format("'{}' is not a usable file name", file);
  if (fs::is_directory(path, ec)) return fmt::format("'{}' is a folder", file);
  const fs::path folder = path.parent_path();
  if (!fs::exists(folder, ec)) return fmt::format("folder '{}' does not exist", folder.string());
  if (!fs::is_directory(folder, ec)) return fmt::format("'{}' is not a folder", folder.string());
  if (::access(folder.c_str(), W_OK) != 0) return fmt::format("folder '{}' cannot be written", folder.string());
  return {};
}

std::vector<std::string> ScreenshotPlan::Unwritable() const {
  std::vector<std::string> messages;
  for (const Shot& s : shots_)
    if (std::string why = WhyUnwritable(s.file); !why.empty())
      messages.push_back(fmt::format("--screenshot {}: {}", s.file, why));
  return messages;
}

}  // namespace engine
