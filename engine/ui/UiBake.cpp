/*
 * Packs the UI's font and sprite atlases into one binary file and reads them back. Write lays down
 * a fixed-size head, then a block of metrics, then raw pixels; Read checks the head against the
 * current sources and parses only the metrics, and ReadPixels later fetches the rest. Writer and
 * Reader are mirror images with no field tags between them, so each WriteX and ReadX pair must
 * keep the same fields, types and order. Reader remembers its first failure, which lets callers
 * read a run of values and test Ok once.
 */
#include "engine/ui/UiBake.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>
#include <type_traits>

#include "engine/data/FileStamp.h"
#include "engine/ui/SpriteAtlasList.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

constexpr std::string_view kMagic = "OrvaneUiBake";
// Goes into both keys through Settings, so raising it makes existing bakes stale even when no
// source has changed.
constexpr std::uint32_t kFormat = 1;  // bumped with any change to what is written or how glyphs are baked

std::uint64_t Hash(const std::string& text) { return std::hash<std::string_view>{}(text); }

// What else decides the bake besides the source files.
std::string Settings(const UiResourcePaths& paths) {
  return std::to_string(kFormat) + "|" + std::to_string(paths.font.bakeSize) + "|" +
         std::to_string(paths.font.padding) + "|" + (paths.font.boldPath.empty() ? "regular" : "bold") + "\n";
}

// Settings and stamps are joined in the order of the sources before hashing, so a reordered list
// or another bake size gives a new key without any file changing.
std::uint64_t StampKey(const UiResourcePaths& paths, const std::vector<std::string>& sources) {
  std::string all = Settings(paths);
  for (const std::string& f : sources) all += FileStamp::Of(f);
  return Hash(all);
}

// The whole file in one read; empty when it cannot be read.
std::string ReadAll(const std::string& file) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  std::ifstream in(file, std::ios::binary);
  // Tested before the allocation below, because file_size returns a huge value when it fails.
  if (ec || !in) return {};
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Drops the zero tail if the file shrank after its size was taken.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

// Reads every source in full, so Read turns to it only when the stamps differ. An unreadable file
// adds just its newline.
std::uint64_t BytesKey(const UiResourcePaths& paths, const std::vector<std::string>& sources) {
  std::string all = Settings(paths);
  for (const std::string& f : sources) all += ReadAll(f) + "\n";
  return Hash(all);
}

class Writer {
 public:
  // Copies the value's bytes as they lie in memory, so the type passed here fixes the width on
  // disk and Get must ask for the same one.
  template <class T>
  void Put(T value) {
    static_assert(std::is_trivially_copyable_v<T>);
    out_.append(reinterpret_cast<const char*>(&value), sizeof(T));
  }
  void Bytes(const void* data, std::size_t size) { out_.append(static_cast<const char*>(data), size); }
  // The length goes first as four bytes, with no terminator: "abc" takes 7 bytes.
  void Text(const std::string& s) {
    Put(static_cast<std::uint32_t>(s.size()));
    Bytes(s.data(), s.size());
  }
  void Vec(glm::vec2 v) {
    Put(v.x);
    Put(v.y);
  }
  void Glyph(const engine::Glyph& g) {
    Vec(g.offsetMin);
    Vec(g.offsetMax);
    Vec(g.uvMin);
    Vec(g.uvMax);
    Put(g.advance);
    // Nine floats and this byte make a glyph 37 bytes long, the size ReadFace passes to Count.
    Put(static_cast<std::uint8_t>(g.visible));
  }
  const std::string& Out() const { return out_; }

 private:
  std::string out_;
};

