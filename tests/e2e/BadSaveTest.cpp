// The program started on bad save files, one case per way a save goes bad. Whatever the file
// holds, the run does not crash, says what was wrong, never deletes what was there, and either
// starts fresh with the bad file kept aside, skips the bad rows and keeps them in the file, or
// refuses with status 2 and leaves the file as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "Process.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreTestSupport.h"

namespace {

namespace fs = std::filesystem;
using store_test::RawDatabase;

enum class Outcome {
  FreshStart,   // the file is kept aside byte for byte and a new save takes its place
  RowsSkipped,  // the save is used; its bad rows are skipped with a warning and stay in the file
  Loaded,       // the save is used as it stands
  Refused,      // status 2; the file (or folder) is left exactly as it was
};

// A real save of many pages, so that cuts land in its header, its first page and later pages.
void WriteStore(const std::string& path) {
  std::string error;
  auto store = engine::KeyValueStore::Open(path, error);
  ASSERT_NE(store, nullptr) << error;
  for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
  store->SetString("Currency-Default", "250");
  store->SetInt("SaveVersion", 1);  // this build's, so the game keeps the save rather than wiping it
}

// WriteStore's rows, which a run that uses the save keeps.
constexpr int kRows = 402;

std::function<void(const std::string&)> Truncated(std::function<std::size_t(std::size_t)> size) {
  return [size](const std::string& path) {
    WriteStore(path);
    const std::string bytes = store_test::ReadBytes(path);
    store_test::WriteBytes(path, bytes.substr(0, size(bytes.size())));
  };
}

// A real save with rows put in by hand, the table's checks switched off as a careless tool would.
std::function<void(const std::string&)> WithRows(std::string rows) {
  return [rows](const std::string& path) {
    WriteStore(path);
    RawDatabase(path).Exec("PRAGMA ignore_check_constraints = ON; INSERT OR REPLACE INTO kv VALUES " + rows);
  };
}

struct BadSaveCase {
  const char* name;
  std::function<void(const std::string& save)> make;
  Outcome outcome;
  const char* message;    // what the run's output must say (the save's path is checked apart)
  bool readOnly = false;  // the file or folder is made read-only; run as an unprivileged user when root
};

// The user id and group id of "nobody", who runs the read-only cases when the tests run as root.
constexpr int kNobody = 65534;

const BadSaveCase kCases[] = {
    {"Empty", [](const std::string& path) { store_test::WriteBytes(path, ""); }, Outcome::Loaded, ""},
    {"TruncatedToOneByte", Truncated([](std::size_t) { return 1; }), Outcome::FreshStart, "broken"},
    {"TruncatedInsideItsHeader", Truncated([](std::size_t) { return 99; }), Outcome::FreshStart, "broken"},
    {"TruncatedToItsFirstPage", Truncated([](std::size_t) { return 4096; }), Outcome::FreshStart, "broken"},
    {"TruncatedInsideItsSecondPage", Truncated([](std::size_t) { return 4096 + 1000; }), Outcome::FreshStart, "broken"},
    {"TruncatedToHalf", Truncated([](std::size_t n) { return n / 2; }), Outcome::FreshStart, "broken"},
    {"RandomBytes",
     [](const std::string& path) {
       std::mt19937 random(11);
       std::string bytes(20000, '\0');
       for (char& c : bytes) c = static_cast<char>(random());
       store_test::WriteBytes(path, bytes);
     },
     Outcome::FreshStart, "broken"},
    {"SqliteFileOfAnotherSchema",
     [](const std::string& path) {
       RawDatabase(path).Exec("CREATE TABLE scores (player TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 3)");
     },
     Outcome::FreshStart, "broken"},
    {"ValuesOfTheWrongType",
     WithRows(
         "('UpgradeLevel:Power', 'int', 'three'), ('Currency-Iron', 'text', 12), ('Train-Speed', 'float', x'00ff')"),
     Outcome::RowsSkipped, "does not match its value"},
    {"AnUnknownType", WithRows("('UpgradeLevel:Power', 'bool', 1)"), Outcome::RowsSkipped, "does not match its value"},
    {"AnIntBeyond32Bits", WithRows("('UpgradeLevel:Power', 'int', 99999999999)"), Outcome::RowsSkipped,
     "does not fit a 32-bit int"},
    {"AFloatBeyondAFloat", WithRows("('Train-Position', 'float', 1e300)"), Outcome::RowsSkipped,
     "does not fit a 32-bit float"},
    {"AnUpgradeLevelBeyondItsTable", WithRows("('UpgradeLevel:Power', 'int', 2147483647)"), Outcome::Loaded,
     "Stored level 2147483647 of \"Power\" is outside its table"},
    {"ANegativeUpgradeLevel", WithRows("('UpgradeLevel:Power', 'int', -2147483648)"), Outcome::Loaded,
     "is outside its table"},
    {"ANotANumberCurrency", WithRows("('Currency-Default', 'text', 'nan')"), Outcome::Loaded, "is not a number"},
    {"AnInfiniteCurrency", WithRows("('Currency-Default', 'text', '-inf')"), Outcome::Loaded, "is not a number"},
    {"AHugeCurrency", WithRows("('Currency-Default', 'text', '1e308')"), Outcome::Loaded, ""},
    {"ANaNFloat", WithRows("('Train-Position', 'float', NULL)"), Outcome::Loaded, ""},
    {"AVeryLongText", WithRows("('Currency-Default', 'text', printf('%.*c', 5000000, '9'))"), Outcome::Loaded, ""},
    {"AVeryLongKey", WithRows("(printf('%.*c', 1000000, 'k'), 'int', 1)"), Outcome::Loaded, ""},
    {"KeysThatLookLikeSql",
     WithRows("('x''); DROP TABLE kv; --', 'int', 1), ('Currency-Default'' OR 1=1 --', 'text', '5')"), Outcome::Loaded,
     ""},
    {"AFolderWhereTheFileShouldBe", [](const std::string& path) { fs::create_directory(path); }, Outcome::Refused,
     "cannot"},
    {"AReadOnlyFile",
     [](const std::string& path) {
       WriteStore(path);
       ::chmod(path.c_str(), 0444);
     },
     Outcome::Refused, "read-only", true},
    {"AReadOnlyFolder",
     [](const std::string& path) {
       WriteStore(path);
       // The file itself stays writable for the user who runs the game.
       if (::geteuid() == 0) {
         ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
       }
       ::chmod(fs::path(path).parent_path().c_str(), 0555);
     },
     Outcome::Refused, "cannot be written", true},
};

// What a folder holds, name by name, with each file's bytes; a folder reads as "<folder>".
std::vector<std::pair<std::string, std::string>> Snapshot(const fs::path& dir) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& entry : fs::directory_iterator(dir))
    out.emplace_back(entry.path().filename().string(),
                     entry.is_directory() ? "<folder>" : store_test::ReadBytes(entry.path().string()));
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> KeptAside(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().starts_with("save.db.broken-")) out.push_back(entry.path().string());
  return out;
}

