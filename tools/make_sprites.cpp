// Draws the UI sprites (icons, joystick parts, country flags) in code and writes them as PNGs to
// <content>/ui/, together with the sprite list <content>/ui/sprites.json. Running it again gives
// the same bytes, so the generated files can live in the repository.
//
//   tool_make_sprites [--content DIR]     (DIR defaults to ./content)
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

// A shape answers whether a point lies inside it. Points are in units of the canvas height, so a
// circle stays round on a wide flag.
using Shape = std::function<bool(vec2)>;
using Paint = std::function<vec4(vec2)>;

// The returned closure holds copies of its arguments, so a shape stays valid after the values it
// was built from are gone. Points exactly on the edge count as inside.
Shape Circle(vec2 c, float r) {
  return [=](vec2 p) { return glm::distance(p, c) <= r; };
}
Shape Ring(vec2 c, float inner, float outer) {
  return [=](vec2 p) {
    float d = glm::distance(p, c);
    return d >= inner && d <= outer;
  };
}
Shape Rect(vec2 min, vec2 max) {
  return [=](vec2 p) { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; };
}
// Clamping the point to the rectangle inset by r finds the nearest spot of that inner area, so the
// distance is zero in the middle and measured from an arc centre at the corners. With r 0.3 on the
// unit square, (0.05, 0.05) clamps to (0.3, 0.3), is about 0.35 away and falls outside. Keep r at
// no more than half the shorter side, or the clamp limits cross.
Shape RoundRect(vec2 min, vec2 max, float r) {
  return [=](vec2 p) {
    vec2 q = glm::clamp(p, min + r, max - r);
    return Rect(min, max)(p) && glm::distance(p, q) <= r;
  };
}
// Even-odd rule, so concave outlines (arrows, stars) fill correctly.
Shape Polygon(std::vector<vec2> points) {
  return [points = std::move(points)](vec2 p) {
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is tested without
    // repeating the first point. The points may run in either direction.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      vec2 a = points[i], b = points[j];
      // The first comparison is false for horizontal edges, so the division by b.y - a.y is not
      // reached with zero. Having > on both ends also counts a vertex lying exactly at p.y once
      // for an outline that passes through it.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
  };
}
// Clamping the projection t to the segment gives both ends round caps of halfWidth. The ends must
// differ, because the squared length is a divisor.
Shape Segment(vec2 a, vec2 b, float halfWidth) {
  return [=](vec2 p) {
    float t = glm::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
    return glm::distance(p, a + t * (b - a)) <= halfWidth;
  };
}
// Returns tips * 2 points that alternate between the outer and inner radius, in steps of pi /
// tips: 36 degrees for five tips. As y grows downwards, starting at minus half pi puts the first
// tip straight up, and a positive turn rotates clockwise on screen.
std::vector<vec2> StarPoints(vec2 c, float outer, float inner, int tips, float turn = 0.0f) {
  std::vector<vec2> points;
  for (int i = 0; i < tips * 2; ++i) {
    float angle = turn - glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / static_cast<float>(tips);
    float r = i % 2 == 0 ? outer : inner;
    points.push_back(c + r * vec2(std::cos(angle), std::sin(angle)));
  }
  return points;
}
Shape Star(vec2 c, float outer, int tips = 5) { return Polygon(StarPoints(c, outer, outer * 0.4f, tips)); }
// The same polygon grown about a centre, for outlines drawn underneath.
std::vector<vec2> Grow(std::vector<vec2> points, vec2 centre, float factor) {
  // The vector was passed by value, so the caller's outline is left alone. The shift grows with
  // distance from the centre: a factor of 1.08 moves a point 0.4 away by 0.032.
  for (vec2& p : points) p = centre + (p - centre) * factor;
  return points;
}

