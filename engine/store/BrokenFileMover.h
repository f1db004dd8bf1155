#pragma once
// Moves a file that is not a usable store out of the way, keeping it for inspection or rescue:
// "<path>" becomes "<path>.broken-YYYYMMDD-HHMMSS" (local time), with "-N" added should that
// name be taken. A write-ahead log beside it moves along (same new name plus "-wal"), so the pair
// still opens together; the shared-memory index is only a cache and is removed.
#include <string>

namespace engine {

class BrokenFileMover {
 public:
  // True with movedTo set, or false with error naming both paths and the OS reason.
  static bool MoveAside(const std::string& path, std::string& movedTo, std::string& error);

  static std::string AsideName(const std::string& path);
};

}  // namespace engine
