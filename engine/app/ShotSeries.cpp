/*
 * Names a picture file each time game time reaches a mark, numbering by pictures taken rather than
 * marks passed.
 */
#include "engine/app/ShotSeries.h"

#include <fmt/format.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <system_error>

namespace engine {

ShotSeries::ShotSeries(double everySeconds, std::string folder)
    : every_(everySeconds), folder_(std::move(folder)), next_(everySeconds) {}

std::string ShotSeries::Prepare() const {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (folder_.empty()) return "no folder given";
  if (fs::exists(folder_, ec) && !fs::is_directory(folder_, ec)) return fmt::format("'{}' is not a folder", folder_);
  // create_directories also returns false for a folder that already exists, so existence is tested
  // first.
  if (!fs::exists(folder_, ec) && !fs::create_directories(folder_, ec))
    return fmt::format("folder '{}' cannot be made: {}", folder_, ec.message());
  if (::access(folder_.c_str(), W_OK) != 0) return fmt::format("folder '{}' cannot be written", folder_);
  return {};
}

std::string ShotSeries::Due(double time) {
  // The slack keeps a mark that the summed frame deltas reach only to rounding from slipping a frame.
  constexpr double kSlack = 1e-6;
  if (!Active() || time + kSlack < next_) return {};
  // With a pace of 2 and a time of 7, floor gives 3 and the next mark is 8. Working from the time,
  // not adding to next_, skips the marks passed.
  next_ = (std::floor((time + kSlack) / every_) + 1.0) * every_;
  ++count_;
  return (std::filesystem::path(folder_) / fmt::format("shot-{:04}.png", count_)).string();
}

}  // namespace engine
