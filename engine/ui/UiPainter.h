#pragma once
// Turns the elements of a UI pass into screen quads, in drawing order: images (simple, sliced or
// filled) and inline sprites from the sprite page, text from the font page, the joystick's base
// and handle, canvas particles. Pure CPU; the UI system hands the quads to the renderer.
#include <vector>

#include "engine/render/Quad2D.h"
#include "engine/ui/UiElement.h"

namespace engine {

class UiResources;
struct SpriteAtlasEntry;

class UiPainter {
 public:
  void Paint(const std::vector<UiElement>& elements, const UiResources& resources, std::vector<Quad2D>& out);

 private:
  struct Source {
    TextureId texture;
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // of the whole rect being painted
  };
  void PaintImage(const UiElement& e);
  void PaintSliced(const UiElement& e, const Rect2D& r, const SpriteAtlasEntry& sprite, const glm::vec4& color);
  void PaintFilled(const UiElement& e, const Rect2D& r, const Source& src, const glm::vec4& color);
  void PaintRadial(const UiElement& e, const Rect2D& r, const Source& src, const glm::vec4& color);
  void PaintText(const UiElement& e);
  void PaintJoystick(const UiElement& e);
  void PaintParticles(const UiElement& e);
  Source SpriteSource(const SpriteAtlasEntry* sprite) const;
  // A part of the rect (rect space) with the matching share of the source's uv.
  void EmitPart(const UiElement& e, const Rect2D& whole, const Rect2D& part, const Source& src, const glm::vec4& color);
  // A right triangle with axis-aligned legs meeting at `corner`, uv following the rect.
  void EmitRightTriangle(const UiElement& e, const Rect2D& whole, glm::vec2 corner, glm::vec2 a, glm::vec2 b,
                         const Source& src, const glm::vec4& color);
  void Emit(const UiElement& e, const std::array<glm::vec2, 4>& rectCorners, const glm::vec4& uv, TextureId texture,
            const glm::vec4& color);

  const UiResources* resources_ = nullptr;
  std::vector<Quad2D>* out_ = nullptr;
};

}  // namespace engine
