#include "engine/audio/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/data/ContentFile.h"

namespace engine {
namespace {

// The content's sounds are mono 22,050 Hz; the mixer converts anything else on load.
constexpr int kFrequency = 22050;
constexpr int kChannels = 1;
constexpr int kBufferSamples = 1024;

int MixerVolume(float v) { return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

MixerDevice* MixerDevice::Shared(std::string& error) {
  static MixerDevice* device = nullptr;  // never deleted, see the header
  if (device) return device;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kBufferSamples) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kMixingChannels);
  device = new MixerDevice();
  return device;
}

void MixerDevice::Release() {
  Mix_HaltChannel(-1);
  StopMusic();
  for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
  chunks_.clear();
  clipVolumes_.fill(1.0f);
  musicVolume_ = 1.0f;
  SetMasters(1.0f, 1.0f);
  Pause(false);
}

Mix_Chunk* MixerDevice::Chunk(const std::string& path, std::string& error) {
  if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
  // Read here rather than by SDL, which keeps no system reason: a file that is there but cannot be
  // read is a read failure of the content (ContentFile), not a silent clip.
  std::string bytes;
  if (!ContentFile::Read(path, bytes, error)) return nullptr;  // not kept: a file put in place later is found then
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (!chunk) {
    error = Mix_GetError();
    return nullptr;
  }
  chunks_.emplace(path, chunk);
  return chunk;
}

int MixerDevice::Play(const std::string& path, bool loop, float volume, std::string& error) {
  Mix_Chunk* chunk = Chunk(path, error);
  if (!chunk) return -1;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kMixingChannels) return -1;
  clipVolumes_[channel] = volume;
  ApplyChannel(channel);
  return channel;
}

void MixerDevice::Stop(int channel) {
  if (channel >= 0) Mix_HaltChannel(channel);
}

bool MixerDevice::PlayMusic(const std::string& path, float volume, std::string& error) {
  StopMusic();
  music_ = Mix_LoadMUS(path.c_str());
  if (!music_) {
    error = Mix_GetError();
    return false;
  }
  musicVolume_ = volume;
  Mix_VolumeMusic(MixerVolume(musicVolume_ * musicMaster_));
  if (Mix_PlayMusic(music_, -1) != 0) {
    error = Mix_GetError();
    return false;
  }
  return true;
}

void MixerDevice::StopMusic() {
  if (!music_) return;
  Mix_HaltMusic();
  Mix_FreeMusic(music_);
  music_ = nullptr;
}

void MixerDevice::ApplyChannel(int channel) { Mix_Volume(channel, MixerVolume(clipVolumes_[channel] * soundMaster_)); }

void MixerDevice::SetMasters(float sound, float music) {
  soundMaster_ = sound;
  musicMaster_ = music;
  for (int channel = 0; channel < kMixingChannels; ++channel) ApplyChannel(channel);
  Mix_VolumeMusic(MixerVolume(musicVolume_ * musicMaster_));
}

void MixerDevice::Pause(bool paused) {
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

}  // namespace engine
