#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Process.h"
#include "SaveFile.h"

namespace fs = std::filesystem;
using e2e::Run;

using e2e::TempDir;

namespace {

std::string StoreDump(const std::string& path) {
  const e2e::SavedKeys keys(path);
  std::string dump;
  for (const auto& [key, value] : keys.Rows()) dump += key + "=" + value.type + ":" + value.text + ";";
  return dump;
}

TEST(AppTest, BadCommandLinesExitWithStatusTwoAndSayWhy) {
  const char* cases[] = {"--bogus",
                         "--frames -3",
                         "--time-scale fast",
                         "--log-level loud",
                         "--input /no/such/script.json",
                         "--content /no/such/folder",
                         "--screenshot-frame 3",
                         "--autoplay-mode wizard"};
  for (const char* args : cases) {
    auto r = e2e::Run(std::string("--headless ") + args);
    EXPECT_EQ(r.status, 2) << args << "\n" << r.output;
    EXPECT_NE(r.output.find("orvane:"), std::string::npos) << args;
  }
}

// Values CLI11 would parse into something else: a NaN or infinity passes its range checks, and
// integers wrap or saturate. Each is refused, with the range written readably.
TEST(AppTest, NumbersOutsideAFlagsRangeAreRefusedWithTheRange) {
  const std::pair<const char*, const char*> cases[] = {
      {"--seconds nan", "--seconds: expected a number from 0 to 1000000000, got 'nan'"},
      {"--seconds inf", "got 'inf'"},
      {"--seconds -1", "got '-1'"},
      {"--frame-dt nan", "--frame-dt: expected a number from 0.0001 to 1, got 'nan'"},
      {"--frame-dt -inf", "got '-inf'"},
      {"--time-scale nan", "--time-scale: expected a number from 0 to 100, got 'nan'"},
      {"--time-scale infinity", "got 'infinity'"},
      {"--frames 99999999999999999999", "--frames: expected a whole number from 0 to 1000000000000"},
      {"--frames 1.5", "got '1.5'"},
      {"--screenshot x.png --screenshot-frame 99999999999999999999", "--screenshot-frame: expected a whole number"},
      {"--seed 18446744073709551616", "--seed: expected a whole number from 0 to 18446744073709551615"},
      {"--seed -1", "got '-1'"},
      {"--seed 0x10", "got '0x10'"},
      {"--screenshot-every 0 shots", "--screenshot-every: expected a number from 0.001 to 1000000000, got '0'"},
      {"--screenshot-every nan shots", "got 'nan'"},
      {"--screenshot-every shots 5", "got 'shots'"},
      {"--screenshot-every 5", "--screenshot-every"},
      {"--screenshot-every 5 shots", "screenshots need rendering"},
      {"--kill-at-frame 0", "--kill-at-frame: expected a whole number from 1 to 1000000000000, got '0'"},
      {"--kill-at-frame 1000000000001", "got '1000000000001'"},
      {"--kill-at-frame 2.5", "got '2.5'"},
  };
  for (auto [args, expected] : cases) {
    auto r = e2e::Run(std::string("--headless --save :memory: --frames 1 ") + args);
    EXPECT_EQ(r.status, 2) << args << "\n" << r.output;
    EXPECT_NE(r.output.find(expected), std::string::npos) << args << "\n" << r.output;
  }
  // The limits themselves are accepted.
  EXPECT_EQ(e2e::Run("--headless --save :memory: --frames 1 --seed 18446744073709551615").status, 0);
  EXPECT_EQ(e2e::Run("--headless --save :memory: --seconds 0 --frame-dt 1 --time-scale 100").status, 0);
}

// An empty text is no path or name: taken as one, "--save ''" played on the player's own save and
// "--record ''" recorded nothing, without a word.
TEST(AppTest, EmptyValuesAreRefusedRatherThanTakenForTheDefault) {
  const std::pair<const char*, const char*> cases[] = {
      {"--save ''", "--save: expected a value, got an empty text"},
      {"--save=", "--save: expected a value"},
      {"--record ''", "--record: expected a value"},
      {"--scene ''", "--scene: expected a value"},
      {"--content ''", "--content: expected a value"},
      {"--input ''", "--input: expected a value"},
      {"--analytics ''", "--analytics: expected a value"},
      {"--analytics-report ''", "--analytics-report: expected a value"},
      {"--screenshot ''", "--screenshot: expected a value"},
      {"--screenshot-every 5 ''", "--screenshot-every: expected a value"},
  };
  for (auto [args, expected] : cases) {
    auto r = e2e::Run(std::string("--headless --frames 1 ") + args);
    EXPECT_EQ(r.status, 2) << args << "\n" << r.output;
    EXPECT_NE(r.output.find(expected), std::string::npos) << args << "\n" << r.output;
    EXPECT_EQ(r.output.find("frames,"), std::string::npos) << args << ": no game was played\n" << r.output;
  }
}

TEST(AppTest, HelpAndVersionExitZero) {
  EXPECT_EQ(e2e::Run("--help").status, 0);
  auto v = e2e::Run("--version");
  EXPECT_EQ(v.status, 0);
  EXPECT_NE(v.output.find("orvane "), std::string::npos);
}

TEST(AppTest, SavePathThatCannotBeUsedIsAClearErrorWithStatusTwo) {
  const std::pair<const char*, const char*> cases[] = {
      {"/no/such/folder/save.db", "folder '/no/such/folder' does not exist"},
      // Not even root may create files in /proc, unlike a folder with its write bits cleared.
      {"/proc/save.db", "folder '/proc' cannot be written"},
  };
  for (auto [save, expected] : cases) {
    auto r = e2e::Run(std::string("--headless --frames 1 --save ") + save);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find(expected), std::string::npos) << r.output;
  }
}

