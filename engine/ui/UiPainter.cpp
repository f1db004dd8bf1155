/*
 * Walks the elements in order and appends their screen quads to the caller's list. Paint stores
 * the resources and the output list in members that the other methods use, so those run only
 * beneath it. Each painter picks a texture and uv box through SpriteSource or the font page, works
 * out shapes in the element's rect space and ends in Emit, which maps them to the screen. The
 * joystick differs: its positions are already on screen, so it pushes its quads itself.
 */
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/UiResources.h"

namespace engine {
namespace {

// The largest rect of the given width-to-height ratio inside `r`, about the same centre. A 200 by
// 100 rect with aspect 1 is wider than asked (2 > 1), so it becomes 100 by 100. The small floors
// avoid dividing by zero.
Rect2D Fit(const Rect2D& r, float aspect) {
  const glm::vec2 size = r.max - r.min;
  glm::vec2 fitted = size;
  if (size.x / std::max(size.y, 1e-6f) > aspect)
    fitted.x = size.y * aspect;
  else
    fitted.y = size.x / std::max(aspect, 1e-6f);
  const glm::vec2 centre = (r.min + r.max) * 0.5f;
  return {centre - fitted * 0.5f, centre + fitted * 0.5f};
}

// Takes the corners in any order, as PaintRadial's axes may point left or up.
Rect2D Bounds(glm::vec2 a, glm::vec2 b) { return {glm::min(a, b), glm::max(a, b)}; }

glm::vec4 Tinted(glm::vec4 c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// The uv of a rect-space point, where `whole` shows the source's whole uv.
glm::vec2 UvAt(const Rect2D& whole, const glm::vec4& uv, glm::vec2 p) {
  // A point a quarter of the way across gets the uv a quarter of the way along. The floor keeps a
  // collapsed rect from dividing by zero.
  const glm::vec2 t = (p - whole.min) / glm::max(whole.max - whole.min, glm::vec2(1e-6f));
  return {uv.x + (uv.z - uv.x) * t.x, uv.y + (uv.w - uv.y) * t.y};
}

}  // namespace

// Quads are added to `out`, which is not cleared here. An element with several parts gives them in
// the order image, text, joystick, particles.
void UiPainter::Paint(const std::vector<UiElement>& elements, const UiResources& resources, std::vector<Quad2D>& out) {
  resources_ = &resources;
  out_ = &out;
  for (const UiElement& e : elements) {
    if (e.image) PaintImage(e);
    if (e.text) PaintText(e);
    if (e.joystick) PaintJoystick(e);
    if (e.particles) PaintParticles(e);
  }
}

UiPainter::Source UiPainter::SpriteSource(const SpriteAtlasEntry* sprite) const {
  if (sprite) return {resources_->SpriteTexture(), {sprite->uvMin, sprite->uvMax}};
  if (const SpriteAtlasEntry* white = resources_->White()) {
    // Both uv corners sit on the middle of the white sprite, so the whole quad samples one point
    // and shows the plain tint, however it is cut up.
    const glm::vec2 c = (white->uvMin + white->uvMax) * 0.5f;
    return {resources_->SpriteTexture(), {c, c}};
  }
  return {TextureId{}, {0.0f, 0.0f, 1.0f, 1.0f}};
}

void UiPainter::Emit(const UiElement& e, const std::array<glm::vec2, 4>& corners, const glm::vec4& uv,
                     TextureId texture, const glm::vec4& color) {
  Quad2D q;
  // Each corner is mapped on its own, so a rotated element gives a rotated quad. Corners run
  // top-left, top-right, bottom-right, bottom-left, to agree with a uv of min and max.
  for (int i = 0; i < 4; ++i) q.corners[i] = e.rect->RectToScreen(corners[i]);
  q.uv = uv;
  q.color = color;
  q.texture = texture;
  q.clip = e.clip;
  out_->push_back(q);
}

void UiPainter::EmitPart(const UiElement& e, const Rect2D& whole, const Rect2D& part, const Source& src,
                         const glm::vec4& color) {
  // Drops parts with no area, such as the ones a fill close to a quadrant's end may leave.
  if (part.max.x <= part.min.x || part.max.y <= part.min.y) return;
  const glm::vec2 uvMin = UvAt(whole, src.uv, part.min), uvMax = UvAt(whole, src.uv, part.max);
  Emit(e, {part.min, {part.max.x, part.min.y}, part.max, {part.min.x, part.max.y}}, {uvMin, uvMax}, src.texture, color);
}

void UiPainter::EmitRightTriangle(const UiElement& e, const Rect2D& whole, glm::vec2 corner, glm::vec2 a, glm::vec2 b,
                                  const Source& src, const glm::vec4& color) {
  // The quad's first triangle is corners 0-1-2; with corner 1 at the right angle, its legs to
  // corners 0 and 2 run along v and u, so the sprite maps onto it without distortion.
  const bool aLevel = std::abs(a.y - corner.y) < 1e-4f;
  // h is the end of the leg level with the corner and v the end of the upright one, whichever way
  // round the caller gave them.
  const glm::vec2 h = aLevel ? a : b, v = aLevel ? b : a;
  const glm::vec2 uvH = UvAt(whole, src.uv, h), uvCorner = UvAt(whole, src.uv, corner), uvV = UvAt(whole, src.uv, v);
  // Repeating v as the last corner flattens the quad's second triangle to nothing. The uv box may
  // run backwards, which mirrors it to fit triangles pointing left or up.
  Emit(e, {h, corner, v, v}, {uvH.x, uvCorner.y, uvCorner.x, uvV.y}, src.texture, color);
}

void UiPainter::PaintImage(const UiElement& e) {
  const Image& image = *e.image;
  const glm::vec4 color = image.DrawColor(e.alpha).ToVec4();
  // A fully transparent image costs no sprite lookup and no quads.
  if (color.a <= 0.0f) return;
  const SpriteAtlasEntry* sprite =
      image.sprite.empty() ? nullptr : resources_->FindSprite(image.sprite, e.object->Name());
  const Source src = SpriteSource(sprite);
  Rect2D r = e.rect->Rect();
  // Done before the branches below, so slicing and filling both work within the fitted rect.
  if (image.preserveAspect && sprite) r = Fit(r, sprite->Aspect());
  // Without a sprite or borders, a sliced image falls through and is stretched as a simple one.
  if (image.imageType == ImageType::Sliced && sprite && !sprite->border.IsZero())
    return PaintSliced(e, r, *sprite, color);
  if (image.imageType == ImageType::Filled) return PaintFilled(e, r, src, color);
  EmitPart(e, r, r, src, color);
}

void UiPainter::PaintSliced(const UiElement& e, const Rect2D& r, const SpriteAtlasEntry& sprite,
                            const glm::vec4& color) {
  const SpriteBorder& b = sprite.border;
  const glm::vec2 size = r.max - r.min;
  // Borders shrink together when the rect is smaller than both of them.
  const float fx = std::min(1.0f, size.x / std::max(1.0f, float(b.left + b.right)));
  // Borders of 20 and 20 in a rect 30 high give 0.75, so each is drawn 15 high and the middle row
  // has no height.
  const float fy = std::min(1.0f, size.y / std::max(1.0f, float(b.top + b.bottom)));
  const float xs[4] = {r.min.x, r.min.x + b.left * fx, r.max.x - b.right * fx, r.max.x};
  const float ys[4] = {r.min.y, r.min.y + b.top * fy, r.max.y - b.bottom * fy, r.max.y};
  // The uv length of one sprite pixel. The uv lines below use the full borders even when the drawn
  // ones shrink, so a corner is squeezed and not cut off.
  const glm::vec2 du =
      (sprite.uvMax - sprite.uvMin) / glm::vec2(std::max(1, sprite.image.width), std::max(1, sprite.image.height));
  const float us[4] = {sprite.uvMin.x, sprite.uvMin.x + du.x * b.left, sprite.uvMax.x - du.x * b.right, sprite.uvMax.x};
  const float vs[4] = {sprite.uvMin.y, sprite.uvMin.y + du.y * b.top, sprite.uvMax.y - du.y * b.bottom, sprite.uvMax.y};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Skips empty cells: those of a zero border, or the middle once the borders have shrunk to
      // meet.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      Emit(e, {glm::vec2(xs[i], ys[j]), {xs[i + 1], ys[j]}, {xs[i + 1], ys[j + 1]}, {xs[i], ys[j + 1]}},
           {us[i], vs[j], us[i + 1], vs[j + 1]}, resources_->SpriteTexture(), color);
    }
}

