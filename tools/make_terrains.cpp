// Paints the layout pictures of the mining terrains and writes them as PNGs to <content>/terrains/.
// Each picture is a field of cells (one pixel per block) with its palette in the right column:
// pixel k below the top-right corner is block kind k (Block01, Block02, ...); cells of alpha
// below 255 hold iron when the terrain is first created. The shapes come from a few blobs with a
// fixed noise on their edge, cut by walkways, so the fields look hand-drawn and a designer can go
// on editing them in any paint program. Running it again gives the same bytes.
//
//   tool_make_terrains [--content DIR]     (DIR defaults to ./content)
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

using glm::vec2;
using Rgba = glm::u8vec4;

// The palette every picture shares, in entry order, in the colours the block table gives the
// kinds: Block01 pale stone, Block02 grey rock, Block03 dark slate, Block04 red rock, Block05
// basalt. A picture lists as many entries as its source's `kinds`.
const std::vector<Rgba> kPalette = {
    {168, 159, 145, 255}, {127, 132, 138, 255}, {85, 96, 107, 255}, {156, 95, 74, 255}, {51, 54, 61, 255}};
constexpr std::uint8_t kIronAlpha = 160;

// Smooth value noise from a fixed integer hash: the same numbers on every machine.
float Hash(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}
float Noise(vec2 p, int seed) {
  const glm::ivec2 i(std::floor(p.x), std::floor(p.y));
  const vec2 f = p - vec2(i);
  const vec2 u = f * f * (3.0f - 2.0f * f);
  const float a = Hash(i.x, i.y, seed), b = Hash(i.x + 1, i.y, seed);
  const float c = Hash(i.x, i.y + 1, seed), d = Hash(i.x + 1, i.y + 1, seed);
  return glm::mix(glm::mix(a, b, u.x), glm::mix(c, d, u.x), u.y);
}

struct Blob {
  vec2 centre;  // cells
  vec2 radius;  // cells
};

struct Walkway {
  vec2 from, to;  // cells
  float halfWidth;
};

struct Patch {
  vec2 centre;
  float radius;
  int kind;  // 0 keeps the field's kind; iron patches set iron only
  bool iron;
};

struct TerrainSource {
  std::string file;
  int columns, rows;  // cell area; the picture is one column and one row larger
  int seed;
  std::vector<Blob> blobs;
  std::vector<Walkway> walkways;
  std::vector<Patch> patches;
  int baseKind = 1;    // the kind of the field
  int rimKind = 2;     // the kind of its outer ring
  float scale = 1.0f;  // cells per unit of the coordinates above
  int kinds = 4;       // palette entries in the picture
  int Columns() const { return static_cast<int>(std::lround(columns * scale)); }
  int Rows() const { return static_cast<int>(std::lround(rows * scale)); }
};

float DistanceToSegment(vec2 p, vec2 a, vec2 b) {
  const vec2 ab = b - a;
  if (glm::dot(ab, ab) < 1e-6f) return glm::distance(p, a);  // a round clearing
  const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::distance(p, a + t * ab);
}

// How deep a cell lies inside the blobs: above 1 inside, the edge wobbling with the noise.
float Inside(const TerrainSource& s, vec2 p) {
  float best = 0.0f;
  for (const Blob& b : s.blobs) {
    const vec2 d = (p - b.centre) / b.radius;
    best = std::max(best, 1.0f / std::max(glm::length(d), 1e-3f));
  }
  return best * (0.85f + 0.3f * Noise(p * 0.18f, s.seed));
}

int KindAt(const TerrainSource& s, vec2 p, float depth, bool& iron) {
  iron = false;
  int kind = depth < 1.18f ? s.rimKind : s.baseKind;
  if (Noise(p * 0.12f, s.seed + 7) > 0.72f) kind = 3;  // seams of hard slate
  for (const Patch& patch : s.patches) {
    const float r = patch.radius * (0.8f + 0.4f * Noise(p * 0.5f, s.seed + 3));
    if (glm::distance(p, patch.centre) > r) continue;
    if (patch.kind) kind = patch.kind;
    iron = iron || patch.iron;
  }
  return kind;
}

