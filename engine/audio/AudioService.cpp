/*
 * Plays sounds, loops and music by name through a shared mixer device, and records what was asked
 * for even when nothing can be heard. Play and StartLoop pass through Request, which admits a name
 * once per frame, and then Start, which finds the file and opens the device on first need. The
 * stored sound and music switches are reread at each request and at the end of the frame, and
 * reach the device as master volumes. Names that fail are remembered, so that each is logged once.
 */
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

// NaN is tested first because std::clamp would hand it back unchanged.
float Clamped(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

AudioService::AudioService(World& world) : world_(world) {}

AudioService::~AudioService() {
  if (device_) device_->Release();
}

void AudioService::Play(std::string_view name, float volume) {
  volume = Clamped(volume);
  SyncSwitches();
  // A muted sound is still recorded and started; the zero master volume is what silences it.
  if (Request(name, volume, false, !soundOn_)) Start(name, volume, false);
}

void AudioService::StartLoop(std::string_view name, float volume) {
  volume = Clamped(volume);
  SyncSwitches();
  if (loops_.contains(name) || !Request(name, volume, true, !soundOn_)) return;
  // A muted loop still runs on the device, silent, so switching sound on brings the ride back.
  loops_.emplace(std::string(name), Start(name, volume, true));
}

void AudioService::StopLoop(std::string_view name) {
  auto it = loops_.find(name);
  if (it == loops_.end()) return;
  if (device_) device_->Stop(it->second);
  loops_.erase(it);
}

void AudioService::PlayMusic(std::string_view name, float volume) {
  // music_ is set before anything can fail, so repeating the current name does nothing, even if it
  // never played. StopMusic clears it, which lets the same name start again.
  if (music_ == name) return;
  music_ = name;
  musicClipVolume_ = Clamped(volume);
  SyncSwitches();
  // Called only for the record: the result is ignored, so music starts even if its name was
  // already requested this frame.
  Request(name, musicClipVolume_, true, !musicOn_);
  const std::string path = PathOf(name);
  MixerDevice* device = path.empty() ? nullptr : Device();
  std::string error;
  if (device && !device->PlayMusic(path, musicClipVolume_, error) && failed_.emplace(name).second)
    Log::Error("[Audio] Music '{}' cannot be played from {}: {}; it stays silent", name, path, error);
}

void AudioService::StopMusic() {
  music_.clear();
  if (device_) device_->StopMusic();
}

void AudioService::SetSoundVolume(float volume) {
  soundVolume_ = Clamped(volume);
  ApplyVolumes();
}

void AudioService::SetMusicVolume(float volume) {
  musicVolume_ = Clamped(volume);
  ApplyVolumes();
}

bool AudioService::PlayedSince(std::string_view name, long frame) const {
  return std::any_of(played_.begin(), played_.end(),
                     [&](const PlayedSound& p) { return p.frame >= frame && p.name == name; });
}

bool AudioService::Request(std::string_view name, float volume, bool loop, bool muted) {
  // EndFrame empties this set; until then a repeated name is neither recorded nor counted.
  if (!thisFrame_.emplace(name).second) return false;
  played_.push_back({std::string(name), world_.Clock().frameCount, volume, loop, muted});
  if (auto it = tally_.find(name); it != tally_.end())
    ++it->second;
  else
    tally_.emplace(std::string(name), 1);
  // Only the oldest entry goes; the tally keeps its count, while PlayedSince can no longer find
  // it.
  if (played_.size() > kRecordLimit) played_.pop_front();
  return true;
}

int AudioService::Start(std::string_view name, float volume, bool loop) {
  const std::string path = PathOf(name);
  MixerDevice* device = path.empty() ? nullptr : Device();
  if (!device) return -1;
  std::string error;
  const int channel = device->Play(path, loop, volume, error);
  if (!error.empty() && failed_.emplace(name).second)
    Log::Error("[Audio] Sound '{}' cannot be played from {}: {}; it stays silent", name, path, error);
  return channel;
}

MixerDevice* AudioService::Device() {
  // A failed opening is final for this service: later calls return null without another try or
  // warning.
  if (device_ || deviceFailed_) return device_;
  std::string error;
  device_ = MixerDevice::Shared(error);
  if (!device_) {
    deviceFailed_ = true;
    Log::Warning("[Audio] No audio device ({}): the game plays silent", error);
    return nullptr;
  }
  // ApplyVolumes does nothing without a device, so a new one must get its masters here, before its
  // first sound.
  ReadSwitches();
  ApplyVolumes();
  return device_;
}

std::string AudioService::ContentDir() const {
  if (!contentDir_.empty()) return contentDir_;
  const ContentLibrary* library = ContentLibrary::Current();
  return library ? library->Dir() : "content";
}

std::string AudioService::PathOf(std::string_view name) {
  const std::string dir = ContentDir();
  // Checked before failed_, so a file that passed the check but failed to play still gets its path
  // and is tried again, without a second log line.
  if (usable_.contains(name)) return SoundFiles::Path(dir, name);
  if (failed_.contains(name)) return {};
  if (std::string problem = SoundFiles::Problem(dir, name); !problem.empty()) {
    failed_.emplace(name);
    Log::Error("[Audio] {}; it stays silent", problem);
    return {};
  }
  usable_.emplace(name);
  return SoundFiles::Path(dir, name);
}

void AudioService::ReadSwitches() {
  const KeyValueStore& store = world_.GetSubsystem<StoreService>().Store();
  soundOn_ = store.GetInt(kSoundOnKey, 1) != 0;
  musicOn_ = store.GetInt(kMusicOnKey, 1) != 0;
}

void AudioService::ApplyVolumes() {
  // Switching off sends 0 but leaves the chosen volume stored, so switching on restores it.
  if (device_) device_->SetMasters(soundOn_ ? soundVolume_ : 0.0f, musicOn_ ? musicVolume_ : 0.0f);
}

void AudioService::EndFrame() {
  thisFrame_.clear();
  SyncSwitches();
}

// The store answers from memory, so reading the switches at every request is cheap, and a key
// written earlier in the same frame already counts.
void AudioService::SyncSwitches() {
  const bool sound = soundOn_, music = musicOn_;
  ReadSwitches();
  if (sound != soundOn_ || music != musicOn_) ApplyVolumes();
}

void AudioService::OnApplicationPause(bool paused) {
  if (device_) device_->Pause(paused);
}

AudioService& Audio() { return World::Current().GetSubsystem<AudioService>(); }

}  // namespace engine
