// A save file whose rows were edited by hand or by another tool: every line of the input is one
// row put straight into a real save's table, its checks switched off, then the game opens the
// save and reads the values back as it does at start, upgrade levels included.
//
// A line is: one byte choosing the row's type text, one byte choosing how its value is stored
// (integer, real, text, blob or null), then "key=value".
#include <sqlite3.h>

#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/store/StoreSchema.h"
#include "engine/store/StoreService.h"
#include "game/economy/CapacityUpgradeTable.h"
#include "game/economy/MoveSpeedUpgradeTable.h"
#include "game/economy/PowerUpgradeTable.h"
#include "game/economy/UpgradeScreen.h"

namespace {

constexpr const char* kTypes[] = {"int", "float", "text", "bool", ""};
constexpr int kMaxRows = 32;

struct Setup {
  engine::EngineWorld world;
  engine::ContentLibrary library{std::string(ORVANE_SOURCE_DIR) + "/content"};
  std::vector<const Orvane::UpgradeTable*> tables;
  Setup() {
    tables = {library.GetAsset<Orvane::PowerUpgradeTable>("tables/PowerUpgradeTable.json"),
              library.GetAsset<Orvane::MoveSpeedUpgradeTable>("tables/MoveSpeedUpgradeTable.json"),
              library.GetAsset<Orvane::CapacityUpgradeTable>("tables/CapacityUpgradeTable.json")};
    for (const auto* table : tables)
      if (!table) __builtin_trap();  // the project's own tables must load
  }
};

void BindValue(sqlite3_stmt* insert, int how, std::string_view value) {
  const std::string text(value);
  switch (how % 5) {
    case 0:
      sqlite3_bind_int64(insert, 3, std::strtoll(text.c_str(), nullptr, 10));
      break;
    case 1:
      sqlite3_bind_double(insert, 3, std::strtod(text.c_str(), nullptr));
      break;
    case 2:
      sqlite3_bind_text(insert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      break;
    case 3:
      sqlite3_bind_blob(insert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      break;
    default:
      sqlite3_bind_null(insert, 3);
      break;
  }
}

// A save with the real schema and the input's rows, written the way another tool would.
void WriteSave(const std::string& path, std::string_view input) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) __builtin_trap();
  sqlite3_exec(db, std::string(engine::StoreSchema::kCreate).c_str(), nullptr, nullptr, nullptr);
  sqlite3_exec(db, "PRAGMA ignore_check_constraints = ON; BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv (key, type, value) VALUES (?1, ?2, ?3)", -1, &insert, nullptr);
  for (int row = 0; row < kMaxRows && input.size() >= 2; ++row) {
    const std::size_t end = input.find('\n');
    std::string_view line = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
    if (line.size() < 2) continue;
    const auto type = static_cast<unsigned char>(line[0]);
    const auto how = static_cast<unsigned char>(line[1]);
    line.remove_prefix(2);
    const std::size_t equals = line.find('=');
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? std::string_view{} : line.substr(equals + 1);
    sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, kTypes[type % 5], -1, SQLITE_STATIC);
    BindValue(insert, how, value);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Setup setup;
  auto& stores = setup.world.GetSubsystem<engine::StoreService>();
  std::string error;
  if (!stores.Open(":memory:", error)) __builtin_trap();  // lets go of the last input's file
  fuzz::ClearWorkDir();
  const std::string path = (fuzz::WorkDir() / "save.db").string();
  WriteSave(path, fuzz::Text(data, size));

  if (!stores.Open(path, error)) {
    if (error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  engine::KeyValueStore& store = engine::Store();
  for (const std::string& key : store.Keys()) {
    (void)store.GetInt(key);
    (void)store.GetString(key);
    (void)store.GetFloat(key);
  }
  for (const Orvane::UpgradeTable* table : setup.tables) {
    const int level = Orvane::UpgradeScreen::StoredLevel(*table);
    if (level < 0 || level >= table->LevelCount()) __builtin_trap();
  }
  // What was read is saved again as it would be at the end of a frame.
  store.SetInt("fuzz-written", 1);
  if (!store.Flush()) __builtin_trap();
  return 0;
}
