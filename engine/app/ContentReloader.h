#pragma once
// The run's content and its reload while the game plays. It owns the content library the scenes
// are built from. Once watching, every second of real time it looks for changed files; when some
// changed, the whole content is checked again in a fresh library. Valid: the save is flushed, the
// fresh library takes over and the active scene loads again from it (objects that survive scene
// loads stay as they are). Invalid: the errors are logged and shown on an overlay canvas, and the
// game goes on with what it had; the next valid change clears the overlay.
//
// Replaced libraries are kept until the end of the run: objects that survive a reload may still
// point at their tables and templates.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/ContentWatcher.h"
#include "engine/core/Ref.h"
#include "engine/data/ContentLibrary.h"

namespace engine {

class World;
class Text;

class ContentReloader {
 public:
  static constexpr const char* kOverlayName = "ContentErrors";

  explicit ContentReloader(std::string folder);
  ~ContentReloader();

  ContentLibrary& Library() { return *libraries_.back(); }
  int Reloads() const { return reloads_; }

  void Watch();
  // Between frames: looks for changes when a look is due, and reloads or reports them.
  void Poll(World& world);

 private:
  bool Reload(World& world, std::vector<std::string>& errors);
  void ShowErrors(World& world, const std::vector<std::string>& errors);

  std::string folder_;
  std::vector<std::unique_ptr<ContentLibrary>> libraries_;  // the last one is in use
  std::optional<ContentWatcher> watcher_;
  Ref<Text> overlay_;
  int reloads_ = 0;
};

}  // namespace engine
