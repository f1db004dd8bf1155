/*
 * Drains SDL's event queue, turning keys, pointers and fingers into events on the input system and
 * window changes into a WindowRequests for the caller. Poll and Wait both feed Translate, which
 * picks a helper by event type. One drain shares one struct: the quit, fullscreen and screenshot
 * flags are only ever set, while for pause the last event wins. Pointer positions have the view's
 * origin subtracted, so left of or above the view they are negative.
 */
#include "engine/app/PlatformEvents.h"

#include <SDL.h>

#include "engine/app/SdlKeyMap.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

// Further buttons, such as the side ones, give nullopt and TranslateMouse drops them.
std::optional<MouseButton> ButtonOf(Uint8 sdl) {
  switch (sdl) {
    case SDL_BUTTON_LEFT:
      return MouseButton::Left;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    default:
      return std::nullopt;
  }
}

void TranslateKey(const SDL_KeyboardEvent& e, InputSystem& input, WindowRequests& out) {
  // SDL repeats the key-down event while a key is held; without this, holding F11 would ask for
  // fullscreen again and again.
  if (e.repeat) return;
  const bool down = e.type == SDL_KEYDOWN;
  if (down && e.keysym.scancode == SDL_SCANCODE_F11) out.toggleFullscreen = true;
  if (down && e.keysym.scancode == SDL_SCANCODE_F12) out.screenshot = true;
  const std::optional<KeyCode> key = KeyFromScancode(e.keysym.scancode);
  // F11 and F12 get this far too and are also queued as keys, since the key map names F1 to F12.
  if (!key) return;
  input.Queue(InputEvent::Key(down ? InputEventKind::KeyDown : InputEventKind::KeyUp, *key));
}

void TranslateMouse(const SDL_Event& e, InputSystem& input, const PointerScale& scale) {
  if (e.type == SDL_MOUSEMOTION) {
    if (e.motion.which == SDL_TOUCH_MOUSEID) return;
    const glm::vec2 at = glm::vec2(e.motion.x, e.motion.y) * scale.windowToPixels - scale.viewOrigin;
    input.Queue(InputEvent::At(InputEventKind::MouseMove, at));
    return;
  }
  if (e.type == SDL_MOUSEWHEEL) {
    if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
    // The event's vector carries wheel steps here, not a position, so neither scale nor origin
    // applies.
    const glm::vec2 delta(e.wheel.preciseX, e.wheel.preciseY);
    input.Queue(InputEvent::At(InputEventKind::MouseWheel, delta));
    return;
  }
  if (e.button.which == SDL_TOUCH_MOUSEID) return;
  const std::optional<MouseButton> button = ButtonOf(e.button.button);
  if (!button) return;
  const glm::vec2 at = glm::vec2(e.button.x, e.button.y) * scale.windowToPixels - scale.viewOrigin;
  // The move is queued ahead of the button, so the press or release happens at its own position
  // even when no motion event came before it.
  input.Queue(InputEvent::At(InputEventKind::MouseMove, at));
  const bool down = e.type == SDL_MOUSEBUTTONDOWN;
  input.Queue(InputEvent::Mouse(down ? InputEventKind::MouseButtonDown : InputEventKind::MouseButtonUp, *button));
}

void TranslateFinger(const SDL_TouchFingerEvent& e, InputSystem& input, const PointerScale& scale) {
  const TouchId id = static_cast<TouchId>(e.fingerId);
  if (id < 0) return;  // negative ids are the engine's own markers
  // A finger at (0.5, 0.5) on a 540 by 960 drawable lands at (270, 480), less the view's origin.
  const glm::vec2 at = glm::vec2(e.x, e.y) * scale.drawable - scale.viewOrigin;
  switch (e.type) {
    case SDL_FINGERDOWN:
      input.Queue(InputEvent::Finger(InputEventKind::TouchBegan, id, at));
      break;
    case SDL_FINGERMOTION:
      input.Queue(InputEvent::Finger(InputEventKind::TouchMoved, id, at));
      break;
    // Translate sends only three finger types here, so this case is SDL_FINGERUP.
    default:
      input.Queue(InputEvent::Finger(InputEventKind::TouchEnded, id, at));
      break;
  }
}

void TranslateWindow(const SDL_WindowEvent& e, WindowRequests& out) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      // Focus lost and regained within one drain ends as false; with no such event, pause stays
      // unset, which differs from a request to resume.
      out.pause = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      out.pause = false;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      out.quit = true;
      break;
    default:
      break;
  }
}

}  // namespace

void PlatformEvents::Translate(const SDL_Event& e, InputSystem& input, const PointerScale& scale, WindowRequests& out) {
  switch (e.type) {
    case SDL_QUIT:
      out.quit = true;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      TranslateKey(e.key, input, out);
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      TranslateMouse(e, input, scale);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      TranslateFinger(e.tfinger, input, scale);
      break;
    case SDL_WINDOWEVENT:
      TranslateWindow(e.window, out);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      out.pause = true;
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      out.pause = false;
      break;
    default:
      break;
  }
}

WindowRequests PlatformEvents::Poll(InputSystem& input, const PointerScale& scale) {
  WindowRequests out;
  SDL_Event e;
  while (SDL_PollEvent(&e)) Translate(e, input, scale, out);
  return out;
}

WindowRequests PlatformEvents::Wait(InputSystem& input, const PointerScale& scale, int timeoutMs) {
  WindowRequests out;
  SDL_Event e;
  // On a timeout no event was filled in, so it must not be translated; the caller gets the
  // defaults.
  if (!SDL_WaitEventTimeout(&e, timeoutMs)) return out;
  Translate(e, input, scale, out);
  while (SDL_PollEvent(&e)) Translate(e, input, scale, out);
  return out;
}

}  // namespace engine
