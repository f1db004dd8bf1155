/*
 * Builds text stamps from file size and modification time, so two stamps can be compared without
 * reading content. Tree walks a folder and calls Of for each regular file, with names relative to
 * the folder, then joins the results.
 */
#include "engine/data/FileStamp.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

std::string FileStamp::Of(const std::string& file, const std::string& root) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec) return {};
  const auto time = fs::last_write_time(file, ec).time_since_epoch().count();
  if (ec) return {};
  const std::string name = root.empty() ? file : fs::path(file).lexically_relative(root).generic_string();
  return fmt::format("{}|{}|{}\n", name, size, time);
}

std::string FileStamp::Tree(const std::string& root) {
  std::vector<std::string> stamps;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e;
    if (!it->is_regular_file(e)) continue;
    std::string stamp = Of(it->path().string(), root);
    // One file that cannot be stated voids the whole result, so a partial stamp never passes for a
    // full one.
    if (stamp.empty()) return {};
    stamps.push_back(std::move(stamp));
  }
  if (ec) return {};
  // Directory iteration has no fixed order; sorting makes an unchanged folder give the same text
  // each time.
  std::sort(stamps.begin(), stamps.end());
  std::string all;
  for (const std::string& s : stamps) all += s;
  return all;
}

}  // namespace engine
