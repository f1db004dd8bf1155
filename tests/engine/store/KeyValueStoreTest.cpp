/*
 * Checks the key-value store through two views: its own getters, which see a change at once, and a
 * second raw SQLite connection or a reopened store, which see what was committed. Changes gather
 * in memory until EndFrame finds the commit interval over, Flush is called or the store is
 * destroyed; DeleteAll goes to the file directly. A refused commit leaves the changes waiting for
 * the next try, and the tests force this by holding the write lock from another connection. The
 * last groups cover a save that is removed, replaced, abandoned or started over, the background
 * copying of a long log, and the in-memory store.
 */
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>

#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreTestSupport.h"

namespace {

using engine::KeyValueStore;
using engine::LogLevel;
using store_test::LogRecorder;
using store_test::RawDatabase;
using store_test::TempDir;

class KeyValueStoreTest : public ::testing::Test {
 protected:
  // Uses EXPECT_NE because GoogleTest's ASSERT macros return without a value and so cannot stand
  // in a function that returns a pointer.
  std::unique_ptr<KeyValueStore> OpenStore() {
    std::string error;
    auto store = KeyValueStore::Open(path_, error);
    EXPECT_NE(store, nullptr) << error;
    return store;
  }

  // Must stay above path_: members are initialised in the order they are declared, and path_ calls
  // dir_.File.
  TempDir dir_;
  std::string path_ = dir_.File("save.db");
};

TEST_F(KeyValueStoreTest, IntsSurviveReopenBitForBit) {
  const std::vector<std::pair<std::string, int>> cases{{"zero", 0},
                                                       {"negative", -1},
                                                       {"min", std::numeric_limits<int>::min()},
                                                       {"max", std::numeric_limits<int>::max()}};
  {
    auto store = OpenStore();
    for (const auto& [key, value] : cases) store->SetInt(key, value);
  }
  auto store = OpenStore();
  // The default of 7 is none of the stored values, so a lost key cannot pass for a stored one.
  for (const auto& [key, value] : cases) EXPECT_EQ(store->GetInt(key, 7), value) << key;
}

TEST_F(KeyValueStoreTest, FloatsSurviveReopenBitForBit) {
  const std::vector<std::pair<std::string, float>> cases{
      {"plain", 3.25f},
      {"third", 1.0f / 3.0f},
      {"negativeZero", -0.0f},
      {"smallestSubnormal", std::numeric_limits<float>::denorm_min()},
      {"max", std::numeric_limits<float>::max()},
      {"infinity", std::numeric_limits<float>::infinity()},
      {"minusInfinity", -std::numeric_limits<float>::infinity()},
  };
  {
    auto store = OpenStore();
    for (const auto& [key, value] : cases) store->SetFloat(key, value);
    // NaN is kept out of the table and tested with isnan, so the test asks that it stays a NaN,
    // not that its bits stay the same.
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  }
  auto store = OpenStore();
  // Compares bits because == holds for -0.0 and 0.0, so a lost sign would go unnoticed.
  for (const auto& [key, value] : cases)
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat(key, 7.0f)), std::bit_cast<std::uint32_t>(value)) << key;
  EXPECT_TRUE(std::isnan(store->GetFloat("nan", 7.0f)));
}

TEST_F(KeyValueStoreTest, TextAndOddKeysSurviveReopen) {
  // The strings with a nul inside are built with an explicit length, 12 for the key and 3 for the
  // value; from a plain literal they would end at the nul. The quoted key shows that keys reach
  // SQLite as data and not as part of a statement.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"empty", ""},
      {"unicode", "Grüße ⛏ 金"},
      {std::string("embedded\0nul", 12), std::string("a\0b", 3)},
      {"", "the empty key"},
      {"it's \"quoted\"; DROP TABLE kv; --", "quote"},
      {"long", std::string(100000, 'x')},
  };
  {
    auto store = OpenStore();
    for (const auto& [key, value] : cases) store->SetString(key, value);
  }
  auto store = OpenStore();
  for (const auto& [key, value] : cases) EXPECT_EQ(store->GetString(key, "default"), value) << key;
  EXPECT_EQ(store->Size(), cases.size());
}

