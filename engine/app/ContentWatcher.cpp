#include "engine/app/ContentWatcher.h"

#include <limits>
#include <system_error>

namespace engine {

ContentWatcher::ContentWatcher(std::string folder) : folder_(std::move(folder)), files_(Look()) {}

bool ContentWatcher::Poll(double seconds) {
  if (seconds - lastLook_ < kInterval) return false;
  lastLook_ = seconds;
  std::map<std::string, Stamp> now = Look();
  if (now == files_) return false;
  files_ = std::move(now);
  return true;
}

// Only calls that report errors instead of throwing: the folder may change under the walk. A file
// that goes away mid-walk (an editor saving by rename, a tool making and removing files) is kept
// with a stamp no file has, and a walk cut short by a folder that went away keeps a mark of its own
// (the empty name): either way the next look differs from this one, whatever it finds, so content
// that changed while it was looked at is looked at again once it holds still.
std::map<std::string, ContentWatcher::Stamp> ContentWatcher::Look() const {
  namespace fs = std::filesystem;
  const Stamp vanished{fs::file_time_type::min(), std::numeric_limits<std::uintmax_t>::max()};
  std::map<std::string, Stamp> files;
  std::error_code ec;
  fs::recursive_directory_iterator it(folder_, ec), end;
  if (ec) return files;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code e;
    if (!it->is_regular_file(e) && !e) continue;
    const auto time = it->last_write_time(e);
    const auto size = e ? 0 : it->file_size(e);
    files[it->path().string()] = e ? vanished : Stamp{time, size};
  }
  if (ec) files[std::string()] = vanished;
  return files;
}

}  // namespace engine