// Pixels top row first, as PNG stores them; cells are addressed with row 0 at the bottom.
std::vector<Rgba> Paint(const TerrainSource& s, int& cells) {
  const int width = s.Columns() + 1, height = s.Rows() + 1;
  std::vector<Rgba> pixels(static_cast<std::size_t>(width) * height, Rgba(0, 0, 0, 0));
  auto at = [&](int column, int rowFromTop) -> Rgba& {
    return pixels[static_cast<std::size_t>(rowFromTop) * width + column];
  };
  for (int k = 0; k < s.kinds; ++k) at(width - 1, k + 1) = kPalette[static_cast<std::size_t>(k)];
  cells = 0;
  for (int row = 0; row < s.Rows(); ++row) {
    for (int column = 0; column < s.Columns(); ++column) {
      const vec2 p = vec2(column + 0.5f, row + 0.5f) / s.scale;
      const float depth = Inside(s, p);
      if (depth < 1.0f) continue;
      bool onWalkway = false;
      for (const Walkway& w : s.walkways) onWalkway = onWalkway || DistanceToSegment(p, w.from, w.to) < w.halfWidth;
      if (onWalkway) continue;
      bool iron = false;
      Rgba colour = kPalette[static_cast<std::size_t>(KindAt(s, p, depth, iron) - 1)];
      if (iron) colour.a = kIronAlpha;
      at(column, height - 1 - row) = colour;
      ++cells;
    }
  }
  return pixels;
}

