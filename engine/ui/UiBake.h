#pragma once
// The UI's font and sprite atlases baked ahead of the run into one file of the content
// (ui/atlases.bake; the build's tool_bake_ui writes it), so a start reads them instead of
// rasterising glyphs and decoding and packing pictures. The file records its sources (the font
// files, the sprite list and every picture in it) twice: by their stamps (size and modification
// time), which a start compares first, and by a hash of their bytes, which settles it for a copy
// of the content whose files have new times. A bake whose sources changed since is stale. The
// pixels come last in the file, so the layout metrics are read without them.
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiResources.h"

namespace engine {

class UiBake {
 public:
  static constexpr const char* kFile = "ui/atlases.bake";

  struct Atlases {
    Font font;
    SpriteAtlas sprites;
  };
  enum class State { Fresh, Missing, Stale, Broken };

  // Bakes the atlases from the sources the paths name and writes them to `file`; false, with
  // `error` naming what failed, when a source cannot be baked or the file cannot be written.
  static bool Write(const UiResourcePaths& paths, const std::string& file, std::string& error);
  // The bake in `file` when it is fresh for these sources; otherwise nothing, and `state` says why.
  // Everything but the pixels: the font's atlas and the sprite page come with their sizes and no
  // pixels (a headless run draws nothing; a window reads them with ReadPixels as it uploads them),
  // and each sprite carries its size, not pixels of its own.
  static std::optional<Atlases> Read(const UiResourcePaths& paths, const std::string& file, State& state);
  // The pixels of the font's atlas and of the sprite page, into pictures of the sizes Read gave.
  static bool ReadPixels(const std::string& file, FontBitmap& font, RgbaImage& page);
  // The files a bake of these paths is made from; empty when the font or the list cannot be found.
  static std::vector<std::string> Sources(const UiResourcePaths& paths);
};

}  // namespace engine
