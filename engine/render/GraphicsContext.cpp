/*
 * Brings up SDL video, a window and a GLES 3 context in that order, and takes them down in
 * reverse. Create fills the object step by step, so the destructor can release whatever a failed
 * step left behind. The size, swap and fullscreen calls then work on the window it holds. Whether
 * vsync counts as active is settled once, at creation.
 */
#include "engine/render/GraphicsContext.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/render/GlDriverPin.h"

namespace engine {
namespace {

Uint32 WindowFlags(const GraphicsOptions& o) {
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  return flags;
}

// SDL reads these attributes when it creates the window and the context, so they must be set
// before either.
void RequestGles3() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
#ifdef __EMSCRIPTEN__
  // A page composites a canvas with alpha over what lies behind it at every frame; the game's
  // pixels are opaque (the page behind is black), so its canvas has none.
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
#else
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
#endif
}

// The driver choice is a process-wide SDL hint; it is put back afterwards so one request does
// not decide the driver of every later window.
bool StartVideo(const std::string& driver, std::string& error) {
  const char* previous = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  // Copied because setting the hint below may free the string SDL returned.
  const std::string saved = previous ? previous : "";
  if (!driver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
  const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!ok)
    error = "graphics: SDL video does not start" + (driver.empty() ? "" : " on driver '" + driver + "'") + ": " +
            SDL_GetError();
  if (!driver.empty() && previous) SDL_SetHint(SDL_HINT_VIDEODRIVER, saved.c_str());
  // A hint that was unset is reset rather than set to an empty string, so SDL's own choice applies
  // again.
  if (!driver.empty() && !previous) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  return ok;
}

}  // namespace

std::unique_ptr<GraphicsContext> GraphicsContext::Create(const GraphicsOptions& options, std::string& error) {
  // The constructor is private, which rules out std::make_unique. Each early return below destroys
  // this partly built object.
  std::unique_ptr<GraphicsContext> g(new GraphicsContext());
  if (!StartVideo(options.videoDriver, error)) return nullptr;
  // Set only after a successful start, so the destructor's quit matches exactly one init.
  g->videoInitialised_ = true;
  g->driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // When video is already running, SDL only counts another user and ignores the hint: asking for
  // "offscreen" while "x11" runs ends here.
  if (!options.videoDriver.empty() && g->driver_ != options.videoDriver) {
    error = "graphics: video driver '" + options.videoDriver + "' asked for, but SDL video already runs on '" +
            g->driver_ + "'";
    return nullptr;
  }
  g->offscreen_ = g->driver_ == "offscreen";
  RequestGles3();
  g->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, WindowFlags(options));
  if (!g->window_) {
    error = "graphics: no " + std::to_string(options.width) + "x" + std::to_string(options.height) +
            " window on video driver '" + g->driver_ + "': " + SDL_GetError();
    return nullptr;
  }
  g->context_ = SDL_GL_CreateContext(g->window_);
  if (!g->context_) {
    error = "graphics: no OpenGL ES 3.0 context on video driver '" + g->driver_ + "': " + SDL_GetError();
    return nullptr;
  }
  // The driver is loaded now; keep it loaded so its process-long allocations stay reachable.
  PinGlDriverLibraries();
  // glGetString needs a current context; SDL_GL_CreateContext has just made this one current.
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  g->rendererName_ = name ? name : "unknown";
  // An offscreen pbuffer accepts a swap interval but never waits for a display.
  g->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0 && !g->offscreen_;
  // Turned off explicitly, since a new context may start with a swap interval of 1.
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  Log::Info("[Graphics] {} on '{}', vsync {}", g->rendererName_, g->driver_, g->vsync_ ? "on" : "off");
  return g;
}

// The context goes before its window, and the window before the video subsystem; the checks skip
// steps Create never reached.
GraphicsContext::~GraphicsContext() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 GraphicsContext::DrawableSize() const {
  glm::ivec2 size(0);
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

glm::ivec2 GraphicsContext::WindowSize() const {
  glm::ivec2 size(0);
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

void GraphicsContext::SwapBuffers() { SDL_GL_SwapWindow(window_); }

bool GraphicsContext::IsFullscreen() const {
  // Either flag counts, so exclusive and desktop-sized fullscreen both read as fullscreen.
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

bool GraphicsContext::ToggleFullscreen() {
  // Mode 0 returns to a window.
  const Uint32 mode = IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (SDL_SetWindowFullscreen(window_, mode) != 0) {
    Log::Warning("[Graphics] Fullscreen switch refused: {}", SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