// SQLite takes full paths of at most 504 characters (its limit of 512 less "-journal") and said "No
// such file or directory" of a longer one. The queue's name beside the save is 10 characters
// longer, so a save may fit while its queue does not.
TEST(AppTest, APathTooLongForSqliteIsRefusedAsTooLong) {
  TempDir dir("orvane_long_path");
  fs::path folder = dir.Path();
  while (folder.string().size() < 400) folder /= std::string(60, 'f');
  fs::create_directories(folder);
  const std::pair<std::size_t, const char*> cases[] = {
      {505, "Cannot create a store at"},
      {500, "Cannot create an analytics queue at"},
  };
  for (auto [length, expected] : cases) {
    const std::string save = (folder / std::string(length - folder.string().size() - 4, 's')).string() + ".db";
    ASSERT_EQ(save.size(), length);
    auto r = e2e::Run("--headless --scene Demo --frames 1 --save " + save);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find(expected), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("the path is too long"), std::string::npos) << r.output;
  }
}

TEST(AppTest, ValidateAcceptsTheShippedContent) {
  auto r = e2e::Run("--validate --content " + e2e::Content());
  EXPECT_EQ(r.status, 0) << r.output;
}

// Every scene of the build list that draws something has a camera to draw it with.
TEST(AppTest, EveryShippedSceneHasACameraForItsRenderers) {
  for (const char* scene : {"Splash", "Game", "Demo", "Walk", "LookAt", "MotionLook", "LevelMono"}) {
    auto r = e2e::Run(std::string("--headless --frames 2 --save :memory: --scene ") + scene);
    EXPECT_EQ(r.status, 0) << scene << "\n" << r.output;
    EXPECT_EQ(r.output.find("no camera"), std::string::npos) << scene << "\n" << r.output;
  }
}

// A content folder of its own (here a copy of the sources' content, which holds no fonts) still
// finds the UI font.
TEST(AppTest, AnyContentFolderFindsTheFont) {
  TempDir dir("orvane_content_copy");
  fs::copy(fs::path(ORVANE_SOURCE_DIR) / "content", dir.Path() / "content", fs::copy_options::recursive);
  auto r = e2e::Run("--headless --frames 3 --save :memory: --content " + (dir.Path() / "content").string());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("[Font]"), std::string::npos) << r.output;
}

