/*
 * Reads a file in chunks and sorts failures into two kinds: no such file, which only the caller
 * hears of, and unreadable, which is also listed and announced through an event.
 */
#include "engine/data/ContentFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {
namespace {

std::vector<std::string>& Failures() {
  static std::vector<std::string> failures;
  return failures;
}

}  // namespace

bool ContentFile::Read(const std::string& path, std::string& bytes, std::string& reason, std::size_t limit) {
  bytes.clear();
  auto fail = [&](int err) {
    reason = std::strerror(err);
    if (IsReadFailure(err)) ReportReadFailure(path, reason);
    return false;
  };
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return fail(errno);
  // Cleared so that a failed read cannot report a code left by an earlier call.
  errno = 0;
  std::array<char, 64 * 1024> chunk;
  while (bytes.size() < limit) {
    // The last request shrinks to fit the limit: for 100000 bytes, 65536 and then 34464.
    const std::size_t n = std::fread(chunk.data(), 1, std::min(chunk.size(), limit - bytes.size()), file.get());
    if (n == 0) break;
    bytes.append(chunk.data(), n);
  }
  // fread gives 0 both at the end and on an error; only ferror tells them apart.
  if (std::ferror(file.get())) return fail(errno != 0 ? errno : EIO);
  return true;
}

bool ContentFile::IsReadFailure(int error) {
  return error != ENOENT && error != ENOTDIR && error != EISDIR && error != ENAMETOOLONG && error != ELOOP;
}

void ContentFile::ReportReadFailure(const std::string& file, const std::string& reason) {
  Failures().push_back(fmt::format("{}: {}", file, reason));
  OnReadFailure().Raise(Failures().back());
}

const std::vector<std::string>& ContentFile::ReadFailures() { return Failures(); }

void ContentFile::ClearReadFailures() { Failures().clear(); }

Event<const std::string&>& ContentFile::OnReadFailure() {
  static Event<const std::string&> event;
  return event;
}

}  // namespace engine
