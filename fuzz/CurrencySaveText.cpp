// The saved text of the currencies ("Currency-Default", "-Iron", "-Gold", one line each), read
// back by a currency manager as it wakes.
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "engine/app/EngineWorld.h"
#include "engine/core/Object.h"
#include "engine/store/StoreService.h"
#include "game/economy/CurrencyList.h"
#include "game/economy/CurrencyManager.h"

using Orvane::CurrencyManager;

namespace {

constexpr const char* kNames[] = {"Default", "Iron", "Gold"};

engine::EngineWorld& World() {
  static engine::EngineWorld* world = [] {
    auto* w = new engine::EngineWorld();
    w->Scenes().CreateScene("Game");
    return w;
  }();
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::EngineWorld& world = World();
  std::string_view text = fuzz::Text(data, size);
  engine::KeyValueStore& store = engine::Store();
  store.DeleteAll();
  for (const char* name : kNames) {
    const std::size_t end = text.find('\n');
    store.SetString(Orvane::CurrencyList::StoreKeyOf(name), text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
  engine::Object* object = world.CreateObject("CurrencyManager");
  object->SetActive(false);
  object->AddComponent<CurrencyManager>()->startingCurrencies = {{"Default", 5}, {"Iron", 0}, {"Gold", 0}};
  object->SetActive(true);
  // Whatever the save held, the player starts with amounts the game can count with.
  for (const char* name : kNames)
    if (!std::isfinite(CurrencyManager::GetCurrencyValue(name))) __builtin_trap();
  CurrencyManager::AddCurrency(1, "Iron");
  world.DestroyImmediate(object);
  return 0;
}
