#pragma once
// The audio device through SDL_mixer, one per process: opened on first use and kept open until the
// process ends. Closing it waits for SDL's mixing thread to finish the buffer it is filling (about
// 90 ms on the dummy driver), which a world restart or a quit need not pay; the system takes the
// device back with the process. A world that ends hands the device back with Release: its sounds
// stop and its files are let go, so the next world starts from silence and reads files afresh.
//
// Sound files are loaded on first use and kept until Release. Each clip plays at its own volume
// times the master volume of its kind, so changing a master reaches the clips already playing.
#include <array>
#include <map>
#include <string>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class MixerDevice {
 public:
  static constexpr int kMixingChannels = 16;

  // The process's device, opened by the first call that finds it closed. Null, error filled,
  // when none can be opened (none on the machine, driver refused); a later call tries again.
  static MixerDevice* Shared(std::string& error);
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
  // Stops every clip and the music, lets go of the loaded files and resets the masters: the
  // device as a new world finds it.
  void Release();

 private:
  MixerDevice() { clipVolumes_.fill(1.0f); }
  ~MixerDevice() = default;  // never run: the device lives as long as the process
  Mix_Chunk* Chunk(const std::string& path, std::string& error);
  void ApplyChannel(int channel);

  std::map<std::string, Mix_Chunk*> chunks_;
  _Mix_Music* music_ = nullptr;
  std::array<float, kMixingChannels> clipVolumes_{};
  float musicVolume_ = 1.0f;
  float soundMaster_ = 1.0f, musicMaster_ = 1.0f;
};

}  // namespace engine