// Takes 0xRRGGBB, so 0xF2C14E becomes 242, 193 and 78, each divided by 255. The colour is not
// multiplied by alpha, which is what Blend expects.
vec4 Rgb(int hex, float alpha = 1.0f) {
  return {static_cast<float>((hex >> 16) & 255) / 255.0f, static_cast<float>((hex >> 8) & 255) / 255.0f,
          static_cast<float>(hex & 255) / 255.0f, alpha};
}

// Holds an image as float colours, row by row from the top. Pixels start transparent, and each
// Fill blends one layer over what is there, so the order of the calls decides what covers what.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height)) {}

  float Width() const { return static_cast<float>(width_) / static_cast<float>(height_); }

  void Fill(const Shape& shape, vec4 color) {
    Fill(shape, [color](vec2) { return color; });
  }
  // Coverage comes from a 4 x 4 grid of samples per pixel: smooth edges without any curve maths.
  void Fill(const Shape& shape, const Paint& paint) {
    // Samples sit at 0.125, 0.375, 0.625 and 0.875 of a pixel on both axes, which gives 17
    // possible coverage levels.
    constexpr int kSamples = 4;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        int hits = 0;
        for (int sy = 0; sy < kSamples; ++sy)
          for (int sx = 0; sx < kSamples; ++sx)
            hits += shape(ToUnits(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples));
        if (hits == 0) continue;
        // The paint is asked once, at the pixel centre, which may lie just outside the shape on an
        // edge pixel. A paint must therefore give sensible colours slightly beyond its shape.
        vec4 color = paint(ToUnits(x + 0.5f, y + 0.5f));
        // Coverage scales the paint's own alpha: 8 hits of 16 with alpha 0.6 give 0.3.
        color.a *= static_cast<float>(hits) / (kSamples * kSamples);
        Blend(pixels_[static_cast<std::size_t>(y * width_ + x)], color);
      }
    }
  }

  // Colours stay floats until here, so stacked layers do not add up rounding errors. The clamp
  // keeps the rounded value within a byte. The folder must already exist; false means the file
  // could not be written.
  bool WritePng(const std::string& path) const {
    std::vector<unsigned char> bytes;
    for (const vec4& p : pixels_) {
      for (int c = 0; c < 4; ++c)
        bytes.push_back(static_cast<unsigned char>(std::lround(glm::clamp(p[c], 0.0f, 1.0f) * 255.0f)));
    }
    return stbi_write_png(path.c_str(), width_, height_, 4, bytes.data(), width_ * 4) != 0;
  }

 private:
  // Both axes are divided by the height, so the right edge of a 120 x 80 flag is 1.5, not 1.
  // Fractional pixel positions are expected.
  vec2 ToUnits(float x, float y) const { return vec2(x, y) / static_cast<float>(height_); }

  // Straight-alpha "over".
  static void Blend(vec4& dst, vec4 src) {
    float a = src.a + dst.a * (1.0f - src.a);
    // With both alphas zero there is no colour to mix, and the division below would be by zero.
    if (a <= 0.0f) return;
    // Weighting by alpha keeps the colour of empty pixels out of soft edges: half-covered white
    // over a transparent pixel stays pure white with alpha 0.5.
    vec3 rgb = (vec3(src) * src.a + vec3(dst) * dst.a * (1.0f - src.a)) / a;
    dst = vec4(rgb, a);
  }
  int width_;
  int height_;
  std::vector<vec4> pixels_;
};

constexpr int kIcon = 128;
// The ratio of these two must stay equal to kW, as the flags use kW as their right edge.
constexpr int kFlagWidth = 120;
constexpr int kFlagHeight = 80;
// The centre of a square canvas only; flags have theirs at kW / 2.
const vec2 kMiddle{0.5f, 0.5f};

// ---- icons -------------------------------------------------------------------------------

