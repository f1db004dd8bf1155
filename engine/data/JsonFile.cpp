#include "engine/data/JsonFile.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace engine {
namespace {

using nlohmann::json;

struct TooDeep {};

// Follows the parser's events to know the JSON path of the value being read, so a fault the
// parser reports (a number out of range) or one found here (too deep) can say where it is.
class PathTracker {
 public:
  bool OnEvent(int depth, json::parse_event_t event, const json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
      case json::parse_event_t::array_start:
        if (depth >= kMaxJsonDepth) throw TooDeep{};
        frames_.push_back({event == json::parse_event_t::array_start, 0, {}});
        break;
      case json::parse_event_t::key:
        frames_.back().key = parsed.get_ref<const std::string&>();
        break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        frames_.pop_back();
        ValueDone();
        break;
      case json::parse_event_t::value:
        ValueDone();
        break;
    }
    return true;
  }

  std::string Path() const {
    std::string path = "$";
    for (const Frame& f : frames_) path += f.isArray ? fmt::format("[{}]", f.count) : "." + f.key;
    return path;
  }

 private:
  struct Frame {
    bool isArray;
    std::size_t count;  // elements of a list read so far: the index of the next one
    std::string key;    // the key of the object member being read
  };

  void ValueDone() {
    if (!frames_.empty() && frames_.back().isArray) ++frames_.back().count;
  }

  std::vector<Frame> frames_;
};

// The line and column of a byte offset, counted from 1.
void LineAndColumn(std::string_view text, std::size_t byte, JsonParseError& error) {
  for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++error.line;
      error.column = 1;
    } else {
      ++error.column;
    }
  }
}

// nlohmann's message without its "[json.exception.parse_error.101] " tag.
std::string_view WithoutTag(std::string_view why) {
  if (const auto end = why.find("] "); why.starts_with("[json.") && end != std::string_view::npos)
    why.remove_prefix(end + 2);
  return why;
}

}  // namespace

std::optional<JsonParseError> ParseJsonText(std::string_view text, json& out) {
  PathTracker tracker;
  JsonParseError error;
  try {
    out = json::parse(text.begin(), text.end(), [&tracker](int depth, json::parse_event_t event, json& parsed) {
      return tracker.OnEvent(depth, event, parsed);
    });
    return std::nullopt;
  } catch (const json::parse_error& e) {
    LineAndColumn(text, e.byte, error);
    // The message starts "parse error at line 1, column 3: "; the position is kept as numbers.
    std::string_view why = WithoutTag(e.what());
    if (const auto colon = why.find(": "); why.starts_with("parse error") && colon != std::string_view::npos)
      why.remove_prefix(colon + 2);
    error.what = std::string(why);
  } catch (const json::out_of_range& e) {
    // The one range fault of parsing: a number beyond what a double holds (1e400).
    error.jsonPath = tracker.Path();
    error.what = std::string(WithoutTag(e.what())) + "; numbers must fit a double (about ±1.8e308)";
  } catch (const TooDeep&) {
    error.jsonPath = tracker.Path();
    error.what = fmt::format("lists and objects nest deeper than {} levels", kMaxJsonDepth);
  }
  out = nullptr;
  return error;
}

std::string DescribeJsonError(const JsonParseError& error) {
  if (error.jsonPath.empty()) return fmt::format("line {}, column {}: {}", error.line, error.column, error.what);
  return fmt::format("{}: {}", error.jsonPath, error.what);
}

bool ReadJsonFile(const std::string& path, const std::string& displayName, json& out,
                  std::vector<std::string>& errors) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors.push_back(fmt::format("{}: cannot open file", displayName));
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  const std::optional<JsonParseError> error = ParseJsonText(text, out);
  if (!error) return true;
  if (error->jsonPath.empty())
    errors.push_back(fmt::format("{}:{}:{}: malformed JSON: {}", displayName, error->line, error->column, error->what));
  else
    errors.push_back(fmt::format("{}: {}: {}", displayName, error->jsonPath, error->what));
  return false;
}

}  // namespace engine
