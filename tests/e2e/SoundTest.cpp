// The program's sounds on SDL's dummy driver: a headless run needs no sound device, and a clip
// whose file is missing or broken is named in one error while the game plays on silent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Process.h"

namespace fs = std::filesystem;

namespace {

TEST(SoundTest, AMissingOrBrokenClipIsNamedOnceAndTheGamePlaysOnSilent) {
  struct Case {
    const char* what;
    bool remove;  // else overwrite with a text
    const char* says;
  };
  for (const Case& c : {Case{"missing", true, "no file"}, Case{"broken", false, "is not a readable WAV file"}}) {
    SCOPED_TRACE(c.what);
    e2e::TempDir dir("h14a_sounds");
    fs::copy(e2e::Content(), dir.Path() / "content", fs::copy_options::recursive);
    const std::string music = dir / "content/sounds/music.wav";
    if (c.remove)
      fs::remove(music);
    else
      e2e::WriteFile(music, "RIFF....WAVEnot really");
    // The headless run picks the dummy driver itself, whatever the environment says.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto r =
        e2e::Run("--headless --scene Game --frames 5 --save :memory: --analytics off --content " + (dir / "content"));
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(r.status, 0) << r.output;
    const std::size_t named = r.output.find(music);
    EXPECT_NE(named, std::string::npos) << r.output;
    EXPECT_EQ(r.output.find(music, named + 1), std::string::npos) << "named once\n" << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("5 frames"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("No audio device"), std::string::npos) << r.output;
  }
}

// The bot mines for a while with no sound device: the summary line shows the hammer on blocks,
// blocks breaking, ore picked up and the music, which the game scene starts once.
TEST(SoundTest, AHeadlessAutoplayRunSoundsItsMiningOnTheDummyDriver) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto r = e2e::Run("--headless --autoplay --scene Game --seconds 30 --save :memory: --analytics off");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_EQ(r.status, 0) << r.output;
  const std::size_t line = r.output.find("orvane: sounds:");
  ASSERT_NE(line, std::string::npos) << r.output;
  const std::string tally = r.output.substr(line, r.output.find('\n', line) - line);
  for (const char* clip : {" hit-", " block-break ", " ore-pickup ", " music 1"}) {
    EXPECT_NE(tally.find(clip), std::string::npos) << clip << " in " << tally;
  }
}

}  // namespace
