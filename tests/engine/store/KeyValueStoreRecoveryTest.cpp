// Files that are not stores are kept aside and replaced by a fresh store; paths that cannot hold
// a store at all give an error and no store.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreTestSupport.h"

namespace {

using engine::KeyValueStore;
using engine::LogLevel;
using store_test::LogRecorder;
using store_test::RawDatabase;
using store_test::TempDir;

// Writes a real store with enough rows to span many pages, then closes it so the log is folded
// into the main file.
void WriteStore(const std::string& path) {
  std::string error;
  auto store = KeyValueStore::Open(path, error);
  ASSERT_NE(store, nullptr) << error;
  // The texts alone come to 40,000 bytes, about ten pages of 4096, so a cut at the first page or
  // at half the file really loses data. The store commits and closes when it goes out of scope
  // here.
  for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
}

void Truncate(const std::string& path, std::size_t size) {
  std::string bytes = store_test::ReadBytes(path);
  // Without this check substr would quietly return the whole text for a size past the end, and the
  // case would test an undamaged file.
  ASSERT_GT(bytes.size(), size);
  store_test::WriteBytes(path, bytes.substr(0, size));
}

struct BrokenFileCase {
  // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
  // underscores, as GoogleTest requires.
  const char* name;
  std::function<void(const std::string& path)> make;
};

const BrokenFileCase kBrokenFiles[] = {
    {"RandomBytes",
     [](const std::string& path) {
       // The fixed seed gives the same bytes on each run, so a failure can be repeated.
       std::mt19937 random(7);
       std::string bytes(8192, '\0');
       for (char& c : bytes) c = static_cast<char>(random());
       store_test::WriteBytes(path, bytes);
     }},
    {"TextFile", [](const std::string& path) { store_test::WriteBytes(path, "{\"coins\": 12}\n"); }},
    // SQLite reads some files shorter than its header as an empty database and would write over them.
    {"StoreTruncatedToOneByte",
     [](const std::string& path) {
       WriteStore(path);
       Truncate(path, 1);
     }},
    {"StoreTruncatedToItsFirstPage",
     [](const std::string& path) {
       WriteStore(path);
       // The SQLite header lies in the first page and survives, so the file still looks like a
       // database although the pages holding its rows are gone.
       Truncate(path, 4096);
     }},
    {"StoreTruncatedToHalf",
     [](const std::string& path) {
       WriteStore(path);
       Truncate(path, store_test::ReadBytes(path).size() / 2);
     }},
    {"StoreTruncatedInsideItsHeader",
     [](const std::string& path) {
       WriteStore(path);
       // SQLite's header is 100 bytes long. The first 60 keep its opening signature but end just
       // before the user version at offset 60 and the application id at offset 68.
       Truncate(path, 60);
     }},
    {"DatabaseOfAnotherProgram",
     [](const std::string& path) {
       RawDatabase db(path);
       db.Exec("CREATE TABLE users (id INTEGER PRIMARY KEY, name TEXT); INSERT INTO users VALUES (1, 'ada');");
     }},
    {"DatabaseWithOurTableButNoApplicationId",
     [](const std::string& path) {
       RawDatabase db(path);
       // The table has the right name and columns, but the application id was never set and stays
       // 0, so the table alone must not be enough to accept the file.
       db.Exec("CREATE TABLE kv (key TEXT PRIMARY KEY, type TEXT, value); INSERT INTO kv VALUES ('a', 'int', 1);");
     }},
    // Our ids on a file whose table is gone or is something else: nothing may be written to it
    // (not even the journal mode) before it is put aside.
    {"OurIdsButNoTable",
     [](const std::string& path) {
       // The temporary connection closes at the end of this statement, so the file is complete
       // before the test reads its bytes.
       RawDatabase(path).Exec("PRAGMA application_id = 1330796115; PRAGMA user_version = 1; CREATE TABLE t (x);");
     }},
    {"OurIdsAndNothingElse",
     [](const std::string& path) {
       RawDatabase(path).Exec("PRAGMA application_id = 1330796115; PRAGMA user_version = 1;");
     }},
    {"OurIdsAndATableKvOfAnotherShape",
     [](const std::string& path) {
       RawDatabase(path).Exec(
           "PRAGMA application_id = 1330796115; PRAGMA user_version = 1; CREATE TABLE kv (key TEXT, value);"
           "INSERT INTO kv VALUES ('a', 1);");
     }},
    {"OurIdsAndAViewNamedKv",
     [](const std::string& path) {
       RawDatabase(path).Exec(
           "PRAGMA application_id = 1330796115; PRAGMA user_version = 1; CREATE TABLE t (key, type, value);"
           "CREATE VIEW kv AS SELECT * FROM t;");
     }},
    {"StoreOfANewerLayout",
     [](const std::string& path) {
       WriteStore(path);
       // Only the version number changes, from the 1 used in the cases above to 2; the rows are
       // still intact. A layout this code does not know must be put aside like a damaged file, not
       // read or overwritten.
       RawDatabase(path).Exec("PRAGMA user_version = 2");
     }},
};

class BrokenFileTest : public ::testing::TestWithParam<BrokenFileCase> {};

// Runs once per entry of kBrokenFiles: the case makes the file, Open has to succeed with an empty
// store, and the old file has to turn up under another name with its bytes unchanged.
TEST_P(BrokenFileTest, IsKeptAsideAndAFreshStoreStarts) {
  TempDir dir;
  const std::string path = dir.File("save.db");
  GetParam().make(path);
  // Taken before Open, so any write to the file before it is moved shows as a difference from the
  // kept copy.
  const std::string original = store_test::ReadBytes(path);
  // An empty file counts as a new store and would not be put aside. This also stops the test when
  // a helper's ASSERT failed, since that leaves just the helper and not the test.
  ASSERT_FALSE(original.empty());

  LogRecorder warnings(LogLevel::Warning);
  std::string error;
  auto store = KeyValueStore::Open(path, error);
  ASSERT_NE(store, nullptr) << error;
  EXPECT_EQ(store->Size(), 0u);

  const auto kept = dir.FilesStartingWith("save.db.broken-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(store_test::ReadBytes(kept[0]), original);
  // The closing quote matters: the kept file's name begins with the save's own name, and without
  // the quote a mention of the kept path would count as a mention of this one.
  EXPECT_EQ(warnings.CountContaining("'" + path + "'"), 1);
  EXPECT_EQ(warnings.CountContaining("'" + kept[0] + "'"), 1);

  // The fresh store is a working store: what it saves opens again without complaint.
  store->SetInt("coins", 3);
  // Closes the first store before the second opens. Assigning directly would call Open while the
  // old store still held the file.
  store.reset();
  store = KeyValueStore::Open(path, error);
  ASSERT_NE(store, nullptr) << error;
  EXPECT_EQ(store->GetInt("coins"), 3);
  // Still one kept file, so the second Open accepted what the fresh store wrote.
  EXPECT_EQ(dir.FilesStartingWith("save.db.broken-").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(KeyValueStore, BrokenFileTest, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyValueStoreRecovery, TwoBrokenFilesInOneSecondAreBothKept) {
  TempDir dir;
  const std::string path = dir.File("save.db");
  std::string error;
  // Each store is a temporary that closes at the end of its ASSERT_NE, so the next pass writes its
  // bad bytes over a file nobody has open.
  for (const char* bytes : {"first broken file", "second broken file"}) {
    store_test::WriteBytes(path, bytes);
    ASSERT_NE(KeyValueStore::Open(path, error), nullptr) << error;
  }
  // Both names carry the same second at least some of the time; neither may overwrite the other.
  const auto kept = dir.FilesStartingWith("save.db.broken-");
  ASSERT_EQ(kept.size(), 2u);
  std::vector<std::string> contents{store_test::ReadBytes(kept[0]), store_test::ReadBytes(kept[1])};
  // The order of the kept names need not be the order in which the files were written, so the
  // contents are sorted before they are compared.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first broken file", "second broken file"}));
}

TEST(KeyValueStoreRecovery, AnEmptyFileIsANewStoreNotABrokenOne) {
  TempDir dir;
  const std::string path = dir.File("save.db");
  store_test::WriteBytes(path, "");
  LogRecorder warnings(LogLevel::Warning);
  std::string error;
  auto store = KeyValueStore::Open(path, error);
  ASSERT_NE(store, nullptr) << error;
  EXPECT_TRUE(warnings.Lines().empty());
  EXPECT_TRUE(dir.FilesStartingWith("save.db.broken-").empty());
}

TEST(KeyValueStoreRecovery, HandEditedRowsThatBreakTheSchemaAreSkippedWithAWarning) {
  TempDir dir;
  const std::string path = dir.File("save.db");
  {
    // The inner scope closes the store, which commits "good" and leaves a valid kv table for the
    // raw connection to edit.
    std::string error;
    auto store = KeyValueStore::Open(path, error);
    ASSERT_NE(store, nullptr) << error;
    store->SetInt("good", 1);
  }
  {
    RawDatabase db(path);
    // The table's own checks would refuse these rows, so they are switched off for this
    // connection. The rows hold an unknown type name, text under int, 5000000000 where an int ends
    // at 2147483647, and -1e300 where a float ends near -3.4e38.
    db.Exec(
        "PRAGMA ignore_check_constraints = ON;"
        "INSERT INTO kv VALUES ('wrongType', 'bool', 1), ('wrongValue', 'int', 'one'),"
        " ('tooBig', 'int', 5000000000), ('floatTooBig', 'float', -1e300)");
  }
  LogRecorder warnings(LogLevel::Warning);
  std::string error;
  auto store = KeyValueStore::Open(path, error);
  ASSERT_NE(store, nullptr) << error;
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"good"}));
  // One warning per bad row and none for "good". Each must name its key and the file, while the
  // complaint about float range belongs to floatTooBig alone.
  EXPECT_EQ(warnings.Lines().size(), 4u);
  for (const char* key : {"wrongType", "wrongValue", "tooBig", "floatTooBig"}) {
    EXPECT_EQ(warnings.CountContaining(std::string("'") + key + "'"), 1) << key;
  }
  EXPECT_EQ(warnings.CountContaining(path), 4);
  EXPECT_EQ(warnings.CountContaining("does not fit a 32-bit float"), 1);
}

struct UncreatableCase {
  const char* name;
  // Receives the temporary folder so that a case can first put something in it, as ParentIsAFile
  // does, and returns the path to open.
  std::function<std::string(const TempDir& dir)> path;
  // A piece of the expected error text, matched as a substring, so the wording around it may
  // change.
  const char* reason;
};

const UncreatableCase kUncreatable[] = {
    {"MissingFolder", [](const TempDir& dir) { return dir.File("no-such-folder/save.db"); }, "does not exist"},
    {"ParentIsAFile",
     [](const TempDir& dir) {
       store_test::WriteBytes(dir.File("plain-file"), "x");
       return dir.File("plain-file/save.db");
     },
     "is not a folder"},
    {"PathIsAFolder", [](const TempDir& dir) { return dir.Path().string(); }, "unable to open"},
    // Not even root may create files in /proc, unlike a folder with its write bits cleared.
    {"UnwritableFolder", [](const TempDir&) { return std::string("/proc/orvane-save.db"); },
     "folder '/proc' cannot be written"},
};

class UncreatableTest : public ::testing::TestWithParam<UncreatableCase> {};

TEST_P(UncreatableTest, GivesNoStoreAndSaysWhichPathAndWhy) {
  TempDir dir;
  const std::string path = GetParam().path(dir);
  std::string error;
  EXPECT_EQ(KeyValueStore::Open(path, error), nullptr);
  EXPECT_NE(error.find("'" + path + "'"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(KeyValueStore, UncreatableTest, ::testing::ValuesIn(kUncreatable),
                         [](const auto& info) { return std::string(info.param.name); });

// Another program holding the save in a write transaction, as the sqlite3 tool does after BEGIN.
TEST(KeyValueStoreRecovery, ASaveLockedByAnotherProgramIsRefusedAndLeftAsItWas) {
  TempDir dir;
  const std::string path = dir.File("save.db");
  WriteStore(path);
  RawDatabase other(path);
  // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first write, so the
  // file's bytes stay as they are while it is held.
  other.Exec("BEGIN IMMEDIATE");
  const std::string before = store_test::ReadBytes(path);
  std::string error;
  EXPECT_EQ(KeyValueStore::Open(path, error), nullptr);
  EXPECT_NE(error.find("'" + path + "' is in use by another program"), std::string::npos) << error;
  EXPECT_EQ(store_test::ReadBytes(path), before);
  // A locked file is not a broken one: moving it aside would take the save away from the program
  // that is using it.
  EXPECT_TRUE(dir.FilesStartingWith("save.db.broken-").empty());
  other.Exec("ROLLBACK");
  // The same path opens once the lock is gone, so the refusal was temporary and the file is still
  // accepted as a store.
  EXPECT_NE(KeyValueStore::Open(path, error), nullptr) << error;
}

TEST(KeyValueStoreRecovery, ALockTakenLaterKeepsTheChangesUnsavedUntilItIsReleased) {
  TempDir dir;
  const std::string path = dir.File("save.db");
  std::string error;
  auto store = KeyValueStore::Open(path, error);
  ASSERT_NE(store, nullptr) << error;
  RawDatabase other(path);
  other.Exec("BEGIN IMMEDIATE");
  store->SetInt("coins", 5);
  store->SetInt("gems", 1);
  // The commit is refused, but both keys stay counted as unsaved. The later Flush writes them
  // without another SetInt.
  EXPECT_FALSE(store->Flush());
  EXPECT_EQ(store->UnsavedCount(), 2u);
  other.Exec("ROLLBACK");
  EXPECT_TRUE(store->Flush());
  EXPECT_EQ(store->UnsavedCount(), 0u);
  EXPECT_EQ(other.Row("coins"), "int:5");
}

TEST(KeyValueStoreRecovery, AnEmptyPathIsAnError) {
  std::string error;
  EXPECT_EQ(KeyValueStore::Open("", error), nullptr);
  EXPECT_NE(error.find("empty"), std::string::npos) << error;
}

}  // namespace