TEST(AppTest, BrokenContentListsEveryErrorExitsNonZeroAndLeavesTheSaveAlone) {
  TempDir dir("orvane_broken");
  fs::copy(e2e::Content(), dir.Path() / "content", fs::copy_options::recursive);
  e2e::WriteFile(dir / "content/templates/Bad.json", R"({"name": "X", "components": [{"type": "NoSuchThing"}]})");
  e2e::WriteFile(dir / "content/tables/Bad.json", "{ not json");
  const std::string save = dir / "save.db";
  auto v = e2e::Run("--validate --content " + (dir / "content"));
  EXPECT_NE(v.status, 0);
  EXPECT_NE(v.output.find("templates/Bad.json: $.components[0].type: unknown component type 'NoSuchThing'"),
            std::string::npos)
      << v.output;
  EXPECT_NE(v.output.find("tables/Bad.json:1:"), std::string::npos) << v.output;
  auto r = e2e::Run("--headless --frames 5 --content " + (dir / "content") + " --save " + save);
  EXPECT_NE(r.status, 0);
  EXPECT_FALSE(fs::exists(save)) << "nothing written to the save";
}

TEST(AppTest, TwoRunsWithTheSameSeedLeaveIdenticalSaves) {
  TempDir dir("orvane_repeat");
  const std::string a = dir / "a.db", b = dir / "b.db";
  auto ra = e2e::Run("--headless --scene Demo --seconds 3 --seed 7 --save " + a);
  auto rb = e2e::Run("--headless --scene Demo --seconds 3 --seed 7 --save " + b);
  ASSERT_EQ(ra.status, 0) << ra.output;
  ASSERT_EQ(rb.status, 0) << rb.output;
  EXPECT_EQ(StoreDump(a), StoreDump(b));
  // Two dumps without any keys would also be equal, so the key that the demo writes must be
  // present.
  EXPECT_NE(StoreDump(a).find("DemoRuns"), std::string::npos);
}

TEST(AppTest, SavedValuesCarryOverToTheNextRunAndResetSaveClearsThem) {
  TempDir dir("orvane_carry");
  const std::string save = dir / "save.db";
  ASSERT_EQ(e2e::Run("--headless --scene Demo --seconds 1 --save " + save).status, 0);
  ASSERT_EQ(e2e::Run("--headless --scene Demo --seconds 1 --save " + save).status, 0);
  {
    const e2e::SavedKeys store(save);
    EXPECT_EQ(store.Int("DemoRuns"), 2);
  }
  ASSERT_EQ(e2e::Run("--headless --scene Demo --frames 1 --reset-save --save " + save).status, 0);
  const e2e::SavedKeys store(save);
  EXPECT_EQ(store.Int("DemoRuns"), 1);
}

// The program starts in the splash, which hands over to the game scene after its logos; --scene
// Game goes there at once.
TEST(AppTest, TheSplashLeadsIntoTheGameAndSceneGameSkipsIt) {
  auto viaSplash = e2e::Run("--headless --frames 400 --save :memory:");
  EXPECT_EQ(viaSplash.status, 0) << viaSplash.output;
  EXPECT_NE(viaSplash.output.find("[App] Scene 'Splash' loaded"), std::string::npos) << viaSplash.output;
  EXPECT_NE(viaSplash.output.find("[ZoneLoader] Starting in zone"), std::string::npos) << viaSplash.output;
  auto direct = e2e::Run("--headless --frames 2 --save :memory: --scene Game");
  EXPECT_EQ(direct.status, 0) << direct.output;
  EXPECT_NE(direct.output.find("[App] Scene 'Game' loaded"), std::string::npos) << direct.output;
  EXPECT_EQ(direct.output.find("'Splash'"), std::string::npos) << direct.output;
}

TEST(AppTest, AGarbageSaveIsKeptAsideAndTheGameStartsFresh) {
  TempDir dir("orvane_garbage");
  const std::string save = dir / "save.db";
  e2e::WriteFile(save, std::string(3000, '\x7f'));
  auto r = e2e::Run("--headless --frames 2 --save " + save);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("warning"), std::string::npos) << r.output;
  EXPECT_EQ(dir.FilesStartingWith("save.db.broken-").size(), 1u);
}

}  // namespace

