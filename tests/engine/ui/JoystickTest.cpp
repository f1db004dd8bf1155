// The on-screen joystick drawn by the UI: shown at rest and while held, hidden while disabled
// (letting go of a held push), shown again once enabled.
#include "UiFixture.h"
#include "engine/ui/Joystick.h"

namespace engine {
namespace {

class JoystickTest : public UiFixture {
 protected:
  Joystick* MakeJoystick() {
    RectTransform* area = Box(MakeCanvas(), "JoystickArea", {0, 960}, {1080, 960});
    return area->GetObject().AddComponent<Joystick>();
  }
  std::size_t Quads() { return ui.BuildQuads().size(); }
};

TEST_F(JoystickTest, DisablingHidesTheControlAndEnablingShowsIt) {
  Joystick* joystick = MakeJoystick();
  int released = 0;
  const ScopedConnection counting = joystick->OnReleased().Add([&] { ++released; });
  world.Step();
  EXPECT_EQ(Quads(), 2u);  // base and handle at rest

  Press({540, 1400});
  MoveTo({540, 1100});
  ASSERT_TRUE(joystick->Held());
  joystick->Disable();
  EXPECT_EQ(released, 1);
  EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
  EXPECT_EQ(Quads(), 0u);
  MoveTo({540, 1000});  // the finger still down: nothing wakes it
  Release({540, 1000});
  Press({540, 1400});
  EXPECT_FALSE(joystick->Held());
  EXPECT_EQ(Quads(), 0u);
  Release({540, 1400});

  joystick->Enable();
  EXPECT_EQ(Quads(), 2u);
  Press({540, 1400});
  EXPECT_TRUE(joystick->Held());
  Release({540, 1400});
  EXPECT_EQ(released, 2);
}

}  // namespace
}  // namespace engine