Canvas Coin() {
  Canvas c(kIcon, kIcon);
  c.Fill(Circle(kMiddle, 0.47f), Rgb(0xB07A10));
  // The smaller radius leaves a dark rim 0.07 wide. The gradient keeps its first colour down to y
  // of about 0.14 and reaches the second at about 0.86.
  c.Fill(Circle(kMiddle, 0.40f),
         [](vec2 p) { return glm::mix(Rgb(0xFFE27A), Rgb(0xF2B01E), glm::clamp(p.y * 1.4f - 0.2f, 0.0f, 1.0f)); });
  c.Fill(Ring(kMiddle, 0.29f, 0.32f), Rgb(0xC98E12));
  c.Fill(Star(kMiddle, 0.19f), Rgb(0xD99A14));
  c.Fill(Segment({0.27f, 0.36f}, {0.36f, 0.24f}, 0.035f), Rgb(0xFFFFFF, 0.6f));
  return c;
}

// A four-pointed glint with a soft halo, white: the shine that twinkles over coins and gold.
Canvas Sparkle() {
  Canvas c(kIcon, kIcon);
  c.Fill(Circle(kMiddle, 0.30f), [](vec2 p) {
    // d runs from 0 at the centre to 1 at the rim, and the squared falloff fades to nothing there:
    // halfway out the alpha is 0.55 * 0.25, about 0.14.
    const float d = glm::distance(p, kMiddle) / 0.30f;
    return Rgb(0xFFF6D0, 0.55f * (1.0f - d) * (1.0f - d));
  });
  // Tips are 90 degrees apart, so an eighth of a full turn places these shorter ones midway
  // between the tips of the white star drawn next.
  c.Fill(Polygon(StarPoints(kMiddle, 0.30f, 0.05f, 4, glm::quarter_pi<float>())), Rgb(0xFFF3C4, 0.8f));
  c.Fill(Polygon(StarPoints(kMiddle, 0.49f, 0.06f, 4)), Rgb(0xFFFFFF));
  c.Fill(Circle(kMiddle, 0.07f), Rgb(0xFFFFFF));
  return c;
}

Canvas Arrow() {  // points up; rotate it in the UI
  Canvas c(kIcon, kIcon);
  c.Fill(Polygon(
             {{0.5f, 0.06f}, {0.9f, 0.5f}, {0.64f, 0.5f}, {0.64f, 0.94f}, {0.36f, 0.94f}, {0.36f, 0.5f}, {0.1f, 0.5f}}),
         Rgb(0xFFFFFF));
  return c;
}

// Ore repeats several of these corners in its light and dark facets, so moving one here means
// moving it there too.
const std::vector<vec2> kChunk{{0.30f, 0.16f}, {0.66f, 0.12f}, {0.90f, 0.40f}, {0.82f, 0.78f},
                               {0.50f, 0.90f}, {0.14f, 0.74f}, {0.10f, 0.38f}};

// The colours are 0xRRGGBB, laid down from the outline up to the flecks. The grown chunk goes
// first, so only the margin beyond the body remains visible as an outline.
Canvas Ore(int outline, int body, int light, int dark, int fleck, bool sparkle) {
  Canvas c(kIcon, kIcon);
  c.Fill(Polygon(Grow(kChunk, kMiddle, 1.08f)), Rgb(outline));
  c.Fill(Polygon(kChunk), Rgb(body));
  // The light and dark facets meet at the inner point (0.52, 0.44); their other corners lie on the
  // chunk's outline.
  c.Fill(Polygon({{0.30f, 0.16f}, {0.66f, 0.12f}, {0.52f, 0.44f}, {0.10f, 0.38f}}), Rgb(light));
  c.Fill(Polygon({{0.52f, 0.44f}, {0.90f, 0.40f}, {0.82f, 0.78f}, {0.50f, 0.90f}}), Rgb(dark));
  // Nuggets of the ore in the rock: lumpy, of uneven sizes, so the chunk does not read as a die.
  const vec3 nuggets[] = {{0.32f, 0.62f, 0.085f},
                          {0.63f, 0.67f, 0.06f},
                          {0.43f, 0.29f, 0.055f},
                          {0.75f, 0.45f, 0.045f},
                          {0.22f, 0.45f, 0.04f}};
  // Each nugget holds x, y and an outer radius. The index turns each one 0.6 radians further than
  // the last, so the same four-tipped shape does not look repeated.
  for (int i = 0; const vec3& n : nuggets) {
    c.Fill(Polygon(StarPoints({n.x, n.y}, n.z, n.z * 0.72f, 4, 0.6f * static_cast<float>(i++))), Rgb(fleck));
  }
  if (sparkle) c.Fill(Polygon(StarPoints({0.70f, 0.24f}, 0.14f, 0.035f, 4)), Rgb(0xFFFFFF, 0.95f));
  return c;
}

