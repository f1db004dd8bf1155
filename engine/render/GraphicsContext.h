#pragma once
// The window and its OpenGL ES 3.0 context. With SDL_VIDEODRIVER=offscreen (or videoDriver
// "offscreen") SDL renders through EGL into a pbuffer, so frames and screenshots work with no
// display server.
#include <glm/glm.hpp>

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct GraphicsOptions {
  int width = 540;  // window size in screen coordinates; portrait by default
  int height = 960;
  std::string title = "Orvane";
  bool resizable = false;
  bool fullscreen = false;  // desktop-sized borderless
  bool vsync = true;        // asked for; VsyncActive() says whether the driver gave it
  bool hidden = false;
  std::string videoDriver;  // empty: SDL_VIDEODRIVER or SDL's own choice
};

class GraphicsContext {
 public:
  // nullptr and a message when no window or no GLES 3 context can be had.
  static std::unique_ptr<GraphicsContext> Create(const GraphicsOptions& options, std::string& error);
  ~GraphicsContext();
  GraphicsContext(const GraphicsContext&) = delete;
  GraphicsContext& operator=(const GraphicsContext&) = delete;

  glm::ivec2 DrawableSize() const;  // pixels, which differ from window size on high-DPI screens
  glm::ivec2 WindowSize() const;
  void SwapBuffers();
  bool ToggleFullscreen();  // false when the platform refuses
  bool IsFullscreen() const;
  // True only when swaps really wait for the display; otherwise the caller caps its frame rate.
  bool VsyncActive() const { return vsync_; }
  bool IsOffscreen() const { return offscreen_; }
  const std::string& Driver() const { return driver_; }              // SDL video driver
  const std::string& RendererName() const { return rendererName_; }  // GL_RENDERER
  SDL_Window* Window() const { return window_; }

 private:
  GraphicsContext() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool videoInitialised_ = false;
  bool vsync_ = false;
  bool offscreen_ = false;
  std::string driver_, rendererName_;
};

}  // namespace engine
