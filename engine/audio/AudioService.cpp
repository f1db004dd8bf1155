#include "engine/audio/AudioService.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/MixerDevice.h"
#include "engine/audio/SoundFiles.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/store/StoreService.h"

namespace engine {
namespace {

float Volume(const KeyValueStore& store, const char* key, float fallback) {
  const float v = store.GetFloat(key, fallback);
  return std::isnan(v) ? fallback : std::clamp(v, 0.0f, 1.0f);
}

std::string ContentDir() {
  const ContentLibrary* library = ContentLibrary::Current();
  return library ? library->Dir() : "content";
}

}  // namespace

AudioService::AudioService(World& world) : world_(world) {}

AudioService::~AudioService() = default;

void AudioService::Play(std::string_view name) {
  if (!Request(name, false)) return;
  const std::string path = PathOf(name);
  MixerDevice* device = path.empty() ? nullptr : Device();
  if (!device) return;
  std::string error;
  if (device->Play(path, false, error) < 0 && !error.empty() && warned_.emplace(name).second)
    Log::Warning("[Audio] Sound '{}' cannot be played from {}: {}", name, path, error);
}

void AudioService::StartLoop(std::string_view name) {
  if (loops_.contains(name) || !Request(name, true)) return;
  int channel = -1;
  const std::string path = PathOf(name);
  if (MixerDevice* device = path.empty() ? nullptr : Device()) {
    std::string error;
    channel = device->Play(path, true, error);
    if (channel < 0 && !error.empty() && warned_.emplace(name).second)
      Log::Warning("[Audio] Sound '{}' cannot be played from {}: {}", name, path, error);
  }
  loops_.emplace(std::string(name), channel);
}

void AudioService::StopLoop(std::string_view name) {
  auto it = loops_.find(name);
  if (it == loops_.end()) return;
  if (device_) device_->Stop(it->second);
  loops_.erase(it);
}

void AudioService::PlayMusic(std::string_view name) {
  if (music_ == name) return;
  music_ = name;
  Request(name, true);
  const std::string path = PathOf(name);
  MixerDevice* device = path.empty() ? nullptr : Device();
  if (!device) return;
  std::string error;
  if (!device->PlayMusic(path, error) && warned_.emplace(name).second)
    Log::Warning("[Audio] Music '{}' cannot be played from {}: {}", name, path, error);
}

void AudioService::StopMusic() {
  music_.clear();
  if (device_) device_->StopMusic();
}

bool AudioService::PlayedSince(std::string_view name, long frame) const {
  return std::any_of(played_.begin(), played_.end(),
                     [&](const PlayedSound& p) { return p.frame >= frame && p.name == name; });
}

bool AudioService::Request(std::string_view name, bool loop) {
  if (!thisFrame_.emplace(name).second) return false;
  played_.push_back({std::string(name), world_.Clock().frameCount, loop});
  if (played_.size() > kRecordLimit) played_.pop_front();
  return true;
}

MixerDevice* AudioService::Device() {
  if (device_ || deviceFailed_) return device_.get();
  std::string error;
  device_ = MixerDevice::Open(error);
  if (!device_) {
    deviceFailed_ = true;
    Log::Warning("[Audio] No audio device ({}): the game plays silent", error);
    return nullptr;
  }
  ReadVolumes();
  device_->SetVolumes(soundVolume_, musicVolume_);
  return device_.get();
}

std::string AudioService::PathOf(std::string_view name) {
  const std::string dir = ContentDir();
  if (usable_.contains(name)) return SoundFiles::Path(dir, name);
  if (warned_.contains(name)) return {};
  if (std::string problem = SoundFiles::Problem(dir, name); !problem.empty()) {
    warned_.emplace(name);
    Log::Warning("[Audio] {}; it stays silent", problem);
    return {};
  }
  usable_.emplace(name);
  return SoundFiles::Path(dir, name);
}

void AudioService::ReadVolumes() {
  const KeyValueStore& store = world_.GetSubsystem<StoreService>().Store();
  soundVolume_ = Volume(store, kSoundVolumeKey, kDefaultSoundVolume);
  musicVolume_ = Volume(store, kMusicVolumeKey, kDefaultMusicVolume);
}

void AudioService::EndFrame() {
  thisFrame_.clear();
  const float sound = soundVolume_, music = musicVolume_;
  ReadVolumes();
  if (device_ && (sound != soundVolume_ || music != musicVolume_)) device_->SetVolumes(soundVolume_, musicVolume_);
}

void AudioService::OnApplicationPause(bool paused) {
  if (device_) device_->Pause(paused);
}

AudioService& Audio() { return World::Current().GetSubsystem<AudioService>(); }

}  // namespace engine
