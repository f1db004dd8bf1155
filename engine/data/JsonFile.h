#pragma once
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// Lists and objects may nest this deep in any JSON the program reads (content, input scripts,
// sprite lists). Deeper text is refused while it is read, so neither the reader nor the code that
// walks the result recurses without bound.
inline constexpr int kMaxJsonDepth = 64;

// One step of a JSON path: a member's key, or a list's index.
using JsonPathStep = std::variant<std::string, std::size_t>;

struct JsonParseError {
  std::size_t line = 1, column = 1;
  std::string jsonPath;             // where the fault is ("$.objects[2].position[0]"); empty for a syntax error
  std::vector<JsonPathStep> steps;  // the same path, step by step
  std::string what;
  std::string duplicateKey;  // the key given twice, when that is the fault (the path names its object)
};

// Parses text, in time linear in its length; on failure out is left null and the error says where
// and why: a syntax error, a number beyond the range of a double, nesting deeper than kMaxJsonDepth,
// or a key given twice in one object (the path names the object). A reader that took the last of
// two keys would ignore the first without a word.
std::optional<JsonParseError> ParseJsonText(std::string_view text, nlohmann::json& out);

// "line 3, column 14: what" for a syntax error, "$.a[1]: what" for a fault at a known JSON path.
std::string DescribeJsonError(const JsonParseError& error);

// Reads and parses a JSON file; a missing file, a syntax error, a number out of range or too deep
// nesting becomes one error line that names the file (and the line and column of the fault).
bool ReadJsonFile(const std::string& path, const std::string& displayName, nlohmann::json& out,
                  std::vector<std::string>& errors);

}  // namespace engine