// Reads what Writer wrote; any read past the end marks the whole read as failed.
class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  bool Ok() const { return ok_; }
  template <class T>
  T Get() {
    T value{};
    if (!Take(&value, sizeof(T))) return T{};
    return value;
  }
  // Once one read fails, all later ones fail too and at_ stays put. at_ never passes the end, so
  // the subtraction cannot wrap.
  bool Take(void* to, std::size_t size) {
    if (!ok_ || in_.size() - at_ < size) return ok_ = false;
    std::memcpy(to, in_.data() + at_, size);
    at_ += size;
    return true;
  }
  std::string Text() {
    const auto size = Get<std::uint32_t>();
    // The length is held against the bytes left before anything is allocated, so a damaged one
    // yields an empty string and a failed reader, not a huge buffer.
    std::string s(ok_ && size <= in_.size() - at_ ? size : 0, '\0');
    if (s.size() != size) ok_ = false;
    Take(s.data(), s.size());
    return s;
  }
  glm::vec2 Vec() {
    const float x = Get<float>();
    return {x, Get<float>()};
  }
  engine::Glyph Glyph() {
    engine::Glyph g;
    g.offsetMin = Vec();
    g.offsetMax = Vec();
    g.uvMin = Vec();
    g.uvMax = Vec();
    g.advance = Get<float>();
    g.visible = Get<std::uint8_t>() != 0;
    return g;
  }
  // A count of items of at least `each` bytes that the rest of the file can hold.
  std::uint32_t Count(std::size_t each) {
    const auto n = Get<std::uint32_t>();
    // Widened before multiplying, as the product can exceed 32 bits. A count of 1000 with 37 bytes
    // each needs 37000 bytes still unread.
    if (static_cast<std::size_t>(n) * each > in_.size() - at_) ok_ = false;
    // Zero after a failure, so the caller's loop or vector stays empty.
    return ok_ ? n : 0;
  }
  // A picture's side, at most that of the largest atlas a bake makes.
  int Side() {
    const auto side = Get<std::int32_t>();
    // Caps what ReadPixels allocates from these sides: a 4096 by 4096 page at four bytes a pixel
    // is 64 MiB.
    if (side < 0 || side > 4096) ok_ = false;
    return ok_ ? side : 0;
  }

 private:
  std::string_view in_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

void WriteFace(Writer& w, const FontFace& face) {
  w.Put(face.Ascent());
  w.Put(face.Descent());
  w.Put(face.LineGap());
  w.Glyph(face.FallbackGlyph());
  // Collected first because the count has to precede the entries and the face only offers a
  // callback. The kerning pairs below are gathered for the same reason.
  std::vector<std::pair<char32_t, Glyph>> glyphs;
  face.ForEachGlyph([&](char32_t c, const Glyph& g) { glyphs.emplace_back(c, g); });
  w.Put(static_cast<std::uint32_t>(glyphs.size()));
  for (const auto& [c, g] : glyphs) {
    w.Put(static_cast<std::uint32_t>(c));
    w.Glyph(g);
  }
  std::vector<std::tuple<char32_t, char32_t, float>> kerning;
  face.ForEachKerning([&](char32_t l, char32_t r, float ems) { kerning.emplace_back(l, r, ems); });
  w.Put(static_cast<std::uint32_t>(kerning.size()));
  for (const auto& [l, r, ems] : kerning) {
    w.Put(static_cast<std::uint32_t>(l));
    w.Put(static_cast<std::uint32_t>(r));
    w.Put(ems);
  }
}

FontFace ReadFace(Reader& r) {
  FontFace face;
  // Declarators are initialised from left to right, which matches the order WriteFace put them in.
  const float ascent = r.Get<float>(), descent = r.Get<float>(), lineGap = r.Get<float>();
  face.SetMetrics(ascent, descent, lineGap);
  face.SetFallbackGlyph(r.Glyph());
  // 37 covers the glyph without its four-byte code, so this is a lower bound on the entry. If the
  // data still runs out, the loop goes on with zero values and Read discards the face at its Ok
  // check.
  for (std::uint32_t i = 0, n = r.Count(37); i < n; ++i) {
    // Read in a statement of its own, since the order in which call arguments are evaluated is not
    // fixed.
    const char32_t c = r.Get<std::uint32_t>();
    face.SetGlyph(c, r.Glyph());
  }
  // Two four-byte codes and a float make 12 bytes.
  for (std::uint32_t i = 0, n = r.Count(12); i < n; ++i) {
    const char32_t left = r.Get<std::uint32_t>(), right = r.Get<std::uint32_t>();
    face.SetKerning(left, right, r.Get<float>());
  }
  return face;
}

void WriteSprites(Writer& w, const SpriteAtlas& atlas) {
  w.Put(static_cast<std::uint32_t>(atlas.Sprites().size()));
  for (const SpriteAtlasEntry& s : atlas.Sprites()) {
    w.Text(s.name);
    w.Text(s.file);
    for (int edge : {s.border.left, s.border.top, s.border.right, s.border.bottom}) w.Put(std::int32_t{edge});
    w.Put(static_cast<std::int32_t>(s.image.width));
    w.Put(static_cast<std::int32_t>(s.image.height));
    w.Vec(s.uvMin);
    w.Vec(s.uvMax);
  }
}

