// Particles drawn on the canvas: each a quad at the particle's point from the element's pivot,
// +y up the screen, turned with the element; and the 3D view leaves them alone meanwhile.
#include "engine/ui/UiParticles.h"

#include "UiFixture.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

class UiParticlesTest : public UiFixture {};

TEST_F(UiParticlesTest, ParticlesDrawAtTheirCanvasPointTurnedWithTheElement) {
  Object* canvas = MakeCanvas();
  RectTransform* r = Box(canvas, "Stream", {500, 500}, {0, 0});
  Object& o = r->GetObject();
  o.SetActive(false);
  auto* system = o.AddComponent<ParticleSystem>();
  system->playOnAwake = false;
  system->coneAngle = 0.0f;
  system->startSpeed = 100.0f;
  system->startSize = 40.0f;
  system->startLifetime = 10.0f;
  system->colors = {Color{1, 0.5f, 1, 1}};
  auto* particles = o.AddComponent<UiParticles>();
  particles->color = {1, 1, 0.5f, 1};
  o.SetActive(true);
  EXPECT_TRUE(system->DrawnOnCanvas());
  system->Emit(1);
  system->Step(1.0f);  // 100 canvas units along the element's up axis

  struct Case {
    float angle;
    glm::vec2 centre;  // canvas units
  };
  for (const Case& c : {Case{0, {500, 400}}, Case{90, {400, 500}}, Case{-90, {600, 500}}, Case{180, {500, 600}}}) {
    o.GetTransform().SetLocalEulerAngles({0, 0, c.angle});
    ui.Refresh();
    const auto& quads = ui.BuildQuads();
    ASSERT_EQ(quads.size(), 1u) << c.angle;
    const glm::vec2 centre = (quads[0].corners[0] + quads[0].corners[2]) * 0.5f;
    EXPECT_NEAR(centre.x, ToScreen(c.centre).x, 1e-3f) << c.angle;
    EXPECT_NEAR(centre.y, ToScreen(c.centre).y, 1e-3f) << c.angle;
    EXPECT_NEAR(glm::length(quads[0].corners[2] - quads[0].corners[0]), ToScreen({40, 40}).x * std::sqrt(2.0f), 1e-3f);
    EXPECT_EQ(quads[0].color, glm::vec4(1, 0.5f, 0.5f, 1)) << "the particle's colour times the tint";
  }

  particles->SetEnabled(false);
  EXPECT_FALSE(system->DrawnOnCanvas()) << "without it the 3D view draws the system again";
  ui.Refresh();
  EXPECT_TRUE(ui.BuildQuads().empty());
}

}  // namespace
}  // namespace engine