TEST_F(KeyValueStoreTest, ASetReplacesAnyTypeAndReadsSeeItAtOnce) {
  auto store = OpenStore();
  store->SetInt("slot", 5);
  EXPECT_EQ(store->GetInt("slot"), 5);
  store->SetString("slot", "five");
  EXPECT_EQ(store->GetString("slot"), "five");
  store->SetFloat("slot", 5.5f);
  EXPECT_EQ(store->GetFloat("slot"), 5.5f);
  // Three sets with three types still make one entry, so the type is not part of what identifies a
  // key.
  EXPECT_EQ(store->Size(), 1u);
  store.reset();
  EXPECT_EQ(OpenStore()->GetFloat("slot"), 5.5f);
}

TEST_F(KeyValueStoreTest, MissingKeysReadAsTheDefault) {
  auto store = OpenStore();
  EXPECT_EQ(store->GetInt("none", 42), 42);
  EXPECT_EQ(store->GetFloat("none", 1.5f), 1.5f);
  EXPECT_EQ(store->GetString("none", "fallback"), "fallback");
  EXPECT_EQ(store->GetString("none"), "");
  EXPECT_FALSE(store->HasKey("none"));
}

TEST_F(KeyValueStoreTest, AMismatchedReadReturnsTheDefaultAndWarnsOncePerKey) {
  auto store = OpenStore();
  store->SetInt("coins", 12);
  store->SetString("name", "Ada");
  store->SetFloat("speed", 2.0f);
  // Set up after the writes, so the lines counted below come from the reads.
  LogRecorder warnings(LogLevel::Warning);

  EXPECT_EQ(store->GetString("coins", "x"), "x");
  EXPECT_EQ(store->GetFloat("coins", 9.0f), 9.0f);
  EXPECT_EQ(store->GetString("coins", "x"), "x");
  EXPECT_EQ(store->GetInt("name", -3), -3);
  EXPECT_EQ(store->GetInt("name", -3), -3);
  EXPECT_EQ(store->GetInt("speed", 4), 4);
  // Reads of the stored type never warn.
  EXPECT_EQ(store->GetInt("coins"), 12);
  EXPECT_EQ(store->GetString("name"), "Ada");

  // Six mismatched reads give three warnings, one for each key. Reading "coins" as float after it
  // was read as text adds none: the limit is per key, not per pair of key and type.
  ASSERT_EQ(warnings.Lines().size(), 3u);
  EXPECT_EQ(warnings.Lines()[0], "[KeyValueStore] Key 'coins' holds an int, read as text");
  EXPECT_EQ(warnings.Lines()[1], "[KeyValueStore] Key 'name' holds a text, read as int");
  EXPECT_EQ(warnings.Lines()[2], "[KeyValueStore] Key 'speed' holds a float, read as int");
}

TEST_F(KeyValueStoreTest, DeletedKeysAreGoneNowAndAfterReopen) {
  auto store = OpenStore();
  for (const char* key : {"a", "b", "c", "d"}) store->SetInt(key, 1);
  // Puts all four keys in the file, so the deletions below have to remove committed rows and not
  // just forget pending ones.
  store->Flush();
  store->DeleteKey("b");
  store->DeleteKey("d");
  store->SetInt("d", 2);      // deleted and set again before any commit
  store->DeleteKey("never");  // a missing key is no change
  store->SetInt("e", 3);
  store->DeleteKey("e");  // set and deleted before any commit
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_EQ(store->GetInt("b", -1), -1);
  // Four keys less "b" leaves three: "d" came back with a new value, and "e" came and went.
  EXPECT_EQ(store->Size(), 3u);
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"a", "c", "d"}));
  store.reset();

  store = OpenStore();
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"a", "c", "d"}));
  EXPECT_EQ(store->GetInt("d"), 2);
}

