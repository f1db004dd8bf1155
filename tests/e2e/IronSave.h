#pragma once
// A fresh save for the game scene that holds only the iron carried: the currency and the
// backpack, with the save version set so the game does not wipe it. The railway loop then starts
// at once, without the minutes of mining that earn that iron.
#include <gtest/gtest.h>

#include <string>

#include "engine/store/KeyValueStore.h"

namespace e2e {

inline void SeedIron(const std::string& save, int iron) {
  std::string error;
  auto store = engine::KeyValueStore::Open(save, error);
  ASSERT_TRUE(store) << error;
  store->SetInt("SaveVersion", 1);
  store->SetString("Currency-Iron", std::to_string(iron));
  store->SetString("OreTypes", "Iron");
  store->SetInt("Backpack-Iron", iron);
  ASSERT_TRUE(store->Flush());
}

}  // namespace e2e
