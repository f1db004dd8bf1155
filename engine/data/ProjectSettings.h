#pragma once
// content/project.json: the 32 layer names, the tags and which layer pairs collide.
//   {"layers": ["Default", "Player", ...], "tags": ["Untagged", "Player"],
//    "ignoreCollisions": [["Player", "Ore"], ...]}
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class ProjectSettings {
 public:
  ProjectSettings();
  // Reads the file; every problem found is appended to errors.
  bool Load(const std::string& path, std::vector<std::string>& errors);

  int LayerIndex(std::string_view name) const;  // -1 when unknown
  const std::string& LayerName(int index) const { return layers_[index]; }
  bool HasTag(std::string_view tag) const;
  const std::vector<std::string>& Tags() const { return tags_; }
  const std::vector<std::pair<int, int>>& IgnoredLayerPairs() const { return ignored_; }

  static ProjectSettings& Current();

 private:
  std::array<std::string, 32> layers_;
  std::vector<std::string> tags_;
  std::vector<std::pair<int, int>> ignored_;
};

}  // namespace engine