TEST_F(KeyValueStoreTest, DeleteAllEmptiesTheFileAtOnce) {
  auto store = OpenStore();
  store->SetInt("a", 1);
  store->SetString("b", "two");
  store->Flush();
  store->SetInt("c", 3);  // dirty, never committed
  store->DeleteAll();
  EXPECT_EQ(store->Size(), 0u);
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_TRUE(store->Keys().empty());
  // Read over a second connection with no Flush in between, so DeleteAll has already committed.
  EXPECT_EQ(RawDatabase(path_).RowCount(), 0);

  store->SetInt("after", 4);
  store.reset();
  store = OpenStore();
  // Neither the committed keys nor the dirty "c" return with the next commit; a pending change
  // that outlived DeleteAll would show up here.
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"after"}));
}

TEST_F(KeyValueStoreTest, KeysAreSorted) {
  auto store = OpenStore();
  for (const char* key : {"zone.2", "coins", "Zone", "zone.10", "a"}) store->SetInt(key, 0);
  // The order is by byte value, not by language or number: 'Z' comes before 'a', and "zone.10"
  // before "zone.2" because '1' is less than '2'.
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"Zone", "a", "coins", "zone.10", "zone.2"}));
}

TEST_F(KeyValueStoreTest, WritesReachTheFileOnlyAfterTheIntervalOrAFlush) {
  auto store = OpenStore();
  store->SetCommitInterval(0.25);
  // A separate connection sees committed rows only, which is how the test tells the file's state
  // from the store's memory.
  RawDatabase file(path_);

  store->SetInt("a", 1);
  store->EndFrame(10.0);  // the first frame starts the interval
  store->EndFrame(10.2);
  EXPECT_EQ(file.Row("a"), std::nullopt);
  // Exactly 0.25 after the first frame at 10.0: reaching the interval is enough, it need not be
  // passed. At 10.2 just 0.2 had gone by.
  store->EndFrame(10.25);
  EXPECT_EQ(file.Row("a"), "int:1");

  store->SetString("b", "bee");
  store->DeleteKey("a");
  // The interval now counts from the commit at 10.25, so 0.15 has passed and both the new key and
  // the deletion are still waiting.
  store->EndFrame(10.4);
  EXPECT_EQ(file.Row("b"), std::nullopt);
  EXPECT_EQ(file.Row("a"), "int:1");
  store->Flush();
  EXPECT_EQ(file.Row("b"), "text:bee");
  EXPECT_EQ(file.Row("a"), std::nullopt);

  store->SetCommitInterval(0.0);
  store->SetFloat("c", 0.5f);
  // With an interval of 0 the next frame end commits, although a mere hundredth of a second has
  // passed since the last one.
  store->EndFrame(10.41);
  EXPECT_EQ(file.Row("c"), "float:0.5");
}

// A copy of the file kept elsewhere (a browser's IndexedDB) is brought up to date when the count
// moves: it must move with every commit that wrote something, and only then.
TEST_F(KeyValueStoreTest, CommitCountMovesWithEveryCommitThatWroteChanges) {
  auto store = OpenStore();
  store->SetCommitInterval(0.0);
  EXPECT_EQ(store->CommitCount(), 0u);
  store->EndFrame(1.0);
  store->Flush();
  EXPECT_EQ(store->CommitCount(), 0u) << "nothing was dirty";
  store->SetInt("a", 1);
  store->EndFrame(1.1);
  EXPECT_EQ(store->CommitCount(), 1u);
  store->SetInt("b", 2);
  store->Flush();
  EXPECT_EQ(store->CommitCount(), 2u);
  store->EndFrame(1.2);
  EXPECT_EQ(store->CommitCount(), 2u);
  store->DeleteAll();
  // DeleteAll counts as a commit of its own, without a Flush or a frame end after it.
  EXPECT_EQ(store->CommitCount(), 3u);
}

