#pragma once
// What every fuzz target shares: a quiet log (the readers warn on almost every input, and
// printing each warning would cost more than the reading) and files of this process's own under
// the temporary folder, for readers that take a path rather than bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace fuzz {

inline void QuietLog() { engine::Log::SetStderrLevel(engine::LogLevel::None); }

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process's own, made on first use; parallel jobs never share one. It is in
// memory where the system has such a folder: SQLite syncs every commit, which on a disk would
// make the file readers a hundred times slower to fuzz.
inline const std::filesystem::path& WorkDir() {
  static const std::filesystem::path dir = [] {
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    auto path = base / ("orvane-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(WorkDir(), ignored);
    });
    return path;
  }();
  return dir;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Removes everything in WorkDir (files a reader moved aside, logs of SQLite) so runs start alike.
inline void ClearWorkDir() {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(WorkDir(), ignored))
    std::filesystem::remove_all(entry.path(), ignored);
}

}  // namespace fuzz
