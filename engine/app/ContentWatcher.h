#pragma once
// Notices changed content while the game runs: every file under the content folder (tables,
// templates, scenes, layout pictures, sprites) by its modification time and size. A look costs a
// walk of the folder, so Poll looks at most once per interval of the clock it is given.
#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace engine {

class ContentWatcher {
 public:
  static constexpr double kInterval = 1.0;  // seconds between two looks

  explicit ContentWatcher(std::string folder);

  // True when a look is due at `seconds` (a clock that only goes forward) and finds a file added,
  // removed or changed since the last look.
  bool Poll(double seconds);

 private:
  using Stamp = std::pair<std::filesystem::file_time_type, std::uintmax_t>;
  std::map<std::string, Stamp> Look() const;

  std::string folder_;
  std::map<std::string, Stamp> files_;
  double lastLook_ = 0.0;
};

}  // namespace engine
