#pragma once
// Delivers analytics events as JSON lines appended to a file, one object per event:
//   {"install":"…","seq":3,"time":"2026-12-24T03:54:27.123Z","play":41.367,"kind":"design","name":"…","value":0.0}
//   {"install":"…","seq":4,"time":"…","play":52.1,"kind":"progression","name":"…","status":"Start","score":0}
// "play" is the installation's play time in seconds when the event was recorded (absent when unknown).
// Lines of one installation come in seq order, each once: before its first write the sink reads
// the file for the highest seq it already holds for that installation. A line cut short by a kill
// is ended before anything is appended, and skipped by readers.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/analytics/AnalyticsSink.h"

namespace engine {

class JsonLinesSink final : public AnalyticsSink {
 public:
  explicit JsonLinesSink(std::string path);
  ~JsonLinesSink() override;
  // Why path cannot take lines (its folder is missing, it is a folder, it cannot be written), or
  // empty when it can.
  static std::string WhyUnwritable(const std::string& path);

  bool Send(std::string_view install, std::span<const QueuedEvent> events, std::string& error) override;
  const std::string& Path() const { return path_; }

  // One event as its line, without the newline.
  static std::string Line(std::string_view install, const QueuedEvent& event);

 private:
  bool OpenForAppend(std::string& error);
  std::int64_t LastSeqInFile(std::string_view install) const;

  std::string path_;
  std::FILE* file_ = nullptr;
  std::string install_;  // whose last seq is known
  std::int64_t lastSeq_ = 0;
};

}  // namespace engine
