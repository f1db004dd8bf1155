/*
 * Copies and pastes text through SDL, with an in-process string standing in when video is not
 * initialized.
 */
#include "engine/ui/Clipboard.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::string& LocalCopy() {
  static std::string text;
  return text;
}
}  // namespace

bool Clipboard::SetText(const std::string& text) {
  // Stored first, so the text stays available in-process even if SDL refuses it.
  LocalCopy() = text;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return true;
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    Log::Warning("[Clipboard] Could not copy: {}", SDL_GetError());
    return false;
  }
  return true;
}

std::string Clipboard::GetText() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText()) return LocalCopy();
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  // SDL allocated the buffer, so SDL_free must release it after the copy.
  SDL_free(text);
  return out;
}

}  // namespace engine
