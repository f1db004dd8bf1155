#include "game/train/Wagon_GoldOreBuyer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/motion/Tweens.h"
#include "game/economy/CurrencyHUD.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyUIFlyingCoins.h"
#include "game/economy/CurrencyUITextPunch.h"
#include "game/mining/Miner.h"

namespace Orvane {

void Wagon_GoldOreBuyer::Reflect(engine::Visitor& v) {
  Wagon_Interactable::Reflect(v);
  v("goldOrePrice", goldOrePrice);
  v("buyOresEvent", buyOresEvent);
  v("mustBecomeActive", mustBecomeActive);
}

std::string Wagon_GoldOreBuyer::Validate() const {
  if (goldOrePrice < 0) return "goldOrePrice must not be negative";
  return buyOresEvent.Validate();
}

void Wagon_GoldOreBuyer::OnCreated() {
  Wagon_Interactable::OnCreated();
  unlock_.Join(*this, [this] { return mustBecomeActive; });
}

// Nothing is taken out of the backpack unless there is gold to sell, so no piece is made for
// nothing.
void Wagon_GoldOreBuyer::PlayerEnter() {
  if (!isActive) return;
  const double gold = CurrencyManager::GetCurrencyValue(kGold);
  if (!(gold > 0.0)) return;
  FlyIntoWagon(static_cast<int>(std::trunc(gold)));
  CurrencyManager::AddCurrency(-gold, kGold);
  const double coins = gold * goldOrePrice;
  const glm::vec3 at = GetTransform().Position();
  StreamCoins(coins, at);
  CoinUI::CurrencyUITextPunch::PlayAnimationWorld(coins, at);
  OnOreBought.Raise();
  buyOresEvent.Invoke();
}

// The coins are the player's at once (and saved with the gold's sale); the coin counter shows them
// as they arrive: a stream of one coin a unit from the wagon to the counter, the counter counting
// them in while they come and "+coins" beside it.
void Wagon_GoldOreBuyer::StreamCoins(double coins, glm::vec3 from) {
  using CoinUI::CurrencyUIFlyingCoins;
  CurrencyUIFlyingCoins::PlayAnimationWorld(static_cast<int>(std::round(coins)), from);
  if (CoinUI::CurrencyHUD* counter = CoinUI::CurrencyHUD::Find(CurrencyManager::DefaultCurrencyName)) {
    const CurrencyUIFlyingCoins* stream = CurrencyUIFlyingCoins::Instance();
    const bool streaming = stream && stream->Streaming();
    counter->Arrives(coins, streaming ? stream->Lifetime() : 0.0f,
                     std::max(streaming ? stream->EmissionTime() : 0.0f, counter->animationTime));
  }
  CurrencyManager::AddCurrency(coins);
}

void Wagon_GoldOreBuyer::FlyIntoWagon(int gold) {
  Miner* miner = Miner::Instance();
  if (!miner) return;
  const std::vector<engine::Transform*> pieces = miner->GetOres(kGold, gold, kFlyingPieces);
  const glm::vec3 to = GetTransform().Position();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    engine::Ref<engine::Object> piece = &pieces[i]->GetObject();
    piece->SetParent(&GetObject(), true);
    engine::Tweens::Jump(*piece, to, kPieceJumpHeight, 1, kPieceJumpTime)
        .Delay(static_cast<float>(i) * kPieceStagger)
        .OnComplete([piece] {
          if (engine::Object* p = piece.Get()) p->SetActive(false);
        });
  }
}

ORVANE_REGISTER_COMPONENT(Wagon_GoldOreBuyer);

namespace {
const bool kRegistered =
    (engine::Operations::Register<Wagon_GoldOreBuyer>("MustBecomeActive", &Wagon_GoldOreBuyer::MustBecomeActive), true);
}  // namespace

}  // namespace Orvane
