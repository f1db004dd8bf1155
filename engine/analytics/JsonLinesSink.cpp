/*
 * Appends analytics events to a file as JSON lines, skipping those the file already holds. Send
 * opens the file on first use, reads back the highest seq stored for the installation, and writes
 * the events above it. The handle, the installation and that seq persist between calls, so the
 * file is read again only when the installation changes or a write has failed.
 */
#include "engine/analytics/JsonLinesSink.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// The remainder supplies the milliseconds: 1500 gives second 1 and remainder 500, so
// 1970-01-01T00:00:01.500Z.
std::string IsoTime(std::int64_t unixMillis) {
  const std::time_t seconds = static_cast<std::time_t>(unixMillis / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &utc);
  return fmt::format("{}.{:03}Z", stamp, unixMillis % 1000);
}

// Whether the file's last byte is a newline (or the file is empty or missing).
bool EndsWithNewline(const std::string& path) {
  // Opened at the end, so tellg gives the size, and 0 means empty.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in || in.tellg() <= 0) return true;
  in.seekg(-1, std::ios::end);
  return in.get() == '\n';
}

}  // namespace

JsonLinesSink::JsonLinesSink(std::string path) : path_(std::move(path)) {}

JsonLinesSink::~JsonLinesSink() {
  if (file_) std::fclose(file_);
}

std::string JsonLinesSink::WhyUnwritable(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Made absolute first, since a bare file name has an empty parent path.
  const fs::path folder = fs::absolute(fs::path(path), ec).parent_path();
  if (!fs::is_directory(folder, ec)) return fmt::format("folder '{}' does not exist", folder.string());
  if (fs::is_directory(path, ec)) return fmt::format("'{}' is a folder", path);
  // Append mode keeps existing content but creates a missing file, so a successful probe can leave
  // an empty one.
  std::FILE* probe = std::fopen(path.c_str(), "a");
  if (!probe) return fmt::format("'{}' cannot be written: {}", path, std::strerror(errno));
  std::fclose(probe);
  return {};
}

std::string JsonLinesSink::Line(std::string_view install, const QueuedEvent& q) {
  const AnalyticsEvent& e = q.event;
  nlohmann::ordered_json line{{"install", install}, {"seq", q.seq}, {"time", IsoTime(e.unixMillis)}};
  // Seconds of play to the millisecond; an event recorded without a play clock has none.
  if (e.play >= 0.0) line["play"] = std::round(e.play * 1000.0) / 1000.0;
  line["kind"] = KindName(e.kind);
  line["name"] = e.name;
  if (e.kind == AnalyticsKind::Design) {
    line["value"] = e.value;
  } else {
    line["status"] = StatusName(e.status);
    line["score"] = e.score;
  }
  // Names are the game's texts; a byte that is not UTF-8 is replaced rather than failing the line.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::int64_t JsonLinesSink::LastSeqInFile(std::string_view install) const {
  std::ifstream in(path_);
  std::string text;
  std::int64_t last = 0;
  while (std::getline(in, text)) {
    // With exceptions off, a broken line parses to a discarded value, which is no object and is
    // skipped below.
    const auto line = nlohmann::json::parse(text, nullptr, false);
    if (!line.is_object() || line.value("install", "") != install) continue;
    const auto seq = line.find("seq");
    if (seq != line.end() && seq->is_number_integer()) last = std::max(last, seq->get<std::int64_t>());
  }
  return last;
}

bool JsonLinesSink::OpenForAppend(std::string& error) {
  if (file_) return true;
  const bool ended = EndsWithNewline(path_);
  file_ = std::fopen(path_.c_str(), "a");
  if (!file_) {
    error = fmt::format("cannot open '{}' for appending: {}", path_, std::strerror(errno));
    return false;
  }
  if (!ended) std::fputc('\n', file_);
  return true;
}

bool JsonLinesSink::Send(std::string_view install, std::span<const QueuedEvent> events, std::string& error) {
  if (!OpenForAppend(error)) return false;
  if (install_ != install) {
    // The read below uses a separate stream, which cannot see lines still in this buffer.
    std::fflush(file_);
    lastSeq_ = LastSeqInFile(install);
    install_ = std::string(install);
  }
  for (const QueuedEvent& q : events) {
    // Events must come in ascending seq: with lastSeq_ 7, a batch of 6, 7, 8 writes only 8.
    if (q.seq <= lastSeq_) continue;
    const std::string line = Line(install, q);
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    lastSeq_ = q.seq;
  }
  // The writes above go unchecked because ferror remembers their failure until cleared.
  if (std::fflush(file_) != 0 || std::ferror(file_)) {
    error = fmt::format("cannot write to '{}': {}", path_, std::strerror(errno));
    // Left set, the error flag would fail every later Send.
    std::clearerr(file_);
    install_.clear();  // what reached the file is read again before the retry
    return false;
  }
  return true;
}

}  // namespace engine
