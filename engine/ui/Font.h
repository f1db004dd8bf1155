#pragma once
// A UI font: a regular and a bold typeface baked once, at one pixel size, into a shared alpha
// atlas (so both styles draw from one texture) and scaled to any size at draw time. Latin-1 and
// common typographic punctuation are baked. CPU only: the renderer uploads Atlas() itself.
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/FontBitmap.h"
#include "engine/ui/FontFace.h"

namespace engine {

enum class FontStyle { Regular, Bold };

struct FontDesc {
  std::string regularPath;  // TTF file
  std::string boldPath;     // TTF file; empty = bold text uses the regular face
  float bakeSize = 64.0f;   // pixels per em in the atlas; larger is sharper and costs memory
  int padding = 2;          // empty pixels around each glyph so filtering does not bleed
  // Where a relative path is looked for, in order; empty: relative to the working directory.
  // Absolute paths are used as they are.
  std::vector<std::string> searchFolders{};
};

class Font {
 public:
  // Reads and bakes the faces. On failure returns nothing, logs the reason and, when error is
  // given, stores it there; the message names the file that could not be used, or every folder
  // it was looked for in.
  static std::optional<Font> Load(const FontDesc& desc, std::string* error = nullptr);
  // The folders a content folder's fonts are looked for in: its own fonts/, the fonts/ of the
  // content that came with the program, then the system's DejaVu folder (duplicates dropped).
  static std::vector<std::string> SearchFolders(const std::string& contentDir);
  // The UI's font: its regular and bold files, looked for in `searchFolders`. The names, and the
  // system folder the package installs them in, are the build's (CMakeLists.txt, which copies the
  // files into the content from there), so they are written once.
  static FontDesc UiFont(std::vector<std::string> searchFolders);
  // The same files by their full paths in the system folder: for code that loads the font without
  // a content folder (tests, benchmarks).
  static FontDesc SystemUiFont();
  static std::string SystemFolder();
  // The file a font path names: as it is when absolute or when there is nowhere to search,
  // otherwise the first folder that holds it. Empty, with `problem` set, when no folder does.
  static std::string Locate(const std::string& path, const std::vector<std::string>& folders, std::string& problem);
  // A font put together from parts baked before (UiBake).
  static Font FromParts(FontFace regular, FontFace bold, FontBitmap atlas, float bakeSize);

  const FontFace& Face(FontStyle style) const { return style == FontStyle::Bold ? bold_ : regular_; }
  const FontBitmap& Atlas() const { return atlas_; }
  float BakeSize() const { return bakeSize_; }

 private:
  FontFace regular_;
  FontFace bold_;
  FontBitmap atlas_;
  float bakeSize_ = 0.0f;
};

}  // namespace engine
