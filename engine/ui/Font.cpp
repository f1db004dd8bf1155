/*
 * Bakes a regular and an optional bold TrueType face into one alpha atlas, with glyph boxes,
 * metrics and kerning kept in em units. Load drives it: Locate finds each file, ReadFace checks
 * and parses it, Pack lays out and draws the glyphs of all faces together, and BuildFace turns the
 * result into a lookup table. The steps pass problems along as text, where an empty string means
 * success, and Load logs the first one. The stb structures hold raw pointers into the byte and
 * glyph buffers, so those buffers must stay in place until the faces are built.
 */
#include "engine/ui/Font.h"

#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <SDL.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/ContentFile.h"

namespace engine {

namespace {

using Bytes = std::vector<unsigned char>;

// A run of count codepoints starting at first: {0x20, 0x5F} covers 0x20 to 0x7E. The ranges below
// add up to 200 codepoints per face.
struct CodepointRange {
  char32_t first;
  int count;
};

// Latin-1 plus the punctuation that designers type without noticing (dashes, curly quotes,
// bullet, ellipsis, euro sign).
constexpr std::array kRanges{
    CodepointRange{0x20, 0x5F}, CodepointRange{0xA0, 0x60}, CodepointRange{0x2013, 2}, CodepointRange{0x2018, 2},
    CodepointRange{0x201C, 2},  CodepointRange{0x2022, 1},  CodepointRange{0x2026, 1}, CodepointRange{0x20AC, 1},
};
constexpr char32_t kFallback = '?';
constexpr int kFirstAtlasSize = 256;
// Sizes double from 256, so five are tried at most: 256, 512, 1024, 2048 and 4096.
constexpr int kMaxAtlasSize = 4096;

// info points into bytes, so bytes must not be changed or copied elsewhere and freed while info is
// in use.
struct FaceSource {
  std::string path;
  Bytes bytes;
  stbtt_fontinfo info{};
};

// Big-endian, as font files store numbers: 00 01 00 00 reads as 0x00010000. The caller makes sure
// that at + 3 is inside the buffer.
std::uint32_t ReadU32(const Bytes& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// stb_truetype trusts the table directory; a truncated or foreign file must be refused before
// it reads past the buffer.
bool TableDirectoryFits(const Bytes& b) {
  if (b.size() < 12) return false;
  std::uint32_t tag = ReadU32(b, 0);
  if (tag != 0x00010000u && tag != 0x74727565u /* true */ && tag != 0x4F54544Fu /* OTTO */) return false;
  std::size_t tables = (std::size_t{b[4]} << 8) | b[5];
  // The header takes 12 bytes and each directory entry 16, so a font with 10 tables needs at least
  // 172 bytes before its entries may be read.
  if (tables == 0 || 12 + tables * 16 > b.size()) return false;
  for (std::size_t i = 0; i < tables; ++i) {
    std::size_t entry = 12 + i * 16;
    // Held in 64 bits so the sum below cannot wrap: 0xFFFFFFF0 + 0x20 would come out as 0x10 in 32
    // bits and pass the test.
    std::uint64_t offset = ReadU32(b, entry + 8);
    std::uint64_t length = ReadU32(b, entry + 12);
    if (offset + length > b.size()) return false;
  }
  return true;
}

std::string ReadFace(const std::string& path, FaceSource& out) {
  std::string bytes, reason;
  if (!ContentFile::Read(path, bytes, reason)) return "Font '" + path + "': cannot open the file: " + reason;
  out.path = path;
  // The bytes go to their final place before stbtt_InitFont, which keeps the pointer it is given.
  out.bytes.assign(bytes.begin(), bytes.end());
  if (!TableDirectoryFits(out.bytes) || !stbtt_InitFont(&out.info, out.bytes.data(), 0)) {
    return "Font '" + path + "': not a TrueType font";
  }
  return {};
}

// ranges points into the inner lists of chars. Moving a PackedFace keeps those pointers good, but
// a copy's ranges would still point at the original's lists.
struct PackedFace {
  std::vector<std::vector<stbtt_packedchar>> chars;  // one list per range
  std::vector<stbtt_pack_range> ranges;
};

PackedFace MakeRanges(float bakeSize) {
  PackedFace packed;
  for (const CodepointRange& r : kRanges) {
    packed.chars.emplace_back(static_cast<std::size_t>(r.count));
    stbtt_pack_range range{};
    // STBTT_POINT_SIZE makes bakeSize the pixels per em rather than the height from ascent to
    // descent, which is what lets ToGlyph divide by it to get em units.
    range.font_size = STBTT_POINT_SIZE(bakeSize);
    range.first_unicode_codepoint_in_range = static_cast<int>(r.first);
    range.num_chars = r.count;
    // Later growth of chars moves the inner lists without moving their elements, so this pointer
    // stays valid.
    range.chardata_for_range = packed.chars.back().data();
    packed.ranges.push_back(range);
  }
  return packed;
}

// Packs every face into one bitmap, doubling the bitmap until everything fits. Each size is
// tried with the glyph boxes alone; the glyphs are drawn once, into the size that holds them all.
bool Pack(std::span<FaceSource> faces, const FontDesc& desc, FontBitmap& atlas, std::vector<PackedFace>& packed) {
  std::size_t glyphs = 0;
  for (const CodepointRange& r : kRanges) glyphs += static_cast<std::size_t>(r.count);
  packed.clear();
  std::vector<std::vector<stbrp_rect>> rects(faces.size(), std::vector<stbrp_rect>(glyphs));
  for (std::size_t f = 0; f < faces.size(); ++f) packed.push_back(MakeRanges(desc.bakeSize));
  for (int size = kFirstAtlasSize; size <= kMaxAtlasSize; size *= 2) {
    stbtt_pack_context context;
    // Without a pixel buffer the context only does layout, so a size that turns out too small
    // costs no drawing.
    if (!stbtt_PackBegin(&context, nullptr, size, size, 0, desc.padding, nullptr)) return false;
    stbtt_PackSetOversampling(&context, 1, 1);
    bool fits = true;
    // The faces share one context, so the second is packed into the room the first left. One glyph
    // without a place rejects the whole size.
    for (std::size_t f = 0; f < faces.size() && fits; ++f) {
      PackedFace& p = packed[f];
      const int n = stbtt_PackFontRangesGatherRects(&context, &faces[f].info, p.ranges.data(),
                                                    static_cast<int>(p.ranges.size()), rects[f].data());
      stbtt_PackFontRangesPackRects(&context, rects[f].data(), n);
      for (int i = 0; i < n && fits; ++i) fits = rects[f][static_cast<std::size_t>(i)].was_packed != 0;
    }
    if (!fits) {
      stbtt_PackEnd(&context);
      continue;
    }
    atlas.width = atlas.height = size;
    // Cleared here because PackBegin had no buffer to clear. Rows are size bytes long, matching
    // the stride of 0 passed above, which means tightly packed.
    atlas.alpha.assign(static_cast<std::size_t>(size) * size, 0);
    context.pixels = atlas.alpha.data();
    for (std::size_t f = 0; f < faces.size(); ++f) {
      PackedFace& p = packed[f];
      // The call stands before fits in the expression, so a failure in one face does not skip
      // drawing the next.
      fits = stbtt_PackFontRangesRenderIntoRects(&context, &faces[f].info, p.ranges.data(),
                                                 static_cast<int>(p.ranges.size()), rects[f].data()) &&
             fits;
    }
    stbtt_PackEnd(&context);
    return fits;
  }
  return false;
}

// Offsets and advance become fractions of an em, usable at any text size: an advance of 16 px
// baked at 32 is 0.5. Atlas pixels become texture coordinates: x0 = 64 in a 256 px atlas gives
// 0.25.
Glyph ToGlyph(const stbtt_packedchar& c, const FontBitmap& atlas, float bakeSize) {
  Glyph g;
  g.offsetMin = glm::vec2(c.xoff, c.yoff) / bakeSize;
  g.offsetMax = glm::vec2(c.xoff2, c.yoff2) / bakeSize;
  glm::vec2 texel(1.0f / static_cast<float>(atlas.width), 1.0f / static_cast<float>(atlas.height));
  g.uvMin = glm::vec2(c.x0, c.y0) * texel;
  g.uvMax = glm::vec2(c.x1, c.y1) * texel;
  g.advance = c.xadvance / bakeSize;
  // A glyph with an empty box, such as a space, still advances the pen but has nothing to draw.
  g.visible = c.x1 > c.x0 && c.y1 > c.y0;
  return g;
}

// Keeps the glyph index found while filling, so the kerning pass need not look it up again for
// each pair.
struct BakedCodepoint {
  char32_t codepoint;
  int glyphIndex;
};

// Stores the glyphs the font really has; codepoints it maps to the missing-glyph box are left
// out so they fall back to '?'.
std::vector<BakedCodepoint> FillGlyphs(const FaceSource& source, const PackedFace& packed, const FontBitmap& atlas,
                                       float bakeSize, FontFace& face) {
  std::vector<BakedCodepoint> baked;
  for (std::size_t r = 0; r < kRanges.size(); ++r) {
    for (int i = 0; i < kRanges[r].count; ++i) {
      char32_t cp = kRanges[r].first + static_cast<char32_t>(i);
      int index = stbtt_FindGlyphIndex(&source.info, static_cast<int>(cp));
      if (index == 0) continue;
      // chars has one list per entry of kRanges in the same order, so r and i address the same
      // codepoint in both.
      face.SetGlyph(cp, ToGlyph(packed.chars[r][static_cast<std::size_t>(i)], atlas, bakeSize));
      baked.push_back({cp, index});
    }
  }
  return baked;
}

FontFace BuildFace(const FaceSource& source, const PackedFace& packed, const FontBitmap& atlas, float bakeSize) {
  FontFace face;
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&source.info, &ascent, &descent, &lineGap);
  // Font units to ems: with 2048 units per em, an ascent of 1536 becomes 0.75. Metrics and kerning
  // thus share the unit of the glyph offsets.
  float em = stbtt_ScaleForMappingEmToPixels(&source.info, 1.0f);
  face.SetMetrics(static_cast<float>(ascent) * em, static_cast<float>(descent) * em, static_cast<float>(lineGap) * em);
  std::vector<BakedCodepoint> baked = FillGlyphs(source, packed, atlas, bakeSize, face);
  face.SetFallback(kFallback);
  // Kerning is read once for every baked pair so layout never touches the font file again.
  for (const BakedCodepoint& left : baked) {
    for (const BakedCodepoint& right : baked) {
      int kern = stbtt_GetGlyphKernAdvance(&source.info, left.glyphIndex, right.glyphIndex);
      // Only nonzero pairs are stored; 200 codepoints make up to 40,000 pairs, most of which a
      // font leaves unkerned.
      if (kern != 0) face.SetKerning(left.codepoint, right.codepoint, static_cast<float>(kern) * em);
    }
  }
  return face;
}

}  // namespace

// The order is the priority, since Locate takes the first hit: the given content folder, the one
// beside the program, then the system's.
std::vector<std::string> Font::SearchFolders(const std::string& contentDir) {
  namespace fs = std::filesystem;
  std::vector<std::string> folders;
  const auto add = [&folders](const fs::path& folder) {
    std::error_code ec;
    // Compares the spelling first, then asks the disk whether both name the same folder. With the
    // error code a missing folder counts as different instead of throwing.
    for (const std::string& f : folders)
      if (fs::path(f) == folder || fs::equivalent(f, folder, ec)) return;
    folders.push_back(folder.string());
  };
  add(fs::path(contentDir) / "fonts");
  // SDL may return null here, which skips this folder; otherwise the string is the caller's to
  // free.
  if (char* base = SDL_GetBasePath()) {
    add(fs::path(base) / "content" / "fonts");
    SDL_free(base);
  }
  add(SystemFolder());
  return folders;
}

std::string Font::SystemFolder() { return ORVANE_FONT_DIR; }

FontDesc Font::UiFont(std::vector<std::string> searchFolders) {
  FontDesc desc{ORVANE_FONT_REGULAR, ORVANE_FONT_BOLD};
  desc.searchFolders = std::move(searchFolders);
  return desc;
}

FontDesc Font::SystemUiFont() {
  const std::filesystem::path folder = SystemFolder();
  return {(folder / ORVANE_FONT_REGULAR).string(), (folder / ORVANE_FONT_BOLD).string()};
}

std::string Font::Locate(const std::string& path, const std::vector<std::string>& folders, std::string& problem) {
  namespace fs = std::filesystem;
  // Returned without checking that the file exists; ReadFace reports it if it cannot be read.
  if (folders.empty() || fs::path(path).is_absolute()) return path;
  std::error_code ec;
  std::string looked;
  for (const std::string& folder : folders) {
    const fs::path candidate = fs::path(folder) / path;
    if (fs::is_regular_file(candidate, ec)) return candidate.string();
    looked += (looked.empty() ? "" : ", ") + fs::path(folder).string();
  }
  problem = "Font '" + path + "': not found in any of " + looked;
  return {};
}

Font Font::FromParts(FontFace regular, FontFace bold, FontBitmap atlas, float bakeSize) {
  Font font;
  font.regular_ = std::move(regular);
  font.bold_ = std::move(bold);
  font.atlas_ = std::move(atlas);
  font.bakeSize_ = bakeSize;
  return font;
}

std::optional<Font> Font::Load(const FontDesc& desc, std::string* error) {
  // Sized once, so no FaceSource moves after its info is set up. An empty bold path means a single
  // source.
  std::vector<FaceSource> sources(desc.boldPath.empty() ? 1 : 2);
  std::string problem;
  const std::string regular = Locate(desc.regularPath, desc.searchFolders, problem);
  if (problem.empty()) problem = ReadFace(regular, sources[0]);
  if (problem.empty() && sources.size() > 1) {
    const std::string bold = Locate(desc.boldPath, desc.searchFolders, problem);
    if (problem.empty()) problem = ReadFace(bold, sources[1]);
  }
  FontBitmap atlas;
  std::vector<PackedFace> packed;
  if (problem.empty() && !Pack(sources, desc, atlas, packed)) {
    problem = "Font '" + desc.regularPath + "': glyphs do not fit a " + std::to_string(kMaxAtlasSize) + " px atlas";
  }
  if (!problem.empty()) {
    Log::Error("[Font] {}", problem);
    if (error) *error = problem;
    return std::nullopt;
  }
  Font font;
  font.atlas_ = std::move(atlas);
  font.bakeSize_ = desc.bakeSize;
  // BuildFace needs the atlas size for texture coordinates, so it reads font.atlas_; the local
  // atlas has been moved from.
  font.regular_ = BuildFace(sources[0], packed[0], font.atlas_, desc.bakeSize);
  // Without a bold file the bold face is a copy of the regular one, so bold text still draws.
  font.bold_ = sources.size() > 1 ? BuildFace(sources[1], packed[1], font.atlas_, desc.bakeSize) : font.regular_;
  return font;
}

}  // namespace engine