std::vector<TerrainSource> Sources() {
  return {
      // Zone01: a quarry with two walkways crossing it, a ridge to the east and a small pit.
      {"Zone01_Quarry.png",
       44,
       40,
       11,
       {{{16, 20}, {14, 15}}, {{30, 24}, {12, 11}}, {{22, 9}, {9, 6}}},
       {{{0, 21}, {44, 17}, 1.6f}, {{23, 40}, {20, 0}, 1.4f}},
       // The last patch is the pale vein on both banks of the walkway where the miner starts: the
       // first blocks a new player reaches hold iron and break in three hits.
       {{{12, 28}, 3.5f, 0, true},
        {{33, 13}, 3.0f, 4, true},
        {{29, 30}, 2.5f, 0, true},
        {{40.0f, 19.4f}, 1.0f, 1, true}},
       1,
       2,
       1.45f},
      {"Zone01_Ridge.png",
       18,
       48,
       23,
       {{{9, 12}, {7, 11}}, {{8, 32}, {6, 13}}},
       {{{0, 22}, {18, 24}, 1.3f}},
       {{{9, 38}, 2.5f, 4, true}, {{7, 8}, 2.0f, 0, true}},
       2,
       1,
       1.35f},
      {"Zone01_Pit.png",
       24,
       20,
       37,
       {{{12, 10}, {11, 9}}},
       {{{12, 10}, {12, 10}, 3.0f}},
       {{{5, 12}, 2.5f, 0, true}, {{18, 6}, 2.0f, 3, true}},
       3,
       1,
       1.3f},
      // Zones 2 to 4: an outcrop of pale stone by the rail where the train sets the miner down, its
      // near end a vein of iron, so the first blocks met in a new zone pay at once.
      {"Zone02_Outcrop.png", 6, 5, 59, {{{3.0f, 2.5f}, {2.7f, 2.1f}}}, {}, {{{0.9f, 2.8f}, 1.3f, 1, true}}, 1, 1, 1.3f},
      {"Zone03_Outcrop.png", 6, 5, 61, {{{3.0f, 2.5f}, {2.7f, 2.1f}}}, {}, {{{0.9f, 2.8f}, 1.3f, 1, true}}, 1, 1, 1.3f},
      {"Zone04_Outcrop.png", 6, 5, 73, {{{3.0f, 2.5f}, {2.7f, 2.1f}}}, {}, {{{0.9f, 2.8f}, 1.3f, 1, true}}, 1, 2, 1.3f},
      // Zone02: a canyon of two long banks and a crater with an iron-rich floor.
      {"Zone02_Canyon.png",
       40,
       36,
       53,
       {{{9, 18}, {8, 17}}, {{31, 18}, {8, 16}}},
       {{{20, 0}, {20, 36}, 3.5f}, {{0, 12}, {40, 26}, 1.4f}},
       {{{8, 26}, 3.0f, 4, true}, {{32, 9}, 3.5f, 0, true}},
       1,
       4,
       1.3f},
      {"Zone02_Crater.png",
       30,
       30,
       71,
       {{{15, 15}, {14, 14}}},
       {{{15, 15}, {15, 15}, 4.5f}, {{15, 0}, {15, 30}, 1.2f}},
       {{{15, 15}, 7.0f, 4, true}},
       2,
       3,
       1.2f},
      // Zone03: a mesa cut by a cross of walkways, a basin of grey rock round an iron floor, and a
      // spur of grey rock ringed with slate by the far end of the rail.
      {"Zone03_Mesa.png",
       40,
       40,
       89,
       {{{14, 14}, {13, 12}}, {{27, 26}, {12, 13}}, {{12, 30}, {8, 8}}},
       {{{0, 20}, {40, 20}, 1.5f}, {{20, 0}, {20, 40}, 1.5f}},
       {{{10, 10}, 3.5f, 0, true}, {{30, 30}, 3.0f, 0, true}, {{12, 31}, 2.5f, 0, true}},
       2,
       1,
       1.3f},
      {"Zone03_Basin.png",
       30,
       34,
       97,
       {{{15, 17}, {14, 16}}},
       {{{15, 17}, {15, 17}, 3.5f}, {{0, 8}, {30, 8}, 1.3f}},
       {{{15, 17}, 5.0f, 0, true}, {{6, 27}, 2.5f, 0, true}},
       2,
       3,
       1.25f},
      {"Zone03_Spur.png",
       22,
       18,
       101,
       {{{8, 9}, {7, 8}}, {{16, 9}, {6, 7}}},
       {},
       {{{16, 9}, 2.5f, 0, true}},
       2,
       3,
       1.3f},
      // Zone04: a long gorge of slate with red rock walls and a basalt outcrop, a summit of slate and red rock (the
      // last zone's rock is the hardest, for a hammer upgraded on the way), and a ledge with the last iron before
      // the end of the line.
      {"Zone04_Gorge.png",
       44,
       30,
       113,
       {{{11, 15}, {10, 14}}, {{33, 15}, {10, 13}}},
       {{{22, 0}, {22, 30}, 2.5f}, {{0, 15}, {44, 15}, 1.3f}},
       {{{8, 22}, 3.0f, 0, true}, {{36, 8}, 3.0f, 0, true}, {{36, 23}, 3.0f, 0, true}, {{22, 15}, 2.0f, 5, false}},
       3,
       4,
       1.3f,
       5},
      {"Zone04_Summit.png",
       28,
       40,
       127,
       {{{14, 20}, {13, 19}}},
       {{{0, 14}, {28, 26}, 1.4f}},
       {{{14, 32}, 3.5f, 0, true}, {{10, 8}, 3.0f, 0, true}, {{18, 20}, 2.5f, 5, false}},
       3,
       4,
       1.3f,
       5},
      {"Zone04_Ledge.png",
       24,
       16,
       131,
       {{{12, 8}, {11, 7}}},
       {{{12, 0}, {12, 16}, 1.3f}},
       {{{6, 8}, 2.5f, 0, true}, {{18, 8}, 2.5f, 4, true}},
       1,
       3,
       1.3f},
  };
}

bool Write(const std::string& path, const TerrainSource& s, const std::vector<Rgba>& pixels) {
  return stbi_write_png(path.c_str(), s.Columns() + 1, s.Rows() + 1, 4, pixels.data(), (s.Columns() + 1) * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Paints the terrain layout pictures into <content>/terrains/");
  std::string content = "content";
  app.add_option("--content", content, "content folder");
  CLI11_PARSE(app, argc, argv);

  const std::filesystem::path dir = std::filesystem::path(content) / "terrains";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (const TerrainSource& source : Sources()) {
    int cells = 0;
    const std::vector<Rgba> pixels = Paint(source, cells);
    const std::string path = (dir / source.file).string();
    if (!Write(path, source, pixels)) {
      engine::Log::Error("[make_terrains] cannot write {}", path);
      return 1;
    }
    engine::Log::Info("[make_terrains] {}: {} x {} cells, {} blocks", path, source.Columns(), source.Rows(), cells);
  }
  return 0;
}
