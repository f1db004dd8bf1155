#pragma once
// The engine's sound: effects by name (content/sounds/<name>.wav), one music loop, and the
// volumes the settings keep in the store. Every request is recorded with its frame, heard or not,
// so a test can check that an event made its sound.
//
// The device opens on the first request. A machine without one (or a driver that refuses) logs
// one warning and goes on: requests are still recorded. A sound whose file is missing or broken
// logs one warning per name. Headless runs and tests use SDL's dummy driver, which plays to nothing.
//
// The same sound asked for twice in one frame plays once (a burst of coins is one chime).
// Volumes are read from the store at the end of every frame, so a settings screen only writes keys.
#include <deque>
#include <map>
#include <memory>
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
  bool loop = false;
};

class AudioService final : public Subsystem {
 public:
  // Store keys (floats 0..1, out of range clamped, missing or NaN: the default).
  static constexpr const char* kSoundVolumeKey = "Settings-SoundVolume";
  static constexpr const char* kMusicVolumeKey = "Settings-MusicVolume";
  static constexpr float kDefaultSoundVolume = 1.0f;
  static constexpr float kDefaultMusicVolume = 0.6f;
  // The record keeps the most recent requests only, so a long run stays flat in memory.
  static constexpr std::size_t kRecordLimit = 512;

  explicit AudioService(World& world);
  ~AudioService() override;

  void Play(std::string_view name);
  // A looping effect (the ride of a train); starting a name already looping does nothing.
  void StartLoop(std::string_view name);
  void StopLoop(std::string_view name);
  void PlayMusic(std::string_view name);
  void StopMusic();

  const std::deque<PlayedSound>& Played() const { return played_; }
  bool PlayedSince(std::string_view name, long frame) const;  // asked for at this frame or later
  void ClearPlayed() { played_.clear(); }
  const std::string& MusicName() const { return music_; }
  bool DeviceOpen() const { return device_ != nullptr; }
  bool DeviceFailed() const { return deviceFailed_; }
  float SoundVolume() const { return soundVolume_; }
  float MusicVolume() const { return musicVolume_; }

  void EndFrame() override;
  void OnApplicationPause(bool paused) override;

 private:
  bool Request(std::string_view name, bool loop);  // false: already asked for this frame
  MixerDevice* Device();
  std::string PathOf(std::string_view name);  // empty (warned once) when the file cannot be used
  void ReadVolumes();

  World& world_;
  std::unique_ptr<MixerDevice> device_;
  bool deviceFailed_ = false;
  std::deque<PlayedSound> played_;
  std::set<std::string, std::less<>> thisFrame_;
  std::set<std::string, std::less<>> warned_;      // each logged once
  std::set<std::string, std::less<>> usable_;      // files checked once, on first use
  std::map<std::string, int, std::less<>> loops_;  // name -> channel (-1 when unheard)
  std::string music_;
  float soundVolume_ = kDefaultSoundVolume;
  float musicVolume_ = kDefaultMusicVolume;
};

// The current world's audio.
AudioService& Audio();

}  // namespace engine
