/*
 * Reads the sprite list in two steps: Read fetches the text and Parse turns it into items, so text
 * already in memory can go straight to Parse. The helpers check one entry at a time, either a
 * plain path or an object. The first problem ends the parse with a message and no items, so
 * callers never get a partial list.
 */
#include "engine/ui/SpriteAtlasList.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/data/ContentFile.h"
#include "engine/data/JsonFile.h"

namespace engine {

namespace {

using nlohmann::json;

// Sprite images are read from inside the content folder only.
bool InsideContent(const std::string& file) {
  // An absolute path is refused because joining it to the content folder would discard the folder.
  // Only a whole ".." component counts: "ui/../x.png" is refused, "a..b.png" is not.
  const std::filesystem::path p(file);
  if (file.empty() || p.is_absolute()) return false;
  return std::none_of(p.begin(), p.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

// Reads an edge width; false for anything but a non-negative whole number.
bool ReadEdge(const json& value, int& out) {
  // The type test comes first because get throws on a non-number. 24.0 is refused as it parses as
  // a float, and the upper limit of 1048576 is tested before narrowing to int.
  if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 1 << 20) return false;
  out = value.get<int>();
  return true;
}

bool ReadBorder(const json& value, SpriteBorder& out) {
  if (!value.is_array()) {
    int all = 0;
    if (!ReadEdge(value, all)) return false;
    out = {all, all, all, all};
    return true;
  }
  // Edges are stored as they are read, so a bad third value leaves the first two in out; the
  // caller drops the item then.
  return value.size() == 4 && ReadEdge(value[0], out.left) && ReadEdge(value[1], out.top) &&
         ReadEdge(value[2], out.right) && ReadEdge(value[3], out.bottom);
}

// The object form of an entry; returns what went wrong, or nothing.
std::string ReadEntryObject(const json& entry, const std::string& where, SpriteAtlasListItem& item) {
  // Unknown keys are errors, so a misspelt "border" is reported instead of silently giving a
  // sprite without one.
  for (const auto& [key, value] : entry.items()) {
    if (key != "file" && key != "border")
      return where + "/" + key + ": unknown field (expected \"file\" or \"border\")";
  }
  auto file = entry.find("file");
  if (file == entry.end() || !file->is_string() || !InsideContent(file->get<std::string>())) {
    return where + "/file: expected the image's path inside the content folder";
  }
  item.file = file->get<std::string>();
  auto border = entry.find("border");
  // Without a "border" key the item keeps its default of four zero edges.
  if (border != entry.end() && !ReadBorder(*border, item.border)) {
    return where + "/border: expected a whole number of pixels or [left, top, right, bottom]";
  }
  return {};
}

}  // namespace

std::optional<std::vector<SpriteAtlasListItem>> SpriteAtlasList::Read(const std::string& path, std::string& error) {
  std::string text, reason;
  if (!ContentFile::Read(path, text, reason)) {
    error = path + ": cannot open the sprite list: " + reason;
    return std::nullopt;
  }
  return Parse(text, path, error);
}

std::optional<std::vector<SpriteAtlasListItem>> SpriteAtlasList::Parse(const std::string& text, const std::string& path,
                                                                       std::string& error) {
  json root;
  if (const auto bad = ParseJsonText(text, root)) {
    error = path + ": not valid JSON: " + DescribeJsonError(*bad);
    return std::nullopt;
  }
  if (!root.is_object()) {
    error = path + ": expected an object from sprite name to image file";
    return std::nullopt;
  }
  // An empty object is valid and gives an empty list, which is distinct from the nullopt of a
  // failure.
  std::vector<SpriteAtlasListItem> items;
  for (const auto& [name, entry] : root.items()) {
    std::string where = path + ": /" + name;
    SpriteAtlasListItem item{name, {}, {}};
    std::string problem;
    if (name.empty()) {
      problem = path + ": a sprite needs a name";
    } else if (entry.is_string() && InsideContent(entry.get<std::string>())) {
      item.file = entry.get<std::string>();
    } else if (entry.is_object()) {
      problem = ReadEntryObject(entry, where, item);
    } else {
      // A string that InsideContent refused, such as "../x.png", ends up here too.
      problem = where + ": expected the image's path inside the content folder or an object with \"file\"";
    }
    if (!problem.empty()) {
      error = problem;
      return std::nullopt;
    }
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace engine