Canvas Hammer() {
  Canvas c(kIcon, kIcon);
  vec2 grip{0.24f, 0.86f}, top{0.60f, 0.36f};
  // The wider dark stroke goes underneath, leaving an outline of 0.025 around the handle.
  c.Fill(Segment(grip, top, 0.075f), Rgb(0x5A3412));
  c.Fill(Segment(grip, top, 0.05f), Rgb(0x9A6132));
  // A unit frame that follows the handle, here about (0.58, -0.81) and (0.81, 0.58). The head is
  // built from it, so it stays square to the handle if grip or top moves.
  vec2 along = glm::normalize(top - grip), across{-along.y, along.x};
  vec2 centre = top + along * 0.04f;
  // Adds the same amount to both half-sizes, so the outline is equally thick on all sides. Scaling
  // with Grow would make it thicker at the far ends of this long shape.
  auto head = [&](float grow) {
    float l = 0.30f + grow, w = 0.11f + grow;
    return Polygon({centre + across * l + along * w, centre - across * l + along * w, centre - across * l - along * w,
                    centre + across * l - along * w});
  };
  c.Fill(head(0.03f), Rgb(0x3A3F47));
  c.Fill(head(0.0f), Rgb(0x9AA3AE));
  c.Fill(Segment(centre + across * 0.26f + along * 0.06f, centre - across * 0.26f + along * 0.06f, 0.025f),
         Rgb(0xD5DCE4));
  return c;
}

std::vector<vec2> Chevron(float x) {
  // The shape is 0.46 wide and centred on (x + 0.23, 0.5), the point Speed grows its outline
  // about; the two must change together.
  return {{x, 0.16f}, {x + 0.16f, 0.16f}, {x + 0.46f, 0.5f}, {x + 0.16f, 0.84f}, {x, 0.84f}, {x + 0.30f, 0.5f}};
}

Canvas Speed() {
  Canvas c(kIcon, kIcon);
  for (float x : {0.08f, 0.42f}) {
    c.Fill(Polygon(Grow(Chevron(x), {x + 0.23f, 0.5f}, 1.12f)), Rgb(0x0B4F6C));
    c.Fill(Polygon(Chevron(x)), Rgb(0x46D2FF));
  }
  return c;
}

Canvas Capacity() {  // a backpack
  Canvas c(kIcon, kIcon);
  // The ring is drawn before the body, which starts at y 0.22 and hides its lower part, so only
  // the upper arc shows as a handle.
  c.Fill(Ring({0.5f, 0.24f}, 0.09f, 0.15f), Rgb(0x5A3412));
  c.Fill(RoundRect({0.14f, 0.22f}, {0.86f, 0.94f}, 0.16f), Rgb(0x5A3412));
  c.Fill(RoundRect({0.18f, 0.26f}, {0.82f, 0.90f}, 0.13f), Rgb(0xD9772B));
  // At 0.20 high, the flap uses the largest radius RoundRect can take, 0.10.
  c.Fill(RoundRect({0.18f, 0.26f}, {0.82f, 0.46f}, 0.10f), Rgb(0xB85D1C));
  c.Fill(RoundRect({0.30f, 0.58f}, {0.70f, 0.84f}, 0.07f), Rgb(0xB85D1C));
  c.Fill(Rect({0.30f, 0.64f}, {0.70f, 0.67f}), Rgb(0x8A4210));
  c.Fill(Circle({0.5f, 0.46f}, 0.045f), Rgb(0xF2C14E));
  return c;
}