namespace {

// The shipped player template with a walking speed of its own.
std::string WithPlayerSpeed() {
  std::ifstream in(fs::path(e2e::Content()) / "templates/Player.json");
  std::string text{std::istreambuf_iterator<char>(in), {}};
  const std::string controller = R"("type": "PlayerCharacterController")";
  const std::size_t at = text.find(controller);
  EXPECT_NE(at, std::string::npos) << "the player template has no walking controller";
  if (at != std::string::npos) text.insert(at + controller.size(), R"(, "speed": 4)");
  return text;
}

// Each fault once aborted the program or passed --validate and failed later; now both the check
// and a run report it as a content error and leave the save alone.
TEST(AppTest, ContentFaultsAreReportedByValidateAndARunAlike) {
  struct Case {
    const char* file;
    std::string text;
    const char* expected;
  };
  const Case cases[] = {
      {"templates/Bad.json", R"({"name": "X", "position": [0, 1e400, 0]})",
       "templates/Bad.json: $.position[1]: number overflow parsing '1e400'"},
      {"tables/Bad.json", R"({"type": -1e999})", "tables/Bad.json: $.type: number overflow"},
      {"templates/Deep.json", std::string(30000, '[') + std::string(30000, ']'), "nest deeper than 64 levels"},
      {"scenes/build.json", R"({"scenes": ["scenes/Game.json", "templates/Coin.json"]})",
       "templates/Coin.json: $: expected {\"objects\": [...]}"},
      {"ui/coin.png", "not a picture", "ui/coin.png"},
      // The scene the splash hands over to is checked before the run too.
      {"scenes/Game.json", R"({"objects": [{"name": "X", "components": [{"type": "NoSuchThing"}]}]})",
       "scenes/Game.json: objects[0].components[0].type: unknown component type 'NoSuchThing'"},
      {"ui/sprites.json", R"({"coin": "ui/nothing-here.png"})", "ui/nothing-here.png"},
      // The walking speed is the move-speed upgrade table's: a speed in the player's template would
      // never be read.
      {"templates/Player.json", WithPlayerSpeed(),
       "templates/Player.json: $.components[2].speed: read-only field: set at run time by the Miner"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TempDir dir("orvane_content_fault");
    fs::copy(e2e::Content(), dir.Path() / "content", fs::copy_options::recursive);
    e2e::WriteFile(dir / ("content/" + std::string(c.file)), c.text);
    auto v = e2e::Run("--validate --content " + (dir / "content"));
    EXPECT_EQ(v.status, 1) << v.output;
    EXPECT_NE(v.output.find(c.expected), std::string::npos) << v.output;
    const std::string save = dir / "save.db";
    auto r = e2e::Run("--headless --frames 2 --content " + (dir / "content") + " --save " + save);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(save));
  }
}

// A content file that is there but cannot be read, met while the game runs (out of file
// descriptors, an I/O error), once left a terrain "loaded with no blocks" or a clip silent and the
// run went on to status 0, saving a game played without it. Here the scene the splash hands over
// to, which is checked only as it loads, names a picture that reads as an I/O error.
TEST(AppTest, AContentFileThatCannotBeReadStopsTheRunWithStatusOne) {
  TempDir dir("orvane_unreadable");
  const fs::path content = dir.Path() / "content";
  fs::copy(e2e::Content(), content, fs::copy_options::recursive);
  fs::create_symlink("/proc/self/mem", content / "terrains/Unreadable.png");
  e2e::WriteFile((content / "scenes/Late.json").string(), R"({"objects": [{"name": "Field", "components": [
      {"type": "MiningTerrain", "diagram": "terrains/Unreadable.png", "blockTable": "tables/Blocks.json"}]}]})");
  e2e::WriteFile((content / "scenes/build.json").string(), R"({"scenes": ["scenes/Splash.json", "scenes/Late.json"]})");
  auto r =
      e2e::Run("--headless --scene Splash --frames 900 --content " + content.string() + " --save " + (dir / "save.db"));
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("orvane: cannot read content: " + (content / "terrains/Unreadable.png").string() +
                          ": Input/output error"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("the save keeps what it held before"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("900 frames"), std::string::npos) << "stopped at once\n" << r.output;
}

TEST(AppTest, AnInputScriptWithANumberBeyondADoubleIsRefusedWithStatusTwo) {
  TempDir dir("orvane_script_range");
  e2e::WriteFile(dir / "script.json", R"([{"at": 1e400, "key": "A"}])");
  auto r = e2e::Run("--headless --frames 2 --save :memory: --input " + (dir / "script.json"));
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_NE(r.output.find("$[0].at: number overflow parsing '1e400'"), std::string::npos) << r.output;
}

}  // namespace