void UiPainter::PaintFilled(const UiElement& e, const Rect2D& r, const Source& src, const glm::vec4& color) {
  const Image& image = *e.image;
  const float f = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (f <= 0.0f) return;
  const glm::vec2 size = r.max - r.min;
  Rect2D part = r;
  switch (image.fillMethod) {
    case FillMethod::Horizontal:
      // Every origin but Right fills from the left, and below every one but Top fills from the
      // bottom. At 0.25 from the right, a rect 200 wide keeps its last 50 units.
      if (image.fillOrigin == FillOrigin::Right)
        part.min.x = r.max.x - size.x * f;
      else
        part.max.x = r.min.x + size.x * f;
      break;
    case FillMethod::Vertical:
      if (image.fillOrigin == FillOrigin::Top)
        part.max.y = r.min.y + size.y * f;
      else
        part.min.y = r.max.y - size.y * f;
      break;
    case FillMethod::Radial360:
      return PaintRadial(e, r, src, color);
  }
  // The uv is cut along with the rect, so filling uncovers the sprite instead of stretching it.
  EmitPart(e, r, part, src, color);
}

// The sweep runs quadrant by quadrant from the middle of the origin edge. In a quadrant's own
// axes (a along the edge towards its corner, b outwards), a partial sweep is a right triangle up
// to the corner and, past it, a rect plus a right triangle; every piece keeps exact uvs.
void UiPainter::PaintRadial(const UiElement& e, const Rect2D& r, const Source& src, const glm::vec4& color) {
  const Image& image = *e.image;
  // Indexed by the value of fillOrigin, so the order here must follow that enum.
  static constexpr glm::vec2 kOutward[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};  // Left, Right, Bottom, Top
  glm::vec2 n = kOutward[static_cast<int>(image.fillOrigin)];
  // A quarter turn with y down: clockwise takes up (0, -1) to right (1, 0).
  const auto turn = [cw = image.fillClockwise](glm::vec2 v) {
    return cw ? glm::vec2(-v.y, v.x) : glm::vec2(v.y, -v.x);
  };
  const glm::vec2 centre = (r.min + r.max) * 0.5f, half = (r.max - r.min) * 0.5f;
  // Counted in quadrants: a fill of 0.4 is 1.6, one full quadrant and then 0.6 of the next, which
  // is 54 degrees.
  float sweep = std::clamp(image.fillAmount, 0.0f, 1.0f) * 4.0f;
  for (int q = 0; q < 4 && sweep > 0.0f; ++q, sweep -= 1.0f, n = turn(n)) {
    const glm::vec2 along = turn(n);
    // The angle is measured in a unit square that is then stretched by the half size, so 45
    // degrees meets the rect's corner whatever its shape.
    const auto at = [&](float a, float b) { return centre + (along * a + n * b) * half; };
    const float t = std::min(sweep, 1.0f), angle = t * glm::half_pi<float>();
    if (t >= 1.0f) {
      EmitPart(e, r, Bounds(at(0, 0), at(1, 1)), src, color);
    } else if (angle <= glm::quarter_pi<float>()) {
      // Up to 45 degrees the sweep's edge still ends on the origin edge, tan(angle) along it; at
      // 30 degrees that is 0.58 of the way to the corner.
      EmitRightTriangle(e, r, at(0, 1), at(std::tan(angle), 1), at(0, 0), src, color);
    } else {
      // How far out the sweep's edge crosses the side. At 54 degrees c is tan(36), about 0.73: the
      // rect covers from there to the origin edge, and the triangle the rest down to the centre.
      const float c = std::tan(glm::half_pi<float>() - angle);
      EmitPart(e, r, Bounds(at(0, 1), at(1, c)), src, color);
      EmitRightTriangle(e, r, at(0, c), at(1, c), at(0, 0), src, color);
    }
  }
}

