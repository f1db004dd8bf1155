/*
 * Works out at construction which shots can be taken and, when no limit ends the run, after which
 * frame it stops; Due then only compares frame numbers.
 */
#include "engine/app/ScreenshotPlan.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

ScreenshotPlan::ScreenshotPlan(const std::vector<AppOptions::Shot>& shots, long frameLimit, bool timeLimited) {
  long latest = -1;
  for (const AppOptions::Shot& s : shots) {
    // Frame 0 would be before anything is drawn: the first frame is the earliest picture.
    const long frame = s.frame < 0 ? -1 : std::max(1L, s.frame);
    if (frameLimit >= 0 && frame > frameLimit) {
      problems_.push_back(fmt::format("screenshot '{}' at frame {} is after the last frame ({}); it is not taken",
                                      s.file, frame, frameLimit));
      continue;
    }
    latest = std::max(latest, frame);
    shots_.push_back({s.file, frame});
  }
  // With a limit, shots without a frame keep -1 and wait for lastFrame in Due.
  if (shots_.empty() || frameLimit >= 0 || timeLimited) return;
  // Shots at 30, at 90 and without a frame stop the run at 90, where the last one is taken too.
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

}  // namespace engine
