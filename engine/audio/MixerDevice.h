#pragma once
// The audio device through SDL_mixer: opened once, closed with this object. Sound files are
// loaded on first use and kept until the device closes. Each clip plays at its own volume times
// the master volume of its kind, so changing a master reaches the clips already playing.
#include <array>
#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class MixerDevice {
 public:
  static constexpr int kMixingChannels = 16;

  // Null, error filled, when no device can be opened (none on the machine, driver refused).
  static std::unique_ptr<MixerDevice> Open(std::string& error);
  ~MixerDevice();
  MixerDevice(const MixerDevice&) = delete;
  MixerDevice& operator=(const MixerDevice&) = delete;

  // The channel playing the file, or -1: error filled when the file failed, empty when every
  // channel was busy (a crowded moment drops the sound). loop: until Stop. volume: 0..1.
  int Play(const std::string& path, bool loop, float volume, std::string& error);
  void Stop(int channel);
  bool PlayMusic(const std::string& path, float volume, std::string& error);  // loops until StopMusic
  void StopMusic();
  void SetMasters(float sound, float music);  // 0..1
  void Pause(bool paused);

 private:
  MixerDevice() { clipVolumes_.fill(1.0f); }
  Mix_Chunk* Chunk(const std::string& path, std::string& error);
  void ApplyChannel(int channel);

  std::map<std::string, Mix_Chunk*> chunks_;
  _Mix_Music* music_ = nullptr;
  std::array<float, kMixingChannels> clipVolumes_{};
  float musicVolume_ = 1.0f;
  float soundMaster_ = 1.0f, musicMaster_ = 1.0f;
};

}  // namespace engine
