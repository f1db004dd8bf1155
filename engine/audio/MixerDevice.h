#pragma once
// The audio device through SDL_mixer: opened once, closed with this object. Sound files are
// loaded on first use and kept until the device closes.
#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class MixerDevice {
 public:
  // Null, error filled, when no device can be opened (none on the machine, driver refused).
  static std::unique_ptr<MixerDevice> Open(std::string& error);
  ~MixerDevice();
  MixerDevice(const MixerDevice&) = delete;
  MixerDevice& operator=(const MixerDevice&) = delete;

  // The channel playing the file, or -1 with error filled. loop: until Stop.
  int Play(const std::string& path, bool loop, std::string& error);
  void Stop(int channel);
  bool PlayMusic(const std::string& path, std::string& error);  // loops until StopMusic
  void StopMusic();
  void SetVolumes(float sound, float music);  // 0..1
  void Pause(bool paused);

 private:
  MixerDevice() = default;
  Mix_Chunk* Chunk(const std::string& path, std::string& error);

  std::map<std::string, Mix_Chunk*> chunks_;
  _Mix_Music* music_ = nullptr;
};

}  // namespace engine
