/*
 * Turns label text into a list of styled runs in one pass from left to right. Run cuts the source
 * at each '<' and offers what lies up to the next '>' to ApplyTag, which picks a handler by tag
 * name. Handlers change the open bold count or the colour and size stacks, and Current snapshots
 * these as the style of each run added. A handler that returns false has changed nothing, so Run
 * can emit the '<' as text and carry on after it.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/FloatChars.h"

namespace engine {

namespace {

constexpr std::string_view kSpaces = " \t\r\n";

bool IsSpace(char c) { return kSpaces.find(c) != std::string_view::npos; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Only ASCII letters change, so the bytes of multi-byte UTF-8 characters pass through untouched.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return out;
}

// A tag value: "x", 'x' or a bare word without spaces or quotes.
std::optional<std::string_view> Unquote(std::string_view raw) {
  raw = Trim(raw);
  if (raw.empty()) return std::nullopt;
  char quote = raw.front();
  if (quote == '"' || quote == '\'') {
    // A lone quote is both front and back of the value, so the length is checked before the inner
    // part is cut out.
    if (raw.size() < 2 || raw.back() != quote) return std::nullopt;
    std::string_view inner = raw.substr(1, raw.size() - 2);
    if (inner.find(quote) != std::string_view::npos) return std::nullopt;
    return inner;
  }
  for (char c : raw) {
    if (IsSpace(c) || c == '"' || c == '\'') return std::nullopt;
  }
  return raw;
}

// "=value" after a tag name.
std::optional<std::string_view> Assigned(std::string_view arg) {
  arg = Trim(arg);
  if (arg.empty() || arg.front() != '=') return std::nullopt;
  return Unquote(arg.substr(1));
}

struct NamedColor {
  std::string_view name;
  glm::vec4 rgba;
};

constexpr std::array kNamedColors{
    NamedColor{"white", {1, 1, 1, 1}},         NamedColor{"black", {0, 0, 0, 1}},
    NamedColor{"red", {1, 0, 0, 1}},           NamedColor{"green", {0, 1, 0, 1}},
    NamedColor{"blue", {0, 0, 1, 1}},          NamedColor{"yellow", {1, 0.92f, 0.016f, 1}},
    NamedColor{"orange", {1, 0.5f, 0, 1}},     NamedColor{"purple", {0.63f, 0.13f, 0.94f, 1}},
    NamedColor{"grey", {0.5f, 0.5f, 0.5f, 1}}, NamedColor{"gray", {0.5f, 0.5f, 0.5f, 1}},
};

// Reads two digits per channel: FF8000 gives 1, 128/255 and 0. With six digits the loop never
// reaches alpha, which stays at 1.
std::optional<glm::vec4> ParseHexColor(std::string_view hex) {
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  glm::vec4 rgba(1.0f);
  for (std::size_t i = 0; i * 2 < hex.size(); ++i) {
    unsigned value = 0;
    const char* first = hex.data() + i * 2;
    auto [end, ec] = std::from_chars(first, first + 2, value, 16);
    // from_chars stops quietly at the first bad character, so "1G" would pass as 1 without the
    // check on end.
    if (ec != std::errc() || end != first + 2) return std::nullopt;
    rgba[static_cast<int>(i)] = static_cast<float>(value) / 255.0f;
  }
  return rgba;
}

std::optional<glm::vec4> ParseColor(std::string_view value) {
  if (!value.empty() && value.front() == '#') return ParseHexColor(value.substr(1));
  std::string name = Lower(value);
  for (const NamedColor& c : kNamedColors) {
    if (c.name == name) return c.rgba;
  }
  return std::nullopt;
}

struct SizeValue {
  float size;
  bool isFactor;
};

// Both "24" and "24px" give 24 as an absolute size, and "150%" gives 1.5 as a factor.
std::optional<SizeValue> ParseSize(std::string_view value) {
  bool factor = value.ends_with('%');
  if (factor) value.remove_suffix(1);
  if (!factor && value.ends_with("px")) value.remove_suffix(2);
  float number = 0.0f;
  auto [end, ec] = FloatFromChars(value.data(), value.data() + value.size(), number);
  // The whole value must be consumed, so "24pt" is refused. The empty check covers a bare "%" or
  // "px", which has nothing left once its suffix is gone.
  if (value.empty() || ec != std::errc() || end != value.data() + value.size()) return std::nullopt;
  if (!std::isfinite(number) || number <= 0.0f) return std::nullopt;
  return SizeValue{factor ? number / 100.0f : number, factor};
}

// <sprite="X">, <sprite=X>, <sprite name="X">, <sprite name=X>
std::optional<std::string_view> ParseSpriteName(std::string_view arg) {
  std::string_view trimmed = Trim(arg);
  if (trimmed.starts_with('=')) return Assigned(trimmed);
  if (arg.empty() || !IsSpace(arg.front()) || Lower(trimmed.substr(0, 4)) != "name") return std::nullopt;
  // Cutting at 4 cannot run past the end, because the test above only lets through text starting
  // with these four letters.
  return Assigned(trimmed.substr(4));
}

class Parser {
 public:
  explicit Parser(std::vector<TextRun>& out) : out_(out) {}

  void Run(std::string_view src) {
    std::size_t i = 0;
    while (i < src.size()) {
      std::size_t open = src.find('<', i);
      AddText(src.substr(i, open == std::string_view::npos ? std::string_view::npos : open - i));
      if (open == std::string_view::npos) return;
      // Stopping at either bracket keeps a stray '<' from swallowing a later tag: in "a < b
      // <b>c</b>" the first '<' meets another '<' before any '>', so it becomes text and <b> still
      // works. It also means a '>' inside quotes ends the tag.
      std::size_t close = src.find_first_of("<>", open + 1);
      if (close != std::string_view::npos && src[close] == '>' && ApplyTag(src.substr(open + 1, close - open - 1))) {
        i = close + 1;
      } else {
        AddText("<");  // not a tag: the '<' is text and scanning goes on right after it
        i = open + 1;
      }
    }
  }

 private:
  using Rule = bool (Parser::*)(std::string_view arg);
  struct TagRule {
    std::string_view name;
    Rule apply;
  };

  // The name ends at the first space or '=', which stays at the front of arg for the handler to
  // check: "color=#FF0000" splits into "color" and "=#FF0000".
  bool ApplyTag(std::string_view body) {
    static constexpr std::array kRules{
        TagRule{"b", &Parser::OpenBold},      TagRule{"/b", &Parser::CloseBold},
        TagRule{"color", &Parser::OpenColor}, TagRule{"/color", &Parser::CloseColor},
        TagRule{"size", &Parser::OpenSize},   TagRule{"/size", &Parser::CloseSize},
        TagRule{"sprite", &Parser::Sprite},
    };
    std::size_t nameEnd = body.find_first_of(" \t\r\n=");
    std::string name = Lower(body.substr(0, nameEnd));
    std::string_view arg = nameEnd == std::string_view::npos ? std::string_view() : body.substr(nameEnd);
    for (const TagRule& rule : kRules) {
      if (rule.name == name) return (this->*rule.apply)(arg);
    }
    return false;
  }

  bool OpenBold(std::string_view arg) {
    if (!Trim(arg).empty()) return false;
    ++bold_;
    return true;
  }
  // Bold is a count rather than a flag, so in "<b>a<b>b</b>c</b>" the c is still bold. Closing at
  // zero is refused, which keeps the count from going negative.
  bool CloseBold(std::string_view arg) {
    if (!Trim(arg).empty() || bold_ == 0) return false;
    --bold_;
    return true;
  }
  bool OpenColor(std::string_view arg) {
    std::optional<std::string_view> value = Assigned(arg);
    std::optional<glm::vec4> color = value ? ParseColor(*value) : std::nullopt;
    if (color) colors_.push_back(*color);
    return color.has_value();
  }
  bool CloseColor(std::string_view arg) { return Pop(arg, colors_); }
  bool OpenSize(std::string_view arg) {
    std::optional<std::string_view> value = Assigned(arg);
    std::optional<SizeValue> size = value ? ParseSize(*value) : std::nullopt;
    if (!size) return false;
    // A factor scales what is around it, so nested percentages multiply.
    SizeValue outer = sizes_.empty() ? SizeValue{1.0f, true} : sizes_.back();
    // The product is stored, so only the top of the stack is ever needed: 50% inside size 40 is an
    // absolute 20, and 50% inside 50% is a factor of 0.25. An absolute size ignores what surrounds
    // it.
    sizes_.push_back(size->isFactor ? SizeValue{outer.size * size->size, outer.isFactor} : *size);
    return true;
  }
  bool CloseSize(std::string_view arg) { return Pop(arg, sizes_); }
  bool Sprite(std::string_view arg) {
    std::optional<std::string_view> name = ParseSpriteName(arg);
    if (!name || name->empty()) return false;
    out_.push_back({TextRunKind::Sprite, std::string(*name), Current()});
    return true;
  }

  template <class T>
  static bool Pop(std::string_view arg, std::vector<T>& stack) {
    if (!Trim(arg).empty() || stack.empty()) return false;
    stack.pop_back();
    return true;
  }

  // With nothing open, colour and size keep the TextStyle defaults.
  TextStyle Current() const {
    TextStyle style;
    style.bold = bold_ > 0;
    if (!colors_.empty()) style.color = colors_.back();
    if (!sizes_.empty()) {
      style.size = sizes_.back().size;
      style.sizeIsFactor = sizes_.back().isFactor;
    }
    return style;
  }

  void AddText(std::string_view text) {
    if (text.empty()) return;
    TextStyle style = Current();
    // Joins text to the previous run when the style is equal, so a '<' kept as text does not split
    // its sentence. A sprite in between always starts a new run.
    if (!out_.empty() && out_.back().kind == TextRunKind::Text && out_.back().style == style) {
      out_.back().text.append(text);
    } else {
      out_.push_back({TextRunKind::Text, std::string(text), style});
    }
  }

  std::vector<TextRun>& out_;
  int bold_ = 0;
  std::vector<glm::vec4> colors_;
  std::vector<SizeValue> sizes_;
};

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view source) {
  std::vector<TextRun> runs;
  Parse(source, runs);
  return runs;
}

// The runs own copies of their text, so source may go away afterwards, but it must not point into
// the strings of out, which are cleared first. A new Parser for each call means tags left open do
// not leak into the next label.
void RichText::Parse(std::string_view source, std::vector<TextRun>& out) {
  out.clear();
  Parser(out).Run(source);
}

// Empty text gives no runs rather than one empty run, matching what Parse does.
std::vector<TextRun> RichText::Plain(std::string_view source) {
  if (source.empty()) return {};
  return {TextRun{TextRunKind::Text, std::string(source), TextStyle{}}};
}

}  // namespace engine
