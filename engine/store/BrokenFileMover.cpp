/*
 * Renames a file to a free, time-stamped name next to it, then deals with the side files SQLite
 * keeps under the same name. The file should be closed by its user before MoveAside is called.
 */
#include "engine/store/BrokenFileMover.h"

#include <fmt/format.h>

#include <ctime>
#include <filesystem>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

std::string BrokenFileMover::AsideName(const std::string& path) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = path + ".broken-" + stamp;
  std::string name = base;
  std::error_code ec;
  // If both the base name and its "-1" form exist, the result ends in "-2". An error from exists
  // reads as false and ends the search.
  for (int n = 1; fs::exists(name, ec); ++n) name = fmt::format("{}-{}", base, n);
  return name;
}

bool BrokenFileMover::MoveAside(const std::string& path, std::string& movedTo, std::string& error) {
  const std::string target = AsideName(path);
  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec) {
    error = fmt::format("cannot move '{}' aside to '{}': {}", path, target, ec.message());
    return false;
  }
  // A log left beside a file that is gone would be replayed into the fresh store: it must go too.
  const std::string wal = path + "-wal";
  if (fs::exists(wal, ec)) {
    fs::rename(wal, target + "-wal", ec);
    // If the log cannot be renamed it is deleted. Should that fail too, the call returns false
    // although the main file has already moved.
    if (ec) fs::remove(wal, ec);
    if (ec) {
      error =
          fmt::format("moved '{}' aside to '{}' but cannot remove its log '{}': {}", path, target, wal, ec.message());
      return false;
    }
  }
  // The outcome is ignored, and a file that is not there is no error.
  fs::remove(path + "-shm", ec);
  movedTo = target;
  return true;
}

}  // namespace engine