Canvas JoystickBase() {
  Canvas c(kIcon, kIcon);
  // The faint disc reaches 0.45, under the ring that starts at 0.42, so no gap shows between them.
  c.Fill(Circle(kMiddle, 0.45f), Rgb(0xFFFFFF, 0.22f));
  c.Fill(Ring(kMiddle, 0.42f, 0.49f), Rgb(0xFFFFFF));
  return c;
}

Canvas JoystickHandle() {
  Canvas c(kIcon, kIcon);
  c.Fill(Circle(kMiddle, 0.48f), [](vec2 p) {
    // Shading is measured from a point up and left of the centre. The farthest rim lies about 0.62
    // from it, so shade comes close to 1 there.
    float shade = glm::clamp(glm::distance(p, vec2(0.42f, 0.38f)) * 1.6f, 0.0f, 1.0f);
    return glm::mix(Rgb(0xFFFFFF), Rgb(0xD8D8D8), shade);
  });
  return c;
}

Canvas Solid(int size, vec4 color) {
  Canvas c(size, size);
  c.Fill(Rect({0.0f, 0.0f}, {1.0f, 1.0f}), color);
  return c;
}

Canvas Panel() {  // white rounded rectangle for nine-slice backgrounds; border 24 px
  Canvas c(64, 64);
  // The corner radius is 0.3 * 64, about 19 pixels, which fits inside the 24 pixel border listed
  // in Sources. A larger radius would put part of the curve into the stretched area.
  c.Fill(RoundRect({0.0f, 0.0f}, {1.0f, 1.0f}, 0.3f), Rgb(0xFFFFFF));
  return c;
}

// ---- flags (3:2; x runs 0..1.5, y 0..1) ---------------------------------------------------

constexpr float kW = 1.5f;

// Each pair is a share of the flag and its colour, running left to right when vertical and top to
// bottom otherwise. The shares should add up to 1, since what they leave over stays transparent.
// Portugal's 0.4 and 0.6 cover x from 0 to 0.6 and from 0.6 to 1.5.
Canvas Bands(std::initializer_list<std::pair<float, int>> bands, bool vertical) {
  Canvas c(kFlagWidth, kFlagHeight);
  float at = 0.0f;
  for (auto [share, color] : bands) {
    Shape band = vertical ? Rect({at * kW, 0.0f}, {(at + share) * kW, 1.0f}) : Rect({0.0f, at}, {kW, at + share});
    c.Fill(band, Rgb(color));
    at += share;
  }
  return c;
}

Canvas Blank() {
  Canvas c = Bands({{1.0f, 0x8C939C}}, false);
  c.Fill(Rect({0.06f, 0.06f}, {kW - 0.06f, 0.94f}), Rgb(0xE4E7EB));
  return c;
}

Canvas Argentina() {
  Canvas c = Bands({{1 / 3.0f, 0x74ACDF}, {1 / 3.0f, 0xFFFFFF}, {1 / 3.0f, 0x74ACDF}}, false);
  c.Fill(Polygon(StarPoints({kW / 2, 0.5f}, 0.15f, 0.09f, 12)), Rgb(0xF6B40E));
  c.Fill(Circle({kW / 2, 0.5f}, 0.08f), Rgb(0xF6B40E));
  return c;
}

Canvas Brazil() {
  Canvas c = Bands({{1.0f, 0x009C3B}}, false);
  c.Fill(Polygon({{kW / 2, 0.09f}, {kW - 0.12f, 0.5f}, {kW / 2, 0.91f}, {0.12f, 0.5f}}), Rgb(0xFFDF00));
  c.Fill(Circle({kW / 2, 0.5f}, 0.23f), Rgb(0x002776));
  // The white band is the part of a large ring that lies within the blue disc; without the second
  // test it would run on across the rest of the flag. The disc's centre and radius are repeated
  // here and must match the fill above.
  c.Fill(
      [](vec2 p) {
        return Ring({kW / 2 - 0.1f, 0.9f}, 0.5f, 0.55f)(p) && Circle({kW / 2, 0.5f}, 0.23f)(p);
      },
      Rgb(0xFFFFFF));
  return c;
}