// The sprite's pixels, from its uv corner, lie inside the page.
bool InsidePage(const SpriteAtlasEntry& s, const RgbaImage& page) {
  // A uv of 0.25 on a page 1024 wide is pixel 256, so a sprite 768 wide just fits and one of 769
  // does not. A NaN corner fails the comparisons and is turned down as well.
  const float x = s.uvMin.x * static_cast<float>(page.width), y = s.uvMin.y * static_cast<float>(page.height);
  return s.image.width >= 0 && s.image.height >= 0 && x >= 0.0f && y >= 0.0f &&
         x + static_cast<float>(s.image.width) <= static_cast<float>(page.width) &&
         y + static_cast<float>(s.image.height) <= static_cast<float>(page.height);
}

// The page arrives with its sides only, which is all InsidePage needs. One bad record rejects the
// whole list.
std::optional<SpriteAtlas> ReadSprites(Reader& r, RgbaImage page) {
  // 48 bytes is a record with both texts empty: 8 for their lengths, 16 for the borders, 8 for the
  // size and 16 for the uvs.
  std::vector<SpriteAtlasEntry> sprites(r.Count(48));
  for (SpriteAtlasEntry& s : sprites) {
    s.name = r.Text();
    s.file = r.Text();
    // Braced initialisers run left to right, so the four reads follow the left, top, right, bottom
    // order of WriteSprites.
    s.border = {r.Get<std::int32_t>(), r.Get<std::int32_t>(), r.Get<std::int32_t>(), r.Get<std::int32_t>()};
    s.image.width = r.Get<std::int32_t>();
    s.image.height = r.Get<std::int32_t>();
    s.uvMin = r.Vec();
    s.uvMax = r.Vec();
    if (!r.Ok() || !InsidePage(s, page)) return std::nullopt;
  }
  return SpriteAtlas::FromParts(std::move(sprites), std::move(page));
}

}  // namespace

// The order is regular font, bold font if one is named, sprite list, then pictures in list order;
// both keys depend on it.
std::vector<std::string> UiBake::Sources(const UiResourcePaths& paths) {
  std::vector<std::string> files;
  std::string problem;
  files.push_back(Font::Locate(paths.font.regularPath, paths.font.searchFolders, problem));
  if (!paths.font.boldPath.empty())
    files.push_back(Font::Locate(paths.font.boldPath, paths.font.searchFolders, problem));
  const fs::path dir(paths.contentDir);
  files.push_back((dir / paths.spriteList).string());
  const auto items = SpriteAtlasList::Read(files.back(), problem);
  // The font lookups share `problem` with the list, so a message left by any of them empties the
  // result.
  if (!items || !problem.empty()) return {};
  for (const SpriteAtlasListItem& item : *items) files.push_back((dir / item.file).string());
  return files;
}

bool UiBake::Write(const UiResourcePaths& paths, const std::string& file, std::string& error) {
  const std::vector<std::string> sources = Sources(paths);
  std::optional<Font> font = Font::Load(paths.font, &error);
  std::optional<SpriteAtlas> sprites = SpriteAtlas::Read(paths.contentDir, paths.spriteList, error);
  if (sources.empty() || !font || !sprites) {
    if (error.empty()) error = "the UI's font or sprite list cannot be found";
    return false;
  }
  // The body gets its own writer because the head in front of it holds its size.
  Writer w;
  w.Put(font->BakeSize());
  const FontBitmap& bitmap = font->Atlas();
  const RgbaImage& page = sprites->Page();
  for (int size : {bitmap.width, bitmap.height, page.width, page.height}) w.Put(static_cast<std::int32_t>(size));
  WriteFace(w, font->Face(FontStyle::Regular));
  WriteFace(w, font->Face(FontStyle::Bold));
  WriteSprites(w, *sprites);
  Writer head;
  head.Bytes(kMagic.data(), kMagic.size());
  head.Put(StampKey(paths, sources));
  head.Put(BytesKey(paths, sources));
  // Taken before the pixels are appended, so it is the length of the metrics alone and tells
  // ReadPixels how far to skip.
  head.Put(static_cast<std::uint64_t>(w.Out().size()));
  w.Bytes(bitmap.alpha.data(), bitmap.alpha.size());
  w.Bytes(page.pixels.data(), page.pixels.size());
  // Written beside the target and renamed at the end, so a write that fails halfway leaves the
  // previous bake in place.
  const std::string part = file + ".part";
  // The temporary stream closes at the end of this statement, so the size check below sees
  // everything flushed and catches a short write.
  std::ofstream(part, std::ios::binary | std::ios::trunc) << head.Out() << w.Out();
  std::error_code ec;
  if (fs::file_size(part, ec) != head.Out().size() + w.Out().size() || ec) {
    error = "cannot write " + part;
    return false;
  }
  fs::rename(part, file, ec);
  if (ec) error = "cannot write " + file + ": " + ec.message();
  return !ec;
}

