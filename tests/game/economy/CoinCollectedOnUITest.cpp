// The "+value" widget: set up once, shown and written by its operations.
#include "game/economy/CoinCollectedOnUI.h"

#include <gtest/gtest.h>

#include "tests/game/economy/EconomyWorld.h"

using Orvane::CoinUI::CoinCollectedOnUI;

namespace {

TEST(CoinCollectedOnUI, SetsUpOnceThenShowsAndWritesThePlusValue) {
  test::EconomyWorld w;
  engine::Object* holder = nullptr;
  CoinCollectedOnUI* widget = nullptr;
  // The widget sits on the parent and shows or hides only its holder child. No call to Initialize
  // is made before the first checks, so creating the element must have set it up.
  w.Element("Widget", [&](engine::Object& o) {
    holder = w.world.CreateObject("Holder", &o);
    holder->AddComponent<engine::RectTransform>();
    widget = o.AddComponent<CoinCollectedOnUI>();
    widget->holder = engine::Ref<engine::Object>(holder);
    widget->valueText = engine::Ref<engine::Text>(holder->AddComponent<engine::Text>());
  });
  EXPECT_TRUE(widget->initialized);
  EXPECT_FALSE(holder->ActiveSelf()) << "hidden when created";
  widget->ShowWithAnimation(7, glm::vec3(1, 2, 3));
  EXPECT_TRUE(holder->ActiveSelf());
  EXPECT_EQ(widget->valueText->GetText(), "+7");
  // Setting up hides the holder, so running it again in full would hide a value already on show.
  widget->Initialize();
  EXPECT_TRUE(holder->ActiveSelf()) << "a second Initialize changes nothing";
  // The new value replaces the old one: +12, not +19.
  widget->Show(12);
  EXPECT_EQ(widget->valueText->GetText(), "+12");
}

}  // namespace