TEST_F(KeyValueStoreTest, AClockThatGoesBackRestartsTheInterval) {
  auto store = OpenStore();
  RawDatabase file(path_);
  store->EndFrame(100.0);
  store->SetInt("a", 1);
  // The time is now below the interval's start at 100. Were that start kept, no frame would commit
  // until the clock had passed 100 again.
  store->EndFrame(0.0);  // a new session's clock
  store->EndFrame(0.1);
  EXPECT_EQ(file.Row("a"), std::nullopt);
  // The interval restarted at 0.0 and is over by 0.3 but not by 0.1, which places the default
  // between those two.
  store->EndFrame(0.3);
  EXPECT_EQ(file.Row("a"), "int:1");
}

TEST_F(KeyValueStoreTest, DestructionFlushes) {
  auto store = OpenStore();
  store->SetInt("a", 1);
  store->DeleteKey("missing");
  store.reset();
  EXPECT_EQ(RawDatabase(path_).Row("a"), "int:1");
}

TEST_F(KeyValueStoreTest, AFailedCommitLogsOnceKeepsTheKeysDirtyAndRetries) {
  auto store = OpenStore();
  store->SetInt("a", 1);
  store->Flush();
  RawDatabase blocker(path_);
  blocker.Exec("BEGIN IMMEDIATE");  // holds the write lock, as a full disk would refuse writes

  LogRecorder errors(LogLevel::Error);
  // "a" goes through set, delete and set while the file is locked. The last change has to win, so
  // the retry must write 4 and not carry out the delete.
  store->SetInt("a", 2);
  store->SetInt("b", 3);
  store->DeleteKey("a");
  store->SetInt("a", 4);
  store->Flush();
  store->Flush();
  // Two failed flushes give one error line, so a lock that lasts many frames does not fill the
  // log.
  ASSERT_EQ(errors.Lines().size(), 1u);
  EXPECT_EQ(errors.CountContaining(path_), 1);
  EXPECT_EQ(store->GetInt("a"), 4);  // memory stays the truth

  blocker.Exec("ROLLBACK");
  // No key was set since the failure: the retry works from the changes that stayed dirty.
  store->Flush();
  RawDatabase file(path_);
  EXPECT_EQ(file.Row("a"), "int:4");
  EXPECT_EQ(file.Row("b"), "int:3");
  EXPECT_EQ(errors.Lines().size(), 1u);
}

// The save deleted, or another file moved onto its path, while the game has it open: SQLite goes
// on writing to the file no name leads to, and everything is lost when the game closes it. The
// next commit writes the whole store to a new file at the path; a file found there is kept.
TEST_F(KeyValueStoreTest, ASaveDeletedOrReplacedWhileOpenIsWrittenAnewInFull) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing and get the path as
    // an argument.
    void (*change)(const std::string& path);
    const char* warning;
  };
  const Case cases[] = {
      {"deleted with its log",
       [](const std::string& path) {
         // The empty suffix is the database itself; -wal and -shm are the log and shared-memory
         // files SQLite keeps beside it in write-ahead mode.
         for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
       },
       "was deleted while the game ran"},
      {"deleted, its log left", [](const std::string& path) { std::filesystem::remove(path); },
       "was deleted while the game ran"},
      {"replaced",
       [](const std::string& path) {
         store_test::WriteBytes(path + ".other", "someone else's file");
         // The rename puts another file under the name, while the store's open handle still leads
         // to the old one. Writing over the file in place would not create that situation.
         std::filesystem::rename(path + ".other", path);
       },
       "was replaced (the file found there is kept as"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("save.db");
    std::string error;
    auto store = KeyValueStore::Open(path, error);
    ASSERT_NE(store, nullptr) << error;
    store->SetInt("coins", 40);
    store->SetString("zone", "Zone02");
    ASSERT_TRUE(store->Flush());
    c.change(path);
    LogRecorder warnings(LogLevel::Warning);
    // Only "coins" is dirty at this point. "zone" was committed to the lost file, so finding it in
    // the new one proves that the whole store was written and not just the changes.
    store->SetInt("coins", 41);
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(warnings.CountContaining(c.warning), 1) << c.name;
    store.reset();
    RawDatabase file(path);
    EXPECT_EQ(file.Row("coins"), "int:41");
    EXPECT_EQ(file.Row("zone"), "text:Zone02") << "keys committed before the file went are in the new one";
    EXPECT_EQ(file.QueryText("PRAGMA integrity_check"), "ok");
    const auto kept = dir.FilesStartingWith("save.db.broken-");
    const bool replaced = std::string(c.name) == "replaced";
    // A deleted save leaves nothing to keep. A replaced one leaves the stranger's file, which has
    // to survive with its bytes unchanged.
    ASSERT_EQ(kept.size(), replaced ? 1u : 0u);
    if (replaced) {
      EXPECT_EQ(store_test::ReadBytes(kept[0]), "someone else's file");
    }
  }
}

