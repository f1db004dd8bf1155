#include "engine/app/ContentWatcher.h"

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

// A file that goes away mid-walk (an editor saving by rename) is skipped; the next look sees it.
std::map<std::string, ContentWatcher::Stamp> ContentWatcher::Look() const {
  namespace fs = std::filesystem;
  std::map<std::string, Stamp> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e;
    if (!it->is_regular_file(e)) continue;
    const auto time = it->last_write_time(e);
    const auto size = e ? 0 : it->file_size(e);
    if (!e) files[it->path().string()] = {time, size};
  }
  return files;
}

}  // namespace engine
