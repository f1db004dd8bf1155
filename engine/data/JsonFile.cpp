#include "engine/data/JsonFile.h"

#include <fmt/format.h>

#include <unordered_set>

#include "engine/data/ContentFile.h"

namespace engine {
namespace {

using nlohmann::json;

// nlohmann's message without its "[json.exception.parse_error.101] " tag.
std::string_view WithoutTag(std::string_view why) {
  if (const auto end = why.find("] "); why.starts_with("[json.") && end != std::string_view::npos)
    why.remove_prefix(end + 2);
  return why;
}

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

// Follows a parse event by event: nlohmann's own document builder builds, and this looks first,
// to know the JSON path of the value being read (so that a fault can say where it is), to refuse
// nesting deeper than kMaxJsonDepth and to refuse a key given twice in one object. nlohmann's
// callback parser could look too, but at the end of every object it searches the whole enclosing
// list for values it dropped, so a long list of objects took quadratic time.
class CheckedReader {
 public:
  CheckedReader(json& out, std::string_view text) : builder_(out, false), text_(text) {}

  bool null() { return Value(builder_.null()); }
  bool boolean(bool v) { return Value(builder_.boolean(v)); }
  bool number_integer(json::number_integer_t v) { return Value(builder_.number_integer(v)); }
  bool number_unsigned(json::number_unsigned_t v) { return Value(builder_.number_unsigned(v)); }
  bool number_float(json::number_float_t v, const json::string_t& s) { return Value(builder_.number_float(v, s)); }
  bool string(json::string_t& v) { return Value(builder_.string(v)); }
  bool binary(json::binary_t& v) { return Value(builder_.binary(v)); }
  bool start_object(std::size_t n) { return Open(false) && builder_.start_object(n); }
  bool start_array(std::size_t n) { return Open(true) && builder_.start_array(n); }
  bool end_object() { return Close(builder_.end_object()); }
  bool end_array() { return Close(builder_.end_array()); }

  bool key(json::string_t& k) {
    Frame& frame = frames_[depth_ - 1];
    if (!frame.keys.insert(k).second) {
      error_.duplicateKey = k;
      return Fail(depth_ - 1, fmt::format("the key \"{}\" is given twice", k));
    }
    frame.key = k;
    return builder_.key(k);
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    const auto* syntax = dynamic_cast<const json::parse_error*>(&e);
    if (!syntax)  // the one other fault of parsing: a number beyond what a double holds (1e400)
      return Fail(depth_, std::string(WithoutTag(e.what())) + "; numbers must fit a double (about ±1.8e308)");
    LineAndColumn(text_, syntax->byte, error_);
    // The message starts "parse error at line 1, column 3: "; the position is kept as numbers.
    std::string_view why = WithoutTag(e.what());
    if (const auto colon = why.find(": "); why.starts_with("parse error") && colon != std::string_view::npos)
      why.remove_prefix(colon + 2);
    error_.what = std::string(why);
    return false;
  }

  JsonParseError& Error() { return error_; }

 private:
  struct Frame {
    bool isArray = false;
    std::size_t count = 0;  // elements of a list read so far: the index of the next one
    std::string key;        // the key of the object member being read
    std::unordered_set<std::string> keys;
  };

  // A value of the open list is done: the next one has the next index.
  bool Value(bool built) {
    if (depth_ > 0 && frames_[depth_ - 1].isArray) ++frames_[depth_ - 1].count;
    return built;
  }

  // Frames stay when closed, so a long list of objects reuses one frame's storage.
  bool Open(bool isArray) {
    if (depth_ >= static_cast<std::size_t>(kMaxJsonDepth))
      return Fail(depth_, fmt::format("lists and objects nest deeper than {} levels", kMaxJsonDepth));
    if (frames_.size() == depth_) frames_.emplace_back();
    Frame& frame = frames_[depth_++];
    frame.isArray = isArray;
    frame.count = 0;
    frame.key.clear();
    frame.keys.clear();
    return true;
  }

  bool Close(bool built) {
    --depth_;
    return Value(built);
  }

  // A fault at the path of the first `depth` open lists and objects.
  bool Fail(std::size_t depth, std::string what) {
    error_.what = std::move(what);
    error_.jsonPath = "$";
    for (std::size_t i = 0; i < depth; ++i) {
      const Frame& f = frames_[i];
      error_.jsonPath += f.isArray ? fmt::format("[{}]", f.count) : "." + f.key;
      error_.steps.push_back(f.isArray ? JsonPathStep(f.count) : JsonPathStep(f.key));
    }
    return false;
  }

  nlohmann::detail::json_sax_dom_parser<json> builder_;
  std::string_view text_;
  JsonParseError error_;
  std::vector<Frame> frames_;
  std::size_t depth_ = 0;
};

}  // namespace

std::optional<JsonParseError> ParseJsonText(std::string_view text, json& out) {
  CheckedReader reader(out, text);
  if (json::sax_parse(text.begin(), text.end(), &reader)) return std::nullopt;
  out = nullptr;
  return std::move(reader.Error());
}

std::string DescribeJsonError(const JsonParseError& error) {
  if (error.jsonPath.empty()) return fmt::format("line {}, column {}: {}", error.line, error.column, error.what);
  return fmt::format("{}: {}", error.jsonPath, error.what);
}

bool ReadJsonFile(const std::string& path, const std::string& displayName, json& out,
                  std::vector<std::string>& errors) {
  std::string text, reason;
  if (!ContentFile::Read(path, text, reason)) {
    errors.push_back(fmt::format("{}: cannot open file: {}", displayName, reason));
    return false;
  }
  const std::optional<JsonParseError> error = ParseJsonText(text, out);
  if (!error) return true;
  if (error->jsonPath.empty())
    errors.push_back(fmt::format("{}:{}:{}: malformed JSON: {}", displayName, error->line, error->column, error->what));
  else
    errors.push_back(fmt::format("{}: {}: {}", displayName, error->jsonPath, error->what));
  return false;
}

}  // namespace engine
