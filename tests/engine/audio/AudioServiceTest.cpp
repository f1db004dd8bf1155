// The audio service on SDL's dummy driver: what is recorded for each request, one play per clip
// and frame, the store's sound and music switches, loops and music, and clips whose file is
// missing or broken (one error naming the file, silence, and the game going on), and the device
// kept open from one world to the next.
#include "engine/audio/AudioService.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/app/EngineWorld.h"
#include "engine/store/StoreService.h"
#include "game/utils/TestLogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::AudioService;
namespace fs = std::filesystem;

// A content folder of its own with one good clip ("tap", a copy of the game's tap) and one broken.
struct ClipFolder {
  test_support::TempDir temp{"orvane_audio"};
  fs::path dir = temp.Path();
  ClipFolder() {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::create_directories(dir / "sounds");
    fs::copy_file(ORVANE_SOURCE_DIR "/content/sounds/button-tap.wav", dir / "sounds/tap.wav");
    std::ofstream(dir / "sounds/broken.wav") << "RIFF this is no wave";
  }
};

struct AudioWorld : ::testing::Test, ClipFolder {
  engine::EngineWorld world;
  AudioService& audio = world.GetSubsystem<AudioService>();
  engine::KeyValueStore& store = world.GetSubsystem<engine::StoreService>().Store();

  AudioWorld() { audio.UseContentDir(dir.string()); }
};

TEST_F(AudioWorld, ARequestIsRecordedWithItsFrameAndVolumeAndPlaysOnTheDummyDevice) {
  world.Step();
  const long frame = world.Clock().frameCount;
  audio.Play("tap", 0.4f);
  audio.Play("tap", 1.0f);  // the same clip again in this frame: one play
  ASSERT_EQ(audio.Played().size(), 1u);
  const engine::PlayedSound& p = audio.Played().back();
  EXPECT_EQ(p.name, "tap");
  EXPECT_EQ(p.frame, frame);
  EXPECT_FLOAT_EQ(p.volume, 0.4f);
  EXPECT_FALSE(p.loop);
  EXPECT_FALSE(p.muted);
  EXPECT_TRUE(audio.DeviceOpen()) << "the dummy driver gives a device with no hardware";
  EXPECT_TRUE(audio.PlayedSince("tap", frame));
  world.Step();
  EXPECT_FALSE(audio.PlayedSince("tap", world.Clock().frameCount));
  audio.Play("tap", 7.0f);  // a new frame plays it again; a volume above 1 is clamped
  EXPECT_EQ(audio.Played().size(), 2u);
  EXPECT_FLOAT_EQ(audio.Played().back().volume, 1.0f);
  EXPECT_EQ(audio.Tally().at("tap"), 2) << "the run's summary counts plays, not requests";
}

TEST_F(AudioWorld, TheStoreSwitchesMuteSoundAndMusicFromTheNextRequestOn) {
  struct Case {
    const char* what;
    int soundOn, musicOn;  // -1: key not written
    bool soundMuted, musicMuted;
  };
  for (const Case& c : {Case{"no keys", -1, -1, false, false}, Case{"both on", 1, 1, false, false},
                        Case{"sound off", 0, 1, true, false}, Case{"music off", 1, 0, false, true},
                        Case{"any other number is on", 5, -3, false, false}}) {
    SCOPED_TRACE(c.what);
    store.DeleteAll();
    if (c.soundOn != -1) store.SetInt(AudioService::kSoundOnKey, c.soundOn);
    if (c.musicOn != -1) store.SetInt(AudioService::kMusicOnKey, c.musicOn);
    audio.StopMusic();
    world.Step();
    audio.Play("tap");
    world.Step();
    audio.PlayMusic("tap");
    ASSERT_GE(audio.Played().size(), 2u);
    EXPECT_EQ(audio.Played()[audio.Played().size() - 2].muted, c.soundMuted);
    EXPECT_EQ(audio.Played().back().muted, c.musicMuted);
    EXPECT_EQ(audio.SoundOn(), !c.soundMuted);
    EXPECT_EQ(audio.MusicOn(), !c.musicMuted);
  }
}

TEST_F(AudioWorld, ALoopAndTheMusicStartOnceAndStopOnRequest) {
  audio.StartLoop("tap", 0.5f);
  world.Step();
  audio.StartLoop("tap", 0.5f);  // already looping
  EXPECT_TRUE(audio.Looping("tap"));
  audio.StopLoop("tap");
  EXPECT_FALSE(audio.Looping("tap"));
  audio.PlayMusic("tap", 0.3f);
  world.Step();
  audio.PlayMusic("tap", 0.3f);  // the track already playing
  EXPECT_EQ(audio.MusicName(), "tap");
  audio.StopMusic();
  EXPECT_EQ(audio.MusicName(), "");
  ASSERT_EQ(audio.Played().size(), 2u);
  EXPECT_TRUE(audio.Played()[0].loop);
  EXPECT_TRUE(audio.Played()[1].loop);
}

TEST_F(AudioWorld, AMissingOrBrokenClipLogsOneErrorNamingItsFileAndTheGameGoesOnSilent) {
  struct Case {
    const char* clip;
    std::string file;  // named by the error
  };
  for (const Case& c :
       {Case{"missing", (dir / "sounds/missing.wav").string()}, Case{"broken", (dir / "sounds/broken.wav").string()}}) {
    SCOPED_TRACE(c.clip);
    test::LogCapture log;
    for (int i = 0; i < 3; ++i) {
      audio.Play(c.clip);
      audio.StartLoop(c.clip);
      audio.StopLoop(c.clip);
      world.Step();
    }
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1) << "one error per clip, not one per request";
    EXPECT_TRUE(log.Contains(c.file)) << log.lines[0].text;
    EXPECT_TRUE(audio.PlayedSince(c.clip, 0)) << "the request is still recorded";
    audio.Play("tap");
    EXPECT_TRUE(audio.PlayedSince("tap", world.Clock().frameCount));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "a good clip still plays";
  }
}

TEST_F(AudioWorld, TheRecordKeepsOnlyTheMostRecentRequests) {
  for (std::size_t i = 0; i < AudioService::kRecordLimit + 5; ++i) {
    audio.Play("tap");
    world.Step();
  }
  EXPECT_EQ(audio.Played().size(), AudioService::kRecordLimit);
  EXPECT_EQ(audio.Played().back().frame, world.Clock().frameCount - 1);
}

// A restarted world must not wait for the device to close and open again, and must not hear the
// loop or the music the world before it left running.
TEST(AudioDevice, AWorldThatEndsLeavesTheDeviceOpenAndSilentForTheNext) {
  ClipFolder clips;
  std::optional<engine::EngineWorld> world;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    world.emplace();
    AudioService& audio = world->GetSubsystem<AudioService>();
    audio.UseContentDir(clips.dir.string());
    EXPECT_FALSE(audio.DeviceOpen()) << "a world takes the device at its first request";
    audio.StartLoop("tap");
    audio.PlayMusic("tap");
    ASSERT_TRUE(audio.DeviceOpen());
    EXPECT_GT(Mix_Playing(-1), 0);
    EXPECT_TRUE(Mix_PlayingMusic());
    world->Step();
    world.reset();
    EXPECT_EQ(Mix_Playing(-1), 0) << "the loop stops with its world";
    EXPECT_FALSE(Mix_PlayingMusic()) << "and so does the music";
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1) << "the device stays open";
  }
}

}  // namespace
