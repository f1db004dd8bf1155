/*
 * Holds the project-wide layer names, tags and ignored layer pairs, shared through Current. Load
 * reads them from JSON in that order, because the pairs are resolved against the layer names just
 * read. A bad entry is reported and skipped while the rest is still applied; LayerIndex and HasTag
 * then answer lookups.
 */
#include "engine/data/ProjectSettings.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/data/JsonFile.h"

namespace engine {

ProjectSettings::ProjectSettings() {
  layers_[0] = "Default";
  tags_ = {"Untagged"};
}

ProjectSettings& ProjectSettings::Current() {
  static ProjectSettings settings;
  return settings;
}

bool ProjectSettings::Load(const std::string& path, std::vector<std::string>& errors) {
  nlohmann::json j;
  // The list may already hold errors from elsewhere, so success is judged by whether it grew.
  const std::size_t before = errors.size();
  if (!ReadJsonFile(path, "project.json", j, errors)) return false;
  auto fail = [&](const std::string& what) { errors.push_back("project.json: " + what); };
  // Must come before the value() calls below, which throw on anything but an object.
  if (!j.is_object()) {
    fail("expected an object");
    return false;
  }
  for (auto& [key, value] : j.items())
    if (key != "layers" && key != "tags" && key != "ignoreCollisions") fail(fmt::format("unknown field '{}'", key));
  const auto& layers = j.value("layers", nlohmann::json::array());
  if (!layers.is_array() || layers.size() > 32)
    fail("layers: expected a list of at most 32 names");
  else
    for (std::size_t i = 0; i < layers.size(); ++i) {
      if (!layers[i].is_string())
        fail(fmt::format("layers[{}]: expected a name", i));
      else
        layers_[i] = layers[i].get<std::string>();
    }
  const auto& tags = j.value("tags", nlohmann::json::array());
  // "Untagged" is put back first on each load, and the HasTag check drops repeats, so listing it
  // in the file adds no second copy.
  tags_ = {"Untagged"};
  if (!tags.is_array())
    fail("tags: expected a list of names");
  else
    for (std::size_t i = 0; i < tags.size(); ++i) {
      if (!tags[i].is_string())
        fail(fmt::format("tags[{}]: expected a name", i));
      else if (!HasTag(tags[i].get<std::string>()))
        tags_.push_back(tags[i].get<std::string>());
    }
  const auto& pairs = j.value("ignoreCollisions", nlohmann::json::array());
  ignored_.clear();
  for (std::size_t i = 0; pairs.is_array() && i < pairs.size(); ++i) {
    const auto& p = pairs[i];
    if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string()) {
      fail(fmt::format("ignoreCollisions[{}]: expected a pair of layer names", i));
      continue;
    }
    const int a = LayerIndex(p[0].get<std::string>()), b = LayerIndex(p[1].get<std::string>());
    if (a < 0 || b < 0)
      fail(fmt::format("ignoreCollisions[{}]: unknown layer", i));
    else
      ignored_.emplace_back(a, b);
  }
  return errors.size() == before;
}

int ProjectSettings::LayerIndex(std::string_view name) const {
  // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i)
    if (layers_[i] == name) return i;
  return -1;
}

bool ProjectSettings::HasTag(std::string_view tag) const {
  return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

}  // namespace engine
