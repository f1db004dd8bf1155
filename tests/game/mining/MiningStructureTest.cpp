// Mining structures break by hit count: the topmost parts fall first, a batch per hit, what
// stands shakes, and the last hit scatters the ore, announces the structure and removes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MiningFixture.h"
#include "engine/motion/Tweens.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/mining/MiningStructure.h"

namespace {

using mining_test::MiningWorld;
using Orvane::MiningBlock;
using Orvane::MiningStructure;

// Builds the structure while its root is switched off, so the hit count, the award and the parts
// are in place before it becomes active. Switching the root on comes last for that reason; a field
// set afterwards could miss the structure's set-up.
struct Formation {
  MiningStructure* structure = nullptr;
  std::vector<engine::Rigidbody*> parts;  // in creation order: parts[i] stands at height 1 + i/2

  Formation(engine::World& world, int partCount, int hits, int award) {
    engine::Object* root = world.CreateObject("Formation");
    root->SetActive(false);
    root->GetTransform().SetPosition({5, 0, 5});
    root->AddComponent<engine::BoxCollider>();
    structure = root->AddComponent<MiningStructure>();
    structure->hitsToBreak = hits;
    structure->oreAward = award;
    structure->timeAfterBreak = 1.0f;
    engine::Object* holder = world.CreateObject("Parts", root);
    structure->partsParent = holder;
    // Multiplying by 7 reaches each level once as long as partCount is not a multiple of 7. Ten
    // parts are made as 0, 7, 4, 1, 8 and so on; six come out plainly from bottom to top. With
    // seven, every part would get level 0 and the lookup by name below would find nothing for the
    // others.
    for (int i = 0; i < partCount; ++i) {
      // Created in a shuffled order of heights, so the sort is what puts the top first.
      const int level = (i * 7) % partCount;
      engine::Object* part = world.CreateObject("Part" + std::to_string(level), holder);
      part->GetTransform().SetLocalPosition({0.3f * (level % 3) - 0.3f, 1.0f + 0.5f * level, 0.0f});
      part->GetTransform().SetLocalScale(glm::vec3(0.3f));
      part->AddComponent<engine::BoxCollider>();
      part->AddComponent<engine::Rigidbody>()->isKinematic = true;
    }
    root->SetActive(true);
    // Filled by name, so the index is the height level, whatever order the parts were made in.
    parts.resize(partCount);
    for (int i = 0; i < partCount; ++i)
      parts[i] = holder->Find("Part" + std::to_string(i))->GetComponent<engine::Rigidbody>();
  }
  // Which parts have fallen, highest level last: "0000001111".
  std::string Fallen() const {
    // A standing part is kinematic and a fallen one is handed over to physics, so this flag is
    // what tells them apart. A part that was merely switched off still reads as 0.
    std::string s;
    for (auto* p : parts) s += p->isKinematic ? '0' : '1';
    return s;
  }
};

TEST(MiningStructure, TenPartsInThreeHitsFallFourFourTwoFromTheTop) {
  MiningWorld w;
  ASSERT_TRUE(w.loaded);
  Formation f(w.world, 10, 3, 4);
  // Ten parts over three hits is 3.33, rounded up to 4, so the last hit is left with 2.
  EXPECT_EQ(f.structure->partsPerHit, 4);
  int hitsHeard = 0, mined = 0;
  std::string fallenWhenAnnounced;
  engine::ScopedConnection h = MiningBlock::OnBlockHit.Add([&](MiningBlock&, glm::vec3) {
    ++hitsHeard;
    fallenWhenAnnounced = f.Fallen();
  });
  engine::ScopedConnection m = MiningBlock::OnBlockMined.Add([&](MiningBlock&) { ++mined; });

  // Even a hit of 0 damage costs one of the three hit points, unlike on an ordinary block, where
  // it takes nothing.
  f.structure->GetHit(0.0, {5, 1, 5}, {0, 0, 1});
  EXPECT_EQ(fallenWhenAnnounced, "0000000000") << "the hit is announced before anything falls";
  EXPECT_EQ(f.Fallen(), "0000001111");
  EXPECT_FLOAT_EQ(f.structure->CurrentState, 2.0f / 3.0f);
  f.structure->GetHit(1000.0, {5, 1, 5}, {0, 0, 1});
  EXPECT_EQ(f.Fallen(), "0011111111") << "any damage takes exactly one hit point";
  EXPECT_EQ(mined, 0);
  EXPECT_EQ(w.Pieces("Iron"), 0);
  f.structure->GetHit(1.0, {5, 1, 5}, {0, 0, 1});
  EXPECT_EQ(f.Fallen(), "1111111111");
  EXPECT_EQ(mined, 1);
  EXPECT_EQ(hitsHeard, 3);
  EXPECT_EQ(w.Pieces("Iron"), 4) << "the award is scattered on the breaking hit";
  EXPECT_FALSE(f.structure->GetComponent<engine::BoxCollider>()->Enabled());
  f.structure->GetHit(1.0, {5, 1, 5}, {0, 0, 1});
  EXPECT_EQ(hitsHeard, 3) << "a broken structure ignores hits";

  // Watches the root without keeping it alive, so its removal can be seen. The 0.9 and 1.1 seconds
  // checked lie on either side of timeAfterBreak, which is 1. After that, f.structure must not be
  // used.
  engine::Ref<engine::Object> root(&f.structure->GetObject());
  w.Seconds(0.9f);
  EXPECT_TRUE(root) << "removed only after timeAfterBreak";
  w.Seconds(0.2f);
  EXPECT_FALSE(root);
}

TEST(MiningStructure, ShakesWhileStandingButNotOnTheBreakingHit) {
  MiningWorld w;
  ASSERT_TRUE(w.loaded);
  Formation f(w.world, 4, 2, 0);
  EXPECT_EQ(f.structure->blockRoot.Get(), &f.structure->GetObject()) << "shakes itself unless a spot says otherwise";
  // The count covers every running tween, so only differences mean anything. It is read again
  // after a second, because the shake should be over while parts that fell may have begun to sink.
  const std::size_t before = engine::Tweens::ActiveCount();
  f.structure->GetHit(1.0, {}, {});
  EXPECT_EQ(engine::Tweens::ActiveCount(), before + 1);
  w.Seconds(1.0f);
  const std::size_t settled = engine::Tweens::ActiveCount();
  int mined = 0;
  engine::ScopedConnection m = MiningBlock::OnBlockMined.Add([&](MiningBlock&) { ++mined; });
  f.structure->GetHit(1.0, {}, {});
  EXPECT_EQ(engine::Tweens::ActiveCount(), settled) << "the breaking hit does not shake";
  EXPECT_EQ(mined, 1) << "an award of 0 still breaks";
  EXPECT_EQ(w.Pieces("Iron"), 0);
}

TEST(MiningStructure, FallenPartsSinkAndSwitchOff) {
  MiningWorld w;
  ASSERT_TRUE(w.loaded);
  Formation f(w.world, 6, 3, 0);
  f.structure->GetHit(1.0, {}, {});
  // Six parts over three hits fall two at a time, so level 5 is in the first batch. The part is
  // switched off at the end and not destroyed, so this reference stays valid.
  engine::Object& top = f.parts[5]->GetObject();
  const float y = top.GetTransform().Position().y;
  w.Seconds(1.2f);  // past timeAfterBreak: the part sinks for a second from there
  EXPECT_TRUE(top.ActiveSelf());
  EXPECT_LT(top.GetTransform().Position().y, y - 0.1f);
  EXPECT_FALSE(top.GetComponent<engine::BoxCollider>()->Enabled()) << "sinks through the ground";
  // Now 2.2 seconds after the hit: sinking began at 1 and took a second.
  w.Seconds(1.0f);
  EXPECT_FALSE(top.ActiveSelf());
  EXPECT_TRUE(f.parts[0]->GetObject().ActiveSelf()) << "standing parts stay";
}

TEST(MiningStructure, AStateReadBackSwitchesOffThePartsOfTheHitsTaken) {
  MiningWorld w;
  ASSERT_TRUE(w.loaded);
  Formation f(w.world, 6, 3, 0);
  // Two of three hits are taken, at two parts each, so levels 5 to 2 are gone and 1 and 0 remain.
  // The checks on 2 and 1 sit on either side of that border.
  f.structure->SetState(1.0f / 3.0f);  // one hit of three still needed
  EXPECT_DOUBLE_EQ(f.structure->currentHP, 1.0);
  EXPECT_FALSE(f.parts[5]->GetObject().ActiveSelf());
  EXPECT_FALSE(f.parts[2]->GetObject().ActiveSelf());
  EXPECT_TRUE(f.parts[1]->GetObject().ActiveSelf());
  int mined = 0;
  engine::ScopedConnection m = MiningBlock::OnBlockMined.Add([&](MiningBlock&) { ++mined; });
  f.structure->GetHit(1.0, {}, {});
  EXPECT_EQ(mined, 1);
  // The four parts removed by SetState were switched off without being dropped, so they stay
  // kinematic and read 0. Only levels 0 and 1 really fall.
  EXPECT_EQ(f.Fallen(), "110000") << "the last hit knocks off what was left";
}

}  // namespace