// The head of the file: its sources' keys and where the pixels begin.
struct Head {
  // pixelsAt counts from the end of the head, not from the start of the file.
  std::uint64_t stamps = 0, contents = 0, pixelsAt = 0;
};
// 12 bytes of magic and three 8-byte numbers: 36.
constexpr std::size_t kHeadSize = kMagic.size() + 3 * sizeof(std::uint64_t);

// Leaves the stream right behind the head, where Read goes on with the metrics. A stream that
// failed to open fails the first read here.
bool ReadHead(std::ifstream& in, Head& head) {
  std::string bytes(kHeadSize, '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())) || bytes.compare(0, kMagic.size(), kMagic))
    return false;
  Reader r(std::string_view(bytes).substr(kMagic.size()));
  head = {r.Get<std::uint64_t>(), r.Get<std::uint64_t>(), r.Get<std::uint64_t>()};
  // Keeps the metrics below 64 MiB, since Read allocates that many bytes at once.
  return r.Ok() && head.pixelsAt < (1u << 26);
}

// `state` is set ahead of each step to what a return from that step would mean.
std::optional<UiBake::Atlases> UiBake::Read(const UiResourcePaths& paths, const std::string& file, State& state) {
  std::error_code ec;
  state = State::Missing;
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  Head head;
  state = State::Broken;
  if (!ReadHead(in, head)) return std::nullopt;
  const std::vector<std::string> sources = Sources(paths);
  state = State::Stale;
  // Either key is enough. A copied content folder with new file times fails the stamps but passes
  // on the bytes, and matching stamps spare reading the sources.
  if (sources.empty() || (StampKey(paths, sources) != head.stamps && BytesKey(paths, sources) != head.contents))
    return std::nullopt;
  state = State::Broken;
  std::string bytes(head.pixelsAt, '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
  Reader r(bytes);
  const float bakeSize = r.Get<float>();
  FontBitmap bitmap;
  RgbaImage page;
  bitmap.width = r.Side();
  bitmap.height = r.Side();
  page.width = r.Side();
  page.height = r.Side();
  FontFace regular = ReadFace(r);
  FontFace bold = ReadFace(r);
  std::optional<SpriteAtlas> sprites = ReadSprites(r, std::move(page));
  // Ok is tested here as well because ReadSprites checks it only inside its loop, which does not
  // run for an empty list.
  if (!r.Ok() || !sprites) return std::nullopt;
  state = State::Fresh;
  return Atlases{Font::FromParts(std::move(regular), std::move(bold), std::move(bitmap), bakeSize),
                 std::move(*sprites)};
}

// Needs the widths and heights Read filled in, as the buffers are sized from them. It does not
// compare the keys with the sources again.
bool UiBake::ReadPixels(const std::string& file, FontBitmap& font, RgbaImage& page) {
  std::ifstream in(file, std::ios::binary);
  Head head;
  if (!ReadHead(in, head) || !in.seekg(static_cast<std::streamoff>(kHeadSize + head.pixelsAt))) return false;
  font.alpha.resize(static_cast<std::size_t>(font.width) * font.height);
  page.pixels.resize(static_cast<std::size_t>(page.width) * page.height * 4);
  // Font alpha first, then the page, in the order Write appended them.
  return in.read(reinterpret_cast<char*>(font.alpha.data()), static_cast<std::streamsize>(font.alpha.size())) &&
         in.read(reinterpret_cast<char*>(page.pixels.data()), static_cast<std::streamsize>(page.pixels.size()));
}

}  // namespace engine
