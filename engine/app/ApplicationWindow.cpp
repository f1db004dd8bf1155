// Window mode of Application: the window, the frame loop that feeds SDL's events to the engine,
// and screenshots.
#include <SDL.h>
#include <fmt/format.h>

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/app/BrowserPage.h"
#include "engine/app/FrameClock.h"
#include "engine/app/FrameLoop.h"
#include "engine/app/PlatformEvents.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr int kFrameCap = 60;  // frames per second when vsync is not to be had
// Longest sleep of a paused loop between looks at the stop signal.
constexpr int kPausedWakeMilliseconds = 100;

std::string ScreenshotBesideSave(const std::string& savePath, long frame) {
  namespace fs = std::filesystem;
  // An in-memory save has no folder, so its pictures go to the working directory.
  const fs::path dir = savePath == ":memory:" ? fs::current_path() : fs::path(savePath).parent_path();
  // The time has a resolution of one second, so the frame number keeps two pictures from the same
  // second apart.
  return (dir / fmt::format("screenshot-{}-{}.png", static_cast<long long>(std::time(nullptr)), frame)).string();
}

}  // namespace

int Application::OpenWindow() {
  if (options_.headless) return -1;
  GraphicsOptions g;
  g.width = options_.width;
  g.height = options_.height;
  g.fullscreen = options_.fullscreen;
  g.resizable = true;
  std::string error;
  graphics_ = GraphicsContext::Create(g, error);
  std::unique_ptr<Renderer> renderer = graphics_ ? Renderer::Create(error) : nullptr;
  if (!renderer) {
    graphics_.reset();
    std::fprintf(stderr, "orvane: cannot render in a window: %s\nRun with --headless to play without one.\n",
                 error.c_str());
    return 2;
  }
  world_->GetSubsystem<RenderSystem>().AttachRenderer(std::move(renderer));
  shots_ = ScreenshotPlan(options_.screenshots, options_.frames, options_.seconds >= 0.0);
  for (const std::string& p : shots_.Problems()) Log::Warning("[App] {}", p);
  // A picture asked for on the command line is the point of the run: refuse before it starts
  // rather than run to the end and lose it.
  const std::vector<std::string> unwritable = shots_.Unwritable();
  for (const std::string& why : unwritable) std::fprintf(stderr, "orvane: %s\n", why.c_str());
  if (!unwritable.empty()) return 2;
  if (options_.shotEvery > 0.0) {
    series_ = ShotSeries(options_.shotEvery, options_.shotDir);
    if (const std::string why = series_.Prepare(); !why.empty()) {
      std::fprintf(stderr, "orvane: --screenshot-every: %s\n", why.c_str());
      return 2;
    }
  }
  SyncScreenSize();
  return -1;
}

ViewRect Application::SyncScreenSize() {
  const glm::ivec2 drawable = graphics_->DrawableSize();
  const ViewRect view = LetterboxPortrait(drawable);
  ScreenSize& screen = world_->GetSubsystem<InputSystem>().Screen();
  screen.width = view.size.x;
  screen.height = view.size.y;
  world_->GetSubsystem<RenderSystem>().SetViewportOrigin(view.BottomLeftIn(drawable));
  return view;
}

void Application::StartWindowClock() {
  windowClock_.emplace(graphics_->VsyncActive() || graphics_->IsOffscreen() ? 0 : kFrameCap);
}

// One frame of the window: the platform's events, then a step of the world unless paused.
bool Application::WindowFrame() {
  if (LoopOver()) return false;
  auto& input = world_->GetSubsystem<InputSystem>();
  const ViewRect view = SyncScreenSize();
  const glm::vec2 drawable(graphics_->DrawableSize());
  const glm::ivec2 window = glm::max(graphics_->WindowSize(), glm::ivec2(1));
  const PointerScale scale{drawable / glm::vec2(window), drawable, glm::vec2(view.origin)};
  // While paused nothing steps: the game clock, routines and the render stand still and the
  // loop sleeps until the platform has something to say (or a signal needs noticing).
  const WindowRequests requests = world_->ApplicationPaused() && FramesMayBlock()
                                      ? PlatformEvents::Wait(input, scale, kPausedWakeMilliseconds)
                                      : PlatformEvents::Poll(input, scale);
  if (requests.quit) return false;
  if (requests.toggleFullscreen) graphics_->ToggleFullscreen();
  if (requests.pause) {
    world_->SetApplicationPaused(*requests.pause);
    windowClock_->SetPaused(*requests.pause);
  }
  if (world_->ApplicationPaused()) {
    PersistSaveIfCommitted();  // the pause flushed the save
    return true;
  }
  const float delta = windowClock_->Delta();
  KillIfDue();
  world_->Step(NextDelta(graphics_->IsOffscreen() ? -1.0f : delta));
  TakeScreenshots(LimitReached() || world_->QuitRequested(), requests.screenshot && !BrowserPage::kInBrowser);
  AfterFrame();
  graphics_->SwapBuffers();
  windowClock_->WaitForNextFrame();
  return true;
}

void Application::TakeScreenshots(bool lastFrame, bool requested) {
  const Renderer* renderer = world_->GetSubsystem<RenderSystem>().GetRenderer();
  const long frame = world_->Clock().frameCount;
  std::vector<std::string> files = shots_.Due(frame, lastFrame);
  if (std::string next = series_.Due(world_->Clock().time); !next.empty()) files.push_back(std::move(next));
  const std::size_t planned = files.size();  // the F12 shot, if any, comes after these
  if (requested) files.push_back(ScreenshotBesideSave(options_.savePath, frame));
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::string error;
    // A shot that cannot be written costs the picture, not the run; a planned one (not F12)
    // also fails the run's exit status.
    if (renderer->SavePng(files[i], error)) {
      Log::Info("[App] Screenshot of frame {}: {}", frame, files[i]);
      continue;
    }
    Log::Error("[App] Screenshot of frame {} not written: {}", frame, error);
    if (i < planned) shotFailed_ = true;
  }
}

}  // namespace engine
