/*
 * Turns a sound's name into its file path and checks in turn that the name, the file's presence,
 * its reading and its decoding succeed; the first step that fails gives the error text.
 */
#include "engine/audio/SoundFiles.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/data/ContentFile.h"

namespace engine {

bool SoundFiles::ValidName(std::string_view name) {
  return !name.empty() &&
         std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

std::string SoundFiles::Path(const std::string& contentDir, std::string_view name) {
  // Does not check the name, so call ValidName first, as Problem does; "content" and "coin" give
  // "content/sounds/coin.wav".
  return contentDir + "/" + kFolder + "/" + std::string(name) + ".wav";
}

// The file is decoded as the mixer would, so a truncated or foreign file is found before a run.
std::string SoundFiles::Problem(const std::string& contentDir, std::string_view name) {
  if (!ValidName(name)) return "sound name '" + std::string(name) + "' may hold only letters, digits, '-' and '_'";
  const std::string path = Path(contentDir, name);
  // With ec passed, a failed lookup returns false here instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return "sound '" + std::string(name) + "': no file " + path;
  std::string bytes, reason;
  if (!ContentFile::Read(path, bytes, reason)) return "sound '" + std::string(name) + "': " + path + ": " + reason;
  SDL_AudioSpec format;
  Uint8* samples = nullptr;
  Uint32 length = 0;
  // The stream reads bytes in place, so bytes must outlive this call; the 1 has SDL close the
  // stream.
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &format, &samples, &length))
    return "sound '" + std::string(name) + "': " + path + " is not a readable WAV file (" + SDL_GetError() + ")";
  SDL_FreeWAV(samples);
  return {};
}

}  // namespace engine
