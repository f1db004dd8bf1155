#pragma once
// Parses label text with inline tags into runs:
//   <b>…</b>                     bold
//   <color=#RRGGBB>…</color>     colour, also #RRGGBBAA, quoted values and a few names (red, …)
//   <size=N>…</size>             N pixels per em; N% scales the size around it
//   <sprite name="X"> <sprite="X">   an inline sprite (quotes optional)
// Tags nest; a tag left open runs to the end. Anything that is not a well-formed known tag (an
// unclosed '<', a bad colour, a sprite without a name, an unknown name, a closing tag with
// nothing open) stays in the text as typed, so a designer sees the mistake on screen.
#include <string_view>
#include <vector>

#include "engine/ui/RichTextRun.h"

namespace engine {

class RichText {
 public:
  static std::vector<TextRun> Parse(std::string_view source);
  // Same, filling out (cleared first) so a caller can keep one buffer.
  static void Parse(std::string_view source, std::vector<TextRun>& out);
  // One run of untagged text, for labels with rich text turned off.
  static std::vector<TextRun> Plain(std::string_view source);
};

}  // namespace engine
