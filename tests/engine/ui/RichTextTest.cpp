/*
 * Feeds a table of tagged strings to RichText::Parse and compares the outcome as text. Describe
 * turns the list of runs into one line, so a table row shows where the text is split, which style
 * each run carries and which runs are sprites. A second test covers the overload that fills a
 * caller's buffer, and Plain, which leaves tags as typed.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/RichText.h"

namespace engine {
namespace {

// One line per run: "{bold #rrggbbaa size}text" for text, "{…}[name]" for a sprite, joined by "|";
// the braces are left out for the default style.
std::string Describe(const std::vector<TextRun>& runs) {
  // Style flags go in a fixed order, bold, colour, size, whatever the order of the tags, so an
  // expected string has to use that order too.
  std::string out;
  for (const TextRun& run : runs) {
    if (!out.empty()) out += "|";
    std::vector<std::string> flags;
    if (run.style.bold) flags.push_back("b");
    // A run without a colour of its own prints none, which keeps it apart from a run explicitly
    // set to white.
    if (run.style.color) {
      // Channels are floats from 0 to 1. Rounding matters because a byte such as 0x80 is stored as
      // 128/255, and truncating could turn it into 0x7f.
      auto byte = [&](int i) { return static_cast<int>(std::lround((*run.style.color)[i] * 255.0f)); };
      flags.push_back(fmt::format("#{:02x}{:02x}{:02x}{:02x}", byte(0), byte(1), byte(2), byte(3)));
    }
    // A size is either a factor of the surrounding size or absolute. Factor 1 is the default and
    // prints nothing, 0.25 prints as 25%, and an absolute size is printed whatever its value.
    if (run.style.sizeIsFactor && run.style.size != 1.0f) flags.push_back(fmt::format("{:g}%", run.style.size * 100));
    if (!run.style.sizeIsFactor) flags.push_back(fmt::format("{:g}px", run.style.size));
    if (!flags.empty()) out += "{" + fmt::format("{}", fmt::join(flags, " ")) + "}";
    out += run.kind == TextRunKind::Sprite ? "[" + run.text + "]" : run.text;
  }
  return out;
}

struct Case {
  std::string_view source;
  std::string_view runs;
};

// Nested sizes multiply: 50% inside 40 gives 20px, and 50% inside 50% gives 25%. A closing tag
// ends its own kind even when tags cross, so </b> before </color> leaves the colour on. A tag that
// is not understood joins the text around it instead of starting a run, and an empty pair of tags
// leaves no run behind.
const Case kCases[] = {
    {"", ""},
    {"plain words", "plain words"},
    // well-formed tags
    {"a<b>b</b>c", "a|{b}b|c"},
    {"<B>x</B>", "{b}x"},
    {"<color=#FF0000>r</color>", "{#ff0000ff}r"},
    {"<color=#00ff0080>g</color>", "{#00ff0080}g"},
    {"<color=\"#0000FF\">q</color>", "{#0000ffff}q"},
    {"<color=red>n</color>", "{#ff0000ff}n"},
    {"<size=40>x</size>y", "{40px}x|y"},
    {"<size=40px>x", "{40px}x"},
    {"<size=150%>x</size>", "{150%}x"},
    {"<size=40><size=50%>x</size>y</size>", "{20px}x|{40px}y"},
    {"<size=50%><size=50%>x</size></size>", "{25%}x"},
    {"<b>a<color=#FF0000>b</color>c</b>", "{b}a|{b #ff0000ff}b|{b}c"},
    {"a<b>b<color=#FF0000>c</b>d</color>", "a|{b}b|{b #ff0000ff}c|{#ff0000ff}d"},
    {"<b>runs to the end", "{b}runs to the end"},
    {"<b></b>x", "x"},
    // sprites, in every spelling
    {"<sprite name=\"coin\">", "[coin]"},
    {"<sprite=\"coin\">", "[coin]"},
    {"<sprite=coin>", "[coin]"},
    {"<sprite name=coin>", "[coin]"},
    {"<sprite name='coin'>", "[coin]"},
    {"<sprite name = \"coin\" >", "[coin]"},
    {"<sprite name=\"BL\"> Ana", "[BL]| Ana"},
    {"<size=20>x<sprite=\"coin\">y</size>", "{20px}x|{20px}[coin]|{20px}y"},
    {"<sprite=a><sprite=b>", "[a]|[b]"},
    // malformed or unknown tags stay as typed
    {"a < b", "a < b"},
    {"1 < 2 > 0", "1 < 2 > 0"},
    {"x<b", "x<b"},
    {"<<b>x</b>", "<|{b}x"},
    {"<b<b>x", "<b|{b}x"},
    {"<>", "<>"},
    {"<b x>y", "<b x>y"},
    {"<i>x</i>", "<i>x</i>"},
    {"<color=#GG0000>x</color>", "<color=#GG0000>x</color>"},
    {"<color=#FF00>x", "<color=#FF00>x"},
    {"<color>x", "<color>x"},
    {"<color=mauve>x", "<color=mauve>x"},
    {"<color=\"#FF0000>x", "<color=\"#FF0000>x"},
    {"<size=-5>x", "<size=-5>x"},
    {"<size=0>x", "<size=0>x"},
    {"<size=big>x", "<size=big>x"},
    {"<size=12pt>x", "<size=12pt>x"},
    {"<sprite>", "<sprite>"},
    {"<sprite name=\"\">", "<sprite name=\"\">"},
    {"<sprite name=\"co in\"x>", "<sprite name=\"co in\"x>"},
    {"<spritename=coin>", "<spritename=coin>"},
    {"<sprite title=coin>", "<sprite title=coin>"},
    // closing tags with nothing open are text
    {"</b>x", "</b>x"},
    {"<b>x</b></b>", "{b}x|</b>"},
    {"</color></size>", "</color></size>"},
    {"<b>x</color>", "{b}x</color>"},
    {"</sprite>", "</sprite>"},
};

TEST(RichText, ParsesTagsAndKeepsMalformedOnesAsText) {
  for (const Case& c : kCases) {
    // Rows share this one check, so the source is added to tell which of them failed; the rest
    // still run.
    EXPECT_EQ(Describe(RichText::Parse(c.source)), c.runs) << "source: " << c.source;
  }
}

TEST(RichText, ReusedBufferIsClearedAndPlainTextIgnoresTags) {
  // Leaves a bold run and a sprite in the buffer. If the next call appended instead of replacing,
  // the result would read "{b}old|[x]|new".
  std::vector<TextRun> runs = RichText::Parse("<b>old</b><sprite=x>");
  RichText::Parse("new", runs);
  EXPECT_EQ(Describe(runs), "new");
  EXPECT_EQ(Describe(RichText::Plain("<b>as typed</b>")), "<b>as typed</b>");
  // Checked on the list itself, because Describe returns the same empty string for no runs and for
  // one empty run in the default style.
  EXPECT_TRUE(RichText::Plain("").empty());
}

}  // namespace
}  // namespace engine
