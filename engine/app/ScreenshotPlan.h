#pragma once
// Which screenshot files are written after which frame. Frames count from 1 (the frame number
// after World::Step). A shot without a frame is of the run's last frame: the --frames limit,
// the end of a --seconds run, or, with no limit, the last frame any shot names (kDefaultFrame
// when none names one). Without a limit the run stops after that frame.
#include <string>
#include <vector>

#include "engine/app/AppOptions.h"

namespace engine {

class ScreenshotPlan {
 public:
  static constexpr long kDefaultFrame = 60;  // one second at 60 fps: blends done, particles out

  ScreenshotPlan() = default;
  ScreenshotPlan(const std::vector<AppOptions::Shot>& shots, long frameLimit, bool timeLimited);

  // Files due after `frame`; `lastFrame` is true when the run ends with this frame.
  std::vector<std::string> Due(long frame, bool lastFrame) const;
  // The frame after which the run ends for the plan's sake; -1 when a limit decides.
  long StopFrame() const { return stopFrame_; }
  // Shots that can never be taken (named frame past the --frames limit), as messages.
  const std::vector<std::string>& Problems() const { return problems_; }
  bool Empty() const { return shots_.empty(); }
  // Why `file` cannot be written (its folder is missing or not a folder, it is a folder, the
  // folder is read-only), or empty when it can be tried.
  static std::string WhyUnwritable(const std::string& file);
  // One message per planned shot that cannot be written, checked before the run starts.
  std::vector<std::string> Unwritable() const;

 private:
  struct Shot {
    std::string file;
    long frame;  // -1: the last frame
  };
  std::vector<Shot> shots_;
  long stopFrame_ = -1;
  std::vector<std::string> problems_;
};

}  // namespace engine
