#pragma once
// What tells a changed file without reading it: its size and modification time, as text. The hot
// reload, the record of checked content and the UI's bake all take a file for unchanged while its
// stamp is.
#include <string>

namespace engine {

class FileStamp {
 public:
  // "name|size|time" for the file, the name relative to `root` when given; empty when the file
  // cannot be stated.
  static std::string Of(const std::string& file, const std::string& root = {});
  // The stamps of every file under the folder, sorted by name, one a line; empty when the folder
  // cannot be read.
  static std::string Tree(const std::string& root);
};

}  // namespace engine