// A run that stops on content it could not read: what it did since the last commit stays out of the
// file, even when the store closes.
TEST_F(KeyValueStoreTest, AnAbandonedStoreWritesNothingMore) {
  auto store = OpenStore();
  store->SetInt("coins", 40);
  ASSERT_TRUE(store->Flush());
  store->SetInt("coins", 41);
  store->SetString("zone", "Zone02");
  // From here Flush returns false and closing writes nothing, unlike a normal close, which commits
  // what is dirty.
  store->Abandon();
  EXPECT_FALSE(store->Flush());
  EXPECT_EQ(store->GetInt("coins"), 41) << "memory is still the truth for the rest of the run";
  store.reset();
  RawDatabase file(path_);
  EXPECT_EQ(file.Row("coins"), "int:40");
  EXPECT_EQ(file.Row("zone"), std::nullopt);
}

TEST_F(KeyValueStoreTest, AFailedDeleteAllIsRetriedBeforeLaterWrites) {
  auto store = OpenStore();
  store->SetInt("old", 1);
  store->Flush();
  {
    RawDatabase blocker(path_);
    blocker.Exec("BEGIN IMMEDIATE");
    // The lock makes the wipe fail in the file while memory is already empty. The store has to
    // remember that a wipe is owed, or "old" would be back after a reopen.
    store->DeleteAll();
    blocker.Exec("ROLLBACK");
  }
  EXPECT_EQ(RawDatabase(path_).Row("old"), "int:1");
  store->SetInt("new", 2);
  // One Flush carries out both the owed wipe and the new write. The wipe must come first, or it
  // would take "new" with it.
  store->Flush();
  RawDatabase file(path_);
  EXPECT_EQ(file.Row("old"), std::nullopt);
  EXPECT_EQ(file.Row("new"), "int:2");
}

// Everything written so far, the uncommitted changes too, stays in the kept file; the store goes
// on empty in a fresh file at the same path, and keeps working there.
TEST_F(KeyValueStoreTest, StartingOverKeepsTheWholeStoreAsideAndGoesOnEmpty) {
  auto store = OpenStore();
  store->SetInt("Coins", 40);
  ASSERT_TRUE(store->Flush());
  store->SetString("Zone", "Zone02");  // not committed yet
  std::string movedTo, error;
  ASSERT_TRUE(store->StartOver(movedTo, error)) << error;
  // The path handed back must be that of the one kept file, so a caller can tell the user where
  // the old save went.
  EXPECT_EQ(dir_.FilesStartingWith("save.db.broken-"), std::vector<std::string>{movedTo});
  EXPECT_EQ(store->Size(), 0u);
  EXPECT_FALSE(store->HasKey("Coins"));
  store->SetInt("Fresh", 1);
  store.reset();
  {
    // Opens as an ordinary store despite its name: the kept file is complete, with the key that
    // was still uncommitted when StartOver was called.
    auto kept = KeyValueStore::Open(movedTo, error);
    ASSERT_NE(kept, nullptr) << error;
    EXPECT_EQ(kept->GetInt("Coins"), 40);
    EXPECT_EQ(kept->GetString("Zone"), "Zone02");
    EXPECT_FALSE(kept->HasKey("Fresh"));
  }
  auto reopened = OpenStore();
  EXPECT_EQ(reopened->Keys(), std::vector<std::string>{"Fresh"});
}