void UiPainter::PaintText(const UiElement& e) {
  const TextLayout& layout = e.text->Layout();
  const glm::vec2 origin = e.rect->Rect().min;
  const TextureId font = resources_->FontTexture();
  // Layout positions count from the rect's min corner. Inline sprites follow after all the glyphs,
  // so they come later in drawing order.
  for (const GlyphQuad& g : layout.Glyphs()) {
    const glm::vec2 a = origin + g.min, b = origin + g.max;
    Emit(e, {a, {b.x, a.y}, b, {a.x, b.y}}, {g.uvMin, g.uvMax}, font, Tinted(g.color, e.alpha));
  }
  for (const SpriteQuad& s : layout.Sprites()) {
    const Source src = SpriteSource(resources_->FindSprite(s.name, e.object->Name()));
    const glm::vec2 a = origin + s.min, b = origin + s.max;
    Emit(e, {a, {b.x, a.y}, b, {a.x, b.y}}, src.uv, src.texture, Tinted(s.color, e.alpha));
  }
}

void UiPainter::PaintJoystick(const UiElement& e) {
  const Joystick& j = *e.joystick;
  if (!j.Visible()) return;
  const float scale = e.rect->CanvasScale();
  const auto draw = [&](glm::vec2 centre, glm::vec2 size, const std::string& name, const Color& color) {
    const Source src = SpriteSource(resources_->FindSprite(name, e.object->Name()));
    // Centres are in screen pixels but sizes in canvas units, so only the sizes are scaled.
    // RectToScreen is not involved, and the element's rotation does not turn these quads.
    Quad2D q = Quad2D::FromRect({centre - size * scale * 0.5f, centre + size * scale * 0.5f},
                                Tinted(color.ToVec4(), e.alpha), src.texture, src.uv);
    q.clip = e.clip;
    out_->push_back(q);
  };
  // The base goes first so that the handle is drawn over it.
  draw(j.BaseScreen(), j.baseSize, j.baseSprite, j.baseColor);
  draw(j.HandleScreen(), j.handleSize, j.handleSprite, j.handleColor);
}

