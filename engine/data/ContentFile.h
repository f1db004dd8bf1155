#pragma once
// Reads content files whole, and keeps the list of those that exist but could not be read.
//
// A missing content file is a fault of the content: the check before a run reports it, and a
// reader that meets one later says so and does without it. A file that is there but cannot be
// read (out of file descriptors, an I/O error, no permission) is not: the game cannot know what it
// holds, and going on without it (a terrain with no blocks, a silent sound) would play, and save, a
// game that is not the player's. Such failures are kept here and announced, so the application can
// stop the run at once, before the save takes anything more. Main thread only.
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class ContentFile {
 public:
  // The whole file into bytes. On failure `reason` is the system's ("Too many open files"), for the
  // caller's message; a file that exists but could not be read is also kept as a read failure.
  // `limit` bytes at most (a reader that wants a file's header only).
  static bool Read(const std::string& path, std::string& bytes, std::string& reason,
                   std::size_t limit = std::string::npos);

  // Whether the errno of a failed open or read means the file could not be read, rather than that
  // there is no file (a missing file or folder, a folder in its place, a path too long).
  static bool IsReadFailure(int error);
  // Keeps "<file>: <reason>" and raises OnReadFailure with it.
  static void ReportReadFailure(const std::string& file, const std::string& reason);
  static const std::vector<std::string>& ReadFailures();
  static void ClearReadFailures();
  static Event<const std::string&>& OnReadFailure();
};

}  // namespace engine