// Some 1,200 pages of log in one commit: past the 1,000 at which the log is checkpointed.
constexpr int kLongKeys = 1200;
// Two values of 3000 bytes do not fit in one 4096-byte page, so each key costs about one page of
// log. The index at the end makes swapped rows visible, and the fill letter tells batches apart.
std::string LongValue(char fill, int i) { return std::string(3000, fill) + std::to_string(i); }
void WriteLongBatch(KeyValueStore& store, char fill) {
  for (int i = 0; i < kLongKeys; ++i) store.SetString("k" + std::to_string(i), LongValue(fill, i));
}
void ExpectLongBatch(const KeyValueStore& store, char fill) {
  ASSERT_EQ(store.Size(), static_cast<std::size_t>(kLongKeys));
  // ASSERT_EQ ends the loop at the first wrong row, where EXPECT_EQ could print up to 1200 pairs
  // of long texts. It leaves this helper, not the calling test.
  for (int i = 0; i < kLongKeys; ++i) ASSERT_EQ(store.GetString("k" + std::to_string(i)), LongValue(fill, i)) << i;
}

// The store's checkpoint thread copies a long log into the file behind the commits, while the
// store stays open.
TEST_F(KeyValueStoreTest, ALongLogIsCopiedIntoTheFileWhileTheStoreIsOpen) {
  auto store = OpenStore();
  WriteLongBatch(*store, 'a');
  ASSERT_TRUE(store->Flush());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // The rows must arrive while the store is still open, since closing it would copy the log too
  // and prove nothing about the thread. The deadline turns a copy that never happens into a failed
  // check instead of a hang.
  while (store_test::RowsInFileAlone(dir_, path_, "kv") < kLongKeys && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(store_test::RowsInFileAlone(dir_, path_, "kv"), kLongKeys);
  store.reset();
  ExpectLongBatch(*OpenStore(), 'a');
}

// Closing joins the checkpoint thread, interrupting a checkpoint under way; what it had not
// copied is copied by the close, and nothing is lost.
TEST_F(KeyValueStoreTest, AStoreClosedWhileItsLogIsCheckpointedKeepsEverything) {
  // Every pass writes the same keys to the same file with another letter, so a row left over from
  // an earlier pass fails the comparison.
  for (char fill : {'a', 'b', 'c', 'd'}) {
    auto store = OpenStore();
    WriteLongBatch(*store, fill);
    ASSERT_TRUE(store->Flush());  // wakes the checkpoint thread
    store.reset();                // at once: most likely while it copies
    EXPECT_EQ(RawDatabase(path_).QueryText("PRAGMA integrity_check"), "ok") << fill;
    ExpectLongBatch(*OpenStore(), fill);
  }
}

TEST(KeyValueStoreMemory, AMemoryStoreWorksAndLeavesNoFile) {
  std::string error;
  auto store = KeyValueStore::Open(":memory:", error);
  ASSERT_NE(store, nullptr) << error;
  store->SetInt("a", 1);
  store->Flush();
  store->DeleteAll();
  store->SetString("b", "x");
  store->EndFrame(0.0);
  // One second is past the default interval, so the frame-end commit also runs on a store that has
  // no file.
  store->EndFrame(1.0);
  EXPECT_EQ(store->GetString("b"), "x");
  EXPECT_EQ(store->Path(), ":memory:");
  EXPECT_FALSE(std::filesystem::exists(":memory:"));
}

}  // namespace