Canvas China() {
  Canvas c = Bands({{1.0f, 0xDE2910}}, false);
  c.Fill(Star({0.25f, 0.25f}, 0.15f), Rgb(0xFFDE00));
  for (vec2 at : {vec2(0.50f, 0.10f), vec2(0.60f, 0.20f), vec2(0.60f, 0.35f), vec2(0.50f, 0.45f)}) {
    c.Fill(Star(at, 0.05f), Rgb(0xFFDE00));
  }
  return c;
}

Canvas England() {
  Canvas c = Bands({{1.0f, 0xFFFFFF}}, false);
  c.Fill(Rect({0.0f, 0.4f}, {kW, 0.6f}), Rgb(0xCE1124));
  c.Fill(Rect({kW / 2 - 0.1f, 0.0f}, {kW / 2 + 0.1f, 1.0f}), Rgb(0xCE1124));
  return c;
}

Canvas Italy() { return Bands({{1 / 3.0f, 0x009246}, {1 / 3.0f, 0xFFFFFF}, {1 / 3.0f, 0xCE2B37}}, true); }

Canvas Japan() {
  Canvas c = Bands({{1.0f, 0xFFFFFF}}, false);
  c.Fill(Circle({kW / 2, 0.5f}, 0.3f), Rgb(0xBC002D));
  return c;
}

Canvas Portugal() {
  Canvas c = Bands({{0.4f, 0x006600}, {0.6f, 0xFF0000}}, true);
  // Lies on the line between the two bands, so the 0.4 here must match the share of the first.
  vec2 centre{0.4f * kW, 0.5f};
  c.Fill(Ring(centre, 0.16f, 0.22f), Rgb(0xFFE000));
  c.Fill(RoundRect(centre - vec2(0.11f, 0.13f), centre + vec2(0.11f, 0.13f), 0.05f), Rgb(0xFFFFFF));
  c.Fill(RoundRect(centre - vec2(0.07f, 0.09f), centre + vec2(0.07f, 0.09f), 0.03f), Rgb(0xD80027));
  return c;
}

Canvas Russia() { return Bands({{1 / 3.0f, 0xFFFFFF}, {1 / 3.0f, 0x0039A6}, {1 / 3.0f, 0xD52B1E}}, false); }

Canvas Spain() { return Bands({{0.25f, 0xAA151B}, {0.5f, 0xF1BF00}, {0.25f, 0xAA151B}}, false); }

Canvas UnitedStates() {
  Canvas c(kFlagWidth, kFlagHeight);
  // Even stripes are red, so with 13 of them both the first and the last are red.
  for (int i = 0; i < 13; ++i) {
    float h = 1.0f / 13.0f;
    c.Fill(Rect({0.0f, i * h}, {kW, (i + 1) * h}), Rgb(i % 2 == 0 ? 0xB22234 : 0xFFFFFF));
  }
  // Seven stripes high, so the lower edge falls exactly between two stripes.
  float cantonW = 0.6f, cantonH = 7.0f / 13.0f;
  c.Fill(Rect({0.0f, 0.0f}, {cantonW, cantonH}), Rgb(0x3C3B6E));
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 6; ++col) {
      // Even rows shift left by an eighth of a column and odd rows right by the same, which
      // staggers them evenly. Columns are 0.1 apart: the first star sits at x 0.0375 in row 0 and
      // 0.0625 in row 1. With a radius of 0.036, the outermost stars just fit in the canton.
      vec2 at{(col + 0.5f + 0.25f * (row % 2) - 0.125f) * cantonW / 6.0f, (row + 0.5f) * cantonH / 5.0f};
      c.Fill(Star(at, 0.036f), Rgb(0xFFFFFF));
    }
  }
  return c;
}