// Root may write any file whatever its mode, so a read-only case runs the game as "nobody".
e2e::Result RunGame(const std::string& save, bool readOnly) {
  const std::string args = " --headless --scene Game --frames 3 --save '" + save + "' 2>&1";
  if (readOnly && ::geteuid() == 0)
    return e2e::RunCommand("setpriv --reuid=" + std::to_string(kNobody) + " --regid=" + std::to_string(kNobody) +
                           " --clear-groups " + e2e::Binary() + args);
  return e2e::RunCommand(e2e::Binary() + args);
}

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BadSaveCase& c, std::ostream* os) { *os << c.name; }

class BadSaveTest : public ::testing::TestWithParam<BadSaveCase> {};

TEST_P(BadSaveTest, NeverCrashesSaysWhatWasWrongAndLosesNothing) {
  const BadSaveCase& c = GetParam();
  e2e::TempDir temp(std::string("orvane_badsave_") + c.name);
  const fs::path dir = temp.Path() / "saves";
  fs::create_directories(dir);
  const std::string save = (dir / "save.db").string();
  c.make(save);
  if (c.readOnly) ::chmod(temp.Path().c_str(), 0755);  // the unprivileged user may look inside
  const auto before = Snapshot(dir);
  const std::string original = fs::is_regular_file(save) ? store_test::ReadBytes(save) : "";

  const e2e::Result r = RunGame(save, c.readOnly);
  ::chmod(dir.c_str(), 0755);  // so the checks below and the clean-up may look inside
  EXPECT_EQ(r.output.find("runtime error"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("AddressSanitizer"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;

  switch (c.outcome) {
    case Outcome::FreshStart: {
      EXPECT_EQ(r.status, 0) << r.output;
      EXPECT_NE(r.output.find("'" + save + "'"), std::string::npos) << r.output;
      const auto kept = KeptAside(dir);
      ASSERT_EQ(kept.size(), 1u) << r.output;
      EXPECT_EQ(store_test::ReadBytes(kept[0]), original);
      EXPECT_EQ(RawDatabase(save).QueryText("SELECT count(*) FROM kv WHERE key = 'key1'"), "0");
      break;
    }
    case Outcome::RowsSkipped:
      EXPECT_EQ(r.status, 0) << r.output;
      EXPECT_NE(r.output.find(save), std::string::npos) << r.output;
      EXPECT_TRUE(KeptAside(dir).empty());
      // The rows the game could not read are still in the file for whoever repairs it.
      EXPECT_GE(RawDatabase(save).RowCount(), kRows) << r.output;
      break;
    case Outcome::Loaded:
      EXPECT_EQ(r.status, 0) << r.output;
      EXPECT_TRUE(KeptAside(dir).empty());
      if (!original.empty()) {
        EXPECT_GE(RawDatabase(save).RowCount(), kRows) << r.output;
      }
      break;
    case Outcome::Refused:
      EXPECT_EQ(r.status, 2) << r.output;
      EXPECT_NE(r.output.find(save), std::string::npos) << r.output;
      EXPECT_EQ(Snapshot(dir), before);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(AppTest, BadSaveTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
