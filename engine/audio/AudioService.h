#pragma once
// The engine's sound: clips by name (content/sounds/<name>.wav) played once or looping, one music
// loop, and the player's switches kept in the store. Every request is recorded with its frame and
// volume, heard or not, so a test can check that an event made its sound.
//
// The device opens on the first request and stays open for the process (see MixerDevice): a
// world that ends only hands it back, so a restarted world does not wait for it to close and open
// again. A machine without one (or a driver that refuses) logs one warning per world and goes on:
// requests are still recorded. A clip whose file is missing or broken
// logs one error naming the file and stays silent; the game goes on. Headless runs and tests use
// SDL's dummy driver, which plays to nothing.
//
// The same clip asked for twice in one frame plays once (a burst of coins is one chime).
// The switches "SoundOn" and "MusicOn" (ints, 0 off, anything else on, missing: on) are read from
// the store at the end of every frame, so a settings screen only writes the keys.
#include <deque>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Subsystem.h"

namespace engine {

class World;
class MixerDevice;

struct PlayedSound {
  std::string name;
  long frame = 0;
  float volume = 1.0f;  // the clip's own, 0..1, before the sound or music switch
  bool loop = false;    // a looping clip or the music
  bool muted = false;   // its switch was off when it was asked for
};

class AudioService final : public Subsystem {
 public:
  static constexpr const char* kSoundOnKey = "SoundOn";
  static constexpr const char* kMusicOnKey = "MusicOn";
  // The record keeps the most recent requests only, so a long run stays flat in memory.
  static constexpr std::size_t kRecordLimit = 512;

  explicit AudioService(World& world);
  ~AudioService() override;

  // volume: 0..1 (clamped), times the sound master volume.
  void Play(std::string_view name, float volume = 1.0f);
  // A looping clip (the ride of a train) until StopLoop; starting a name already looping does nothing.
  void StartLoop(std::string_view name, float volume = 1.0f);
  void StopLoop(std::string_view name);
  bool Looping(std::string_view name) const { return loops_.contains(name); }
  // One music track at a time, looping; asking for the playing track again does nothing.
  void PlayMusic(std::string_view name, float volume = 1.0f);
  void StopMusic();
  const std::string& MusicName() const { return music_; }

  // Master volumes set by code, 0..1; the store's switches mute on top of them.
  void SetSoundVolume(float volume);
  void SetMusicVolume(float volume);
  // Reads the store's switches now and applies a change (a settings screen that wants it heard at
  // once calls this; otherwise the next request or the end of the frame does).
  void SyncSwitches();
  bool SoundOn() const { return soundOn_; }
  bool MusicOn() const { return musicOn_; }

  // Where clips are looked for: the running content library's folder unless set.
  void UseContentDir(std::string dir) { contentDir_ = std::move(dir); }

  const std::deque<PlayedSound>& Played() const { return played_; }
  // How often each clip was asked for since the start (once per frame at most), for a run's summary.
  const std::map<std::string, long, std::less<>>& Tally() const { return tally_; }
  bool PlayedSince(std::string_view name, long frame) const;  // asked for at this frame or later
  void ClearPlayed() { played_.clear(); }
  bool DeviceOpen() const { return device_ != nullptr; }
  bool DeviceFailed() const { return deviceFailed_; }

  void EndFrame() override;
  void OnApplicationPause(bool paused) override;

 private:
  bool Request(std::string_view name, float volume, bool loop, bool muted);  // false: already asked this frame
  MixerDevice* Device();
  std::string PathOf(std::string_view name);                  // empty (logged once) when the file cannot be used
  int Start(std::string_view name, float volume, bool loop);  // channel, or -1 when unheard
  void ReadSwitches();
  void ApplyVolumes();
  std::string ContentDir() const;

  World& world_;
  MixerDevice* device_ = nullptr;  // the process's, handed back when this service goes
  bool deviceFailed_ = false;
  std::string contentDir_;
  std::deque<PlayedSound> played_;
  std::map<std::string, long, std::less<>> tally_;
  std::set<std::string, std::less<>> thisFrame_;
  std::set<std::string, std::less<>> failed_;      // clips whose file could not be used, each logged once
  std::set<std::string, std::less<>> usable_;      // files checked once, on first use
  std::map<std::string, int, std::less<>> loops_;  // name -> channel (-1 when unheard)
  std::string music_;
  float musicClipVolume_ = 1.0f;
  float soundVolume_ = 1.0f, musicVolume_ = 1.0f;
  bool soundOn_ = true, musicOn_ = true;
};

// The current world's audio.
AudioService& Audio();

}  // namespace engine