// One entry of the sprite list. The name is its key in sprites.json, so it must be unique, while
// several entries may share a file. A border above 0 is written to the list in pixels.
struct SpriteSource {
  std::string name;
  std::string file;  // under ui/
  std::function<Canvas()> draw;
  int border = 0;
};

// The entries appear in sprites.json in this order. Entries that share a file must share the
// drawing too, since the file is written once for each and the last one stays.
std::vector<SpriteSource> Sources() {
  return {
      {"coin", "coin.png", Coin},
      {"COIN", "coin.png", Coin},  // the name rich text uses for the coin
      {"arrow", "arrow.png", Arrow},
      {"iron", "iron.png", [] { return Ore(0x2E3238, 0x7D8590, 0xB4BCC6, 0x5B626C, 0xA65A36, false); }},
      {"gold", "gold.png", [] { return Ore(0x6B4A06, 0xE8B422, 0xFFE58A, 0xB8860B, 0xFFF4C2, true); }},
      {"hammer", "hammer.png", Hammer},
      {"speed", "speed.png", Speed},
      {"capacity", "capacity.png", Capacity},
      {"joystick_base", "joystick_base.png", JoystickBase},
      {"joystick_handle", "joystick_handle.png", JoystickHandle},
      {"white", "white.png", [] { return Solid(8, Rgb(0xFFFFFF)); }},
      {"panel", "panel.png", Panel, 24},
      {"sparkle", "sparkle.png", Sparkle},
      // Country flags, named by the flag codes name tags use; BL is the neutral one.
      {"BL", "flag_BL.png", Blank},
      {"AR", "flag_AR.png", Argentina},
      {"BR", "flag_BR.png", Brazil},
      {"CN", "flag_CN.png", China},
      {"EN", "flag_EN.png", England},
      {"IT", "flag_IT.png", Italy},
      {"JP", "flag_JP.png", Japan},
      {"PT", "flag_PT.png", Portugal},
      {"RU", "flag_RU.png", Russia},
      {"SP", "flag_SP.png", Spain},
      {"US", "flag_US.png", UnitedStates},
  };
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Draws the UI sprites and writes them with their list to <content>/ui/");
  std::string content = "content";
  app.add_option("--content", content, "content folder");
  CLI11_PARSE(app, argc, argv);

  std::filesystem::path dir = std::filesystem::path(content) / "ui";
  std::error_code ec;
  // The error code overload does not throw; if the folder cannot be made, the first WritePng fails
  // and reports it.
  std::filesystem::create_directories(dir, ec);
  // The ordered variant keeps insertion order instead of sorting the keys.
  nlohmann::ordered_json list = nlohmann::ordered_json::object();
  for (const SpriteSource& sprite : Sources()) {
    std::string path = (dir / sprite.file).string();
    // A failure stops the run before the list is written, so sprites.json is not updated for an
    // incomplete set.
    if (!sprite.draw().WritePng(path)) {
      engine::Log::Error("[make_sprites] cannot write {}", path);
      return 1;
    }
    std::string listed = "ui/" + sprite.file;
    // A sprite with a border is listed as an object, such as panel with its file and 24; the
    // others are a plain path string. Readers of the list have to accept both forms.
    if (sprite.border > 0) {
      list[sprite.name] = {{"file", listed}, {"border", sprite.border}};
    } else {
      list[sprite.name] = listed;
    }
  }
  std::string listPath = (dir / "sprites.json").string();
  std::ofstream out(listPath);
  out << list.dump(2) << "\n";
  // Also catches a file that could not be opened, since writing to such a stream leaves it in a
  // failed state.
  if (!out) {
    engine::Log::Error("[make_sprites] cannot write {}", listPath);
    return 1;
  }
  engine::Log::Info("[make_sprites] wrote {} sprites and {}", Sources().size(), listPath);
  return 0;
}