void UiPainter::PaintParticles(const UiElement& e) {
  const ParticleSystem* system = e.particles->System();
  if (!system || system->ParticleCount() == 0) return;
  const Rect2D& r = e.rect->Rect();
  // The rect's pivot is a fraction of its size; this point is the origin of particle space.
  const glm::vec2 pivot = r.min + (r.max - r.min) * e.rect->pivot;
  const Source src = SpriteSource(
      e.particles->sprite.empty() ? nullptr : resources_->FindSprite(e.particles->sprite, e.object->Name()));
  const glm::vec4 tint = e.particles->color.ToVec4();
  for (const Particle& p : system->Particles()) {
    // Particle space has +y up; the canvas has y down.
    const glm::vec2 centre = pivot + glm::vec2(p.position.x, -p.position.y);
    // SizeOf is the full side of the square, so half goes each way from the centre.
    const glm::vec2 half(system->SizeOf(p) * 0.5f);
    const glm::vec2 a = centre - half, b = centre + half;
    // The particle's own colour, the component's tint and the canvas groups' alpha all multiply.
    Emit(e, {a, {b.x, a.y}, b, {a.x, b.y}}, src.uv, src.texture, Tinted(system->ColorOf(p) * tint, e.alpha));
  }
}

}  // namespace engine
