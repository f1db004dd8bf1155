#include "engine/app/ContentReloader.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/StoreService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr int kOverlaySortOrder = 10000;  // above every canvas of the game
constexpr std::size_t kShownErrors = 8;   // the rest are in the log

Text* MakeOverlay(World& world) {
  Object* root = world.CreateObject(ContentReloader::kOverlayName);
  world.Scenes().DontDestroyOnLoad(*root);
  root->AddComponent<Canvas>()->sortOrder = kOverlaySortOrder;
  root->AddComponent<RectTransform>();
  Object* label = world.CreateObject("Errors", root);
  auto* rect = label->AddComponent<RectTransform>();
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {1.0f, 1.0f};
  rect->sizeDelta = {-60.0f, -120.0f};  // a margin inside the screen's edges
  auto* text = label->AddComponent<Text>();
  text->fontSize = 36.0f;
  text->color = {1.0f, 0.25f, 0.2f, 1.0f};
  text->richText = false;
  return text;
}

}  // namespace

ContentReloader::ContentReloader(std::string folder) : folder_(std::move(folder)) {
  libraries_.push_back(std::make_unique<ContentLibrary>(folder_));
}

// Newest first: each library hands the "current" slot back to the one made before it.
ContentReloader::~ContentReloader() {
  while (!libraries_.empty()) libraries_.pop_back();
}

void ContentReloader::Watch() {
  watcher_.emplace(folder_);
  Log::Info("[Content] Watching {} for changes", folder_);
}

void ContentReloader::Poll(World& world) {
  if (!watcher_ || !watcher_->Poll(world.Clock().realtimeSinceStartup)) return;
  std::vector<std::string> errors;
  if (Reload(world, errors)) {
    ++reloads_;
    if (Text* shown = overlay_.Get()) world.Destroy(&shown->GetObject());
    overlay_.Reset();
    Log::Info("[Content] Content changed: scene '{}' loaded again", world.Scenes().ActiveSceneName());
    return;
  }
  // The build list and project, read again after the check, report the check's faults again.
  ContentLibrary::DropRepeatedLines(errors);
  for (const std::string& e : errors) Log::Error("[Content] {}", e);
  Log::Warning("[Content] Content changed with {} error(s); the game goes on with what it had", errors.size());
  ShowErrors(world, errors);
}

bool ContentReloader::Reload(World& world, std::vector<std::string>& errors) {
  SceneManager& scenes = world.Scenes();
  const std::string scene = scenes.ActiveSceneName();
  libraries_.push_back(std::make_unique<ContentLibrary>(folder_));
  ContentLibrary& fresh = *libraries_.back();
  std::vector<BuildEntry> build;
  fresh.ValidateForStart(scene, errors);
  fresh.LoadProject(errors);
  fresh.LoadBuildList(build, errors);
  if (errors.empty() && std::none_of(build.begin(), build.end(), [&](const BuildEntry& e) { return e.name == scene; }))
    errors.push_back(fmt::format("scenes/build.json no longer lists the scene '{}' that is playing", scene));
  if (!errors.empty()) {
    libraries_.pop_back();
    return false;
  }
  // What the player did so far is on disk before the scene it lives in is made again.
  world.GetSubsystem<StoreService>().Store().Flush();
  scenes.SetBuildList(build);
  return scenes.LoadScene(scene);
}

void ContentReloader::ShowErrors(World& world, const std::vector<std::string>& errors) {
  if (!overlay_) overlay_ = MakeOverlay(world);
  std::string text = fmt::format("Content not reloaded: {} error(s)\n", errors.size());
  for (std::size_t i = 0; i < std::min(errors.size(), kShownErrors); ++i) text += errors[i] + "\n";
  if (errors.size() > kShownErrors) text += fmt::format("... and {} more in the log\n", errors.size() - kShownErrors);
  overlay_->SetText(std::move(text));
}

}  // namespace engine
