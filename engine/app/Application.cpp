#include "engine/app/Application.h"

#include <SDL.h>
#include <fmt/format.h>

#include <csignal>
#include <cstdio>
#include <filesystem>

#include "engine/analytics/AnalyticsFiles.h"
#include "engine/analytics/AnalyticsReport.h"
#include "engine/analytics/AnalyticsService.h"
#include "engine/analytics/JsonLinesSink.h"
#include "engine/app/BrowserPage.h"
#include "engine/app/ContentCheckRecord.h"
#include "engine/app/EngineWorld.h"
#include "engine/app/FrameLoop.h"
#include "engine/audio/AudioService.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ContentFile.h"
#include "engine/data/ContentLibrary.h"
#include "engine/input/InputSystem.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/store/StoreService.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// A handler can interrupt the program at any point, so it does no more than store to this type,
// which the C++ standard allows there.
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

// The component type of the chosen mode (the first when none was chosen); the game names them,
// the engine knows no game type.
std::string AutoplayComponent(const AppOptions& options) {
  for (const AutoplayMode& mode : options.autoplayModes)
    if (options.autoplayMode.empty() || mode.name == options.autoplayMode) return mode.component;
  return {};
}

// The bot lives on an object of its own that survives scene loads, and plays by input only.
void StartAutoplay(World& world, const std::string& component) {
  const ComponentType* type = ComponentRegistry::Find(component);
  if (!type) {
    Log::Warning("[App] --autoplay: no component type '{}' is registered; running without a bot", component);
    return;
  }
  Object* bot = world.CreateObject("Autoplay");
  world.Scenes().DontDestroyOnLoad(*bot);
  bot->AddComponent(*type);
  Log::Info("[App] Autoplay: {} plays", component);
}

}  // namespace

bool StopRequested() { return gStop != 0; }

std::string DefaultContentDir() {
  // SDL returns the path with a separator at its end, so the folder name is appended directly. The
  // string belongs to the caller and must go back through SDL_free. When SDL knows no base path,
  // the result is relative to the working directory.
  if (char* base = SDL_GetBasePath()) {
    std::string dir = std::string(base) + "content";
    SDL_free(base);
    return dir;
  }
  return "content";
}

std::string DefaultSavePath() {
  // SDL also creates this folder if it does not exist, so the save file can be made in it at once.
  if (char* pref = SDL_GetPrefPath("Orvane", "Orvane")) {
    std::string path = std::string(pref) + "save.db";
    SDL_free(pref);
    return path;
  }
  return "save.db";
}

Application::Application(AppOptions options) : options_(std::move(options)) { phases_.Mark("main"); }

Application::~Application() {
  // Matters when Run returned early and left these members set. The world holds the renderer,
  // whose GL resources need the context that graphics_ owns.
  world_.reset();
  graphics_.reset();
}

int Application::Run() {
  if (const int status = Start(); status >= 0) return status;
  if (graphics_) StartWindowClock();
  framesGoOn_ =
      !RunFrameLoop([this] { return graphics_ ? WindowFrame() : HeadlessFrame(); }, [this] { exitStatus_ = Finish(); });
  return exitStatus_;
}

// Everything before the first frame; a status >= 0 ends the run before it starts.
int Application::Start() {
  LogLevel level = LogLevel::Info;
  Log::ParseLevel(options_.logLevel, level);
  Log::SetStderrLevel(level);
  if (options_.headless && (!options_.screenshots.empty() || options_.shotEvery > 0.0)) {
    std::fprintf(stderr, "orvane: screenshots need rendering; drop --headless to take them\n");
    return 2;
  }
  if (options_.contentDir.empty()) options_.contentDir = DefaultContentDir();
  // A headless run plays its sounds to SDL's dummy driver: no device is touched, the record stays.
  if (options_.headless) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);

  ContentFile::ClearReadFailures();
  readFailure_ = ContentFile::OnReadFailure().Add([this](const std::string&) { StopOnUnreadableContent(); });
  content_ = std::make_unique<ContentReloader>(options_.contentDir);
  if (const int status = Validate(content_->Library()); status >= 0) return status;
  phases_.Mark("checked");
  if (const int status = CheckRecordPath(); status >= 0) return status;
  if (const int status = LoadInputScript(); status >= 0) return status;

  world_ = std::make_unique<World>(WorldOptions{.seed = options_.seed, .frameDelta = options_.frameDelta});
  world_->Clock().timeScale = options_.timeScale;
  AddSubsystems();
  if (const int status = OpenWindow(); status >= 0) return status;
  if (const int status = OpenSave(); status >= 0) return status;
  if (const int status = OpenAnalytics(); status >= 0) return status;
  ResetSave();
  PlayInputScript();
  phases_.Mark("opened");
  if (!options_.recordPath.empty()) world_->GetSubsystem<InputSystem>().StartRecording();
  if (const int status = StartScene(); status >= 0) return status;
  if (const int status = UnreadableContent(); status >= 0) return status;
  if (WatchesContent()) content_->Watch();
  if (options_.autoplay) StartAutoplay(*world_, AutoplayComponent(options_));

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  BrowserPage::OnVisibilityChange([this](bool hidden) { OnPageVisibility(hidden); });
  phases_.Mark("scene");
  return -1;
}

// A hidden page pauses as a lost focus does (the save is flushed) and its save reaches the
// browser's storage at once: a page may be killed while hidden without another word.
void Application::OnPageVisibility(bool hidden) {
  if (!world_ || !windowClock_) return;
  world_->SetApplicationPaused(hidden);
  windowClock_->SetPaused(hidden);
  PersistSaveIfCommitted();
}

// Only in a browser does this copy anything: there the save file lives in memory until copied.
void Application::PersistSaveIfCommitted() {
  const std::uint64_t commits = world_->GetSubsystem<StoreService>().Store().CommitCount();
  if (commits == persistedCommits_) return;
  persistedCommits_ = commits;
  BrowserPage::PersistSave();
}

bool Application::LoopOver() const { return StopRequested() || LimitReached() || world_->QuitRequested(); }

// After the last frame: the save and the analytics are flushed, the run's summary printed.
int Application::Finish() {
  phases_.Mark("looped");
  // A session that ended paused ends paused here too.
  if (!graphics_) replay_.PauseBefore(world_->Clock().frameCount + 1, *world_);
  if (windowClock_) realSeconds_ = windowClock_->ElapsedSeconds();
  if (StopRequested()) Log::Info("[App] Stopped by a signal");
  if (world_->QuitRequested()) Log::Info("[App] Quit asked by the game");
  if (const int status = UnreadableContent(); status >= 0) return status;
  const std::size_t liveObjects = world_->LiveObjectCount();
  // The scenes go before the flush: their objects save what they hold as they are destroyed (each
  // terrain its blocks), so the save is flushed, and what it could not take counted, after the last write.
  world_->UnloadScenesAtEnd(options_.processEndsWithRun);
  // Analytics first: a once-only event reaches its queue before the save commits its marker.
  const AnalyticsLeftover undelivered = world_->GetSubsystem<AnalyticsService>().Finish();
  // Progress the save could not take (another program took its lock, a full disk) is a failed run,
  // and so are events that did not reach their sink.
  KeyValueStore& save = world_->GetSubsystem<StoreService>().Store();
  const bool saved = save.Flush();
  if (!saved)
    std::fprintf(stderr, "orvane: %zu change(s) could not be saved to %s\n", save.UnsavedCount(), save.Path().c_str());
  PrintUndelivered(undelivered);
  PrintSummary(liveObjects);
  const int recorded = WriteRecording();
  phases_.Mark("flushed");
  if (options_.processEndsWithRun)
    EndForExit();
  else
    TearDown();
  PrintPhases();
  if (shotFailed_ || recorded >= 0) return 2;
  return saved && undelivered.Undelivered() == 0 ? 0 : 3;
}

void Application::TearDown() {
  world_.reset();
  graphics_.reset();
  content_.reset();
}

void Application::PrintUndelivered(const AnalyticsLeftover& left) const {
  const std::string queue = AnalyticsFiles::QueueBeside(options_.savePath);
  if (left.queued > 0)
    std::fprintf(stderr, "orvane: %zu analytics event(s) not delivered; they wait in %s for the next start\n",
                 left.queued, queue.c_str());
  if (left.held > 0)
    std::fprintf(stderr, "orvane: %zu analytics event(s) not queued (%s: %s); kept in %s for the next start\n",
                 left.held, queue.c_str(), left.why.empty() ? "refused" : left.why.c_str(), left.heldPath.c_str());
  if (left.lost > 0) std::fprintf(stderr, "orvane: %zu analytics event(s) lost\n", left.lost);
}

// A content file that is there but could not be read (out of file descriptors, an I/O error): the
// game cannot go on without it, and what it did since the save's last commit must not be saved. The
// save stops writing at once, and the run ends after this frame (LimitReached).
void Application::StopOnUnreadableContent() {
  if (world_) world_->GetSubsystem<StoreService>().Store().Abandon();  // before it, the check reports it
}

int Application::UnreadableContent() const {
  const std::vector<std::string>& failures = ContentFile::ReadFailures();
  if (failures.empty()) return -1;
  for (const std::string& f : failures) std::fprintf(stderr, "orvane: cannot read content: %s\n", f.c_str());
  std::fprintf(stderr, "orvane: the run stopped; the save keeps what it held before\n");
  return 1;
}

// The process ends right after Run returns: the world runs every hook of a teardown and closes
// the save and the analytics queue (World::EndForExit), and its objects and the content they point
// at are left to the process's exit, kept reachable here. The window and GL context go properly.
void Application::EndForExit() {
  struct Ended {
    World* world;
    ContentReloader* content;
  };
  // Never freed, and never destroyed by the exit itself: what it points at stays reachable.
  static auto* ended = new std::vector<Ended>;
  world_->EndForExit();
  graphics_.reset();
  ended->push_back({world_.release(), content_.release()});
}

// After the content check has loaded the project: the physics system reads its layers when made.
void Application::AddSubsystems() { AddEngineSubsystems(*world_); }

// Content is checked before anything touches the save, so a broken file never leaves a
// half-started game behind in it: --validate checks every scene, a run the one it starts in
// (the others are checked as they load), once per version of the content (ContentCheckRecord).
int Application::Validate(ContentLibrary& library) {
  const ContentCheckRecord record(options_.contentDir, options_.scene);
  // Checked before: of the check, a start needs only the project's settings loaded.
  std::vector<std::string> errors;
  if (!options_.validate && record.Passed() && library.LoadProject(errors)) return -1;
  return Check(library, record);
}

int Application::Check(ContentLibrary& library, const ContentCheckRecord& record) {
  std::vector<std::string> errors;
  if (options_.validate)
    library.ValidateAll(errors);
  else
    library.ValidateForStart(options_.scene, errors);
  for (const auto& e : errors) Log::Error(e);
  if (!errors.empty()) {
    std::fprintf(stderr, "orvane: %zu content error(s) in %s\n", errors.size(), options_.contentDir.c_str());
    return 1;
  }
  if (options_.validate) {
    std::printf("orvane: content in %s is valid\n", options_.contentDir.c_str());
    return 0;
  }
  record.MarkPassed();
  return -1;
}

int Application::OpenSave() {
  if (options_.savePath.empty()) options_.savePath = DefaultSavePath();
  std::string error;
  auto& service = world_->GetSubsystem<StoreService>();
  if (!service.Open(options_.savePath, error)) {
    std::fprintf(stderr, "orvane: cannot use save file: %s\n", error.c_str());
    return 2;
  }
  return -1;
}

// The queue lives beside the save; the delivered lines go to --analytics or beside the save too. A
// save in memory keeps no analytics unless --analytics names a file.
int Application::OpenAnalytics() {
  auto& analytics = world_->GetSubsystem<AnalyticsService>();
  const std::string lines =
      options_.analytics.empty() ? AnalyticsFiles::LinesBeside(options_.savePath) : options_.analytics;
  if (options_.analytics == "off" || lines.empty()) {
    analytics.Disable();
    Log::Info("[App] Analytics off: no event is kept");
    return -1;
  }
  if (const std::string why = JsonLinesSink::WhyUnwritable(lines); !why.empty()) {
    std::fprintf(stderr, "orvane: cannot write analytics events: %s\n", why.c_str());
    return 2;
  }
  std::string error;
  if (!analytics.Open(AnalyticsFiles::QueueBeside(options_.savePath), std::make_unique<JsonLinesSink>(lines), error)) {
    std::fprintf(stderr, "orvane: %s\n", error.c_str());
    return 2;
  }
  Log::Info("[App] Analytics events go to {}", lines);
  return -1;
}

// After the analytics queue is open, so a marker it restores into the save is wiped with the rest.
void Application::ResetSave() {
  if (!options_.resetSave) return;
  world_->GetSubsystem<StoreService>().Store().DeleteAll();
  Log::Info("[App] Save reset: {}", options_.savePath);
}

// Before the world is made: a recorded session seeds it and sets its clock's speed, unless the
// command line says otherwise.
int Application::LoadInputScript() {
  if (options_.inputScript.empty()) return -1;
  std::string error;
  script_ = InputScript::Load(options_.inputScript, error);
  if (!script_) {
    std::fprintf(stderr, "orvane: %s\n", error.c_str());
    return 2;
  }
  if (script_->seed && !options_.seedGiven) options_.seed = *script_->seed;
  if (script_->timeScale && !options_.timeScaleGiven) options_.timeScale = *script_->timeScale;
  replay_ = SessionReplay(*script_);
  return -1;
}

void Application::PlayInputScript() {
  if (script_) world_->GetSubsystem<InputSystem>().PlayScript(std::move(*script_));
  script_.reset();
}

// Refused before the save is opened, so a recording that could not be kept costs no progress.
int Application::CheckRecordPath() const {
  if (options_.recordPath.empty()) return -1;
  const std::string why = InputRecorder::WhyUnwritable(options_.recordPath);
  if (why.empty()) return -1;
  std::fprintf(stderr, "orvane: --record: %s\n", why.c_str());
  return 2;
}

// After the save is flushed: a recording that fails to write loses nothing of the game.
int Application::WriteRecording() const {
  const InputRecorder* recording = world_->GetSubsystem<InputSystem>().Recording();
  if (!recording) return -1;
  std::string error;
  if (!recording->Write(options_.recordPath, options_.seed, options_.timeScale, error)) {
    std::fprintf(stderr, "orvane: --record: %s\n", error.c_str());
    return 2;
  }
  std::printf("orvane: %ld frames recorded to %s\n", recording->FrameCount(), options_.recordPath.c_str());
  return -1;
}

float Application::NextDelta(float measured) {
  const long next = world_->Clock().frameCount + 1;
  replay_.PauseBefore(next, *world_);
  const float recorded = replay_.Delta(next);
  return recorded > 0.0f ? recorded : measured;
}

int Application::StartScene() {
  ContentLibrary& library = content_->Library();
  std::vector<std::string> errors;
  std::vector<BuildEntry> build;
  library.LoadProject(errors);
  library.LoadBuildList(build, errors);
  // Read again since the check: a file that could not be read this time is said as such.
  for (const std::string& e : errors) Log::Error(e);
  if (!errors.empty()) {
    std::fprintf(stderr, "orvane: %zu content error(s) in %s\n", errors.size(), options_.contentDir.c_str());
    return 1;
  }
  if (build.empty()) {
    std::fprintf(stderr, "orvane: scenes/build.json lists no scene\n");
    return 1;
  }
  SceneManager& scenes = world_->Scenes();
  scenes.SetBuildList(build);
  // The library of the moment: a content reload replaces it.
  scenes.SetBuilder(
      [this](const BuildEntry& e, auto& roots, auto& errs) { return content_->Library().BuildScene(e, roots, errs); });
  const std::string scene = options_.scene.empty() ? build.front().name : options_.scene;
  if (!options_.scene.empty() && std::none_of(build.begin(), build.end(), [&](auto& e) { return e.name == scene; })) {
    std::fprintf(stderr, "orvane: --scene %s: no such scene in scenes/build.json\n", scene.c_str());
    return 2;
  }
  if (!scenes.LoadScene(scene)) return 1;
  Log::Info("[App] Scene '{}' loaded with seed {}", scene, options_.seed);
  return -1;
}

bool Application::LimitReached() const {
  if (!ContentFile::ReadFailures().empty()) return true;  // the run cannot go on without that content
  const TimeState& t = world_->Clock();
  if (shots_.StopFrame() >= 0 && t.frameCount >= shots_.StopFrame()) return true;
  if (options_.frames >= 0 && t.frameCount >= options_.frames) return true;
  if (options_.seconds >= 0 && t.time >= options_.seconds - 1e-9) return true;
  // A recorded session with no limit of its own ends where the recording did.
  if (options_.frames < 0 && options_.seconds < 0 && replay_.Active() && t.frameCount >= replay_.Frames()) return true;
  return false;
}

// Headless runs repeat to the byte, so they notice no file unless told to.
bool Application::WatchesContent() const {
  if (BrowserPage::kInBrowser) return false;
  return options_.watchContent < 0 ? !options_.headless : options_.watchContent == 1;
}

void Application::AfterFrame() {
  if (world_->Clock().frameCount == 1) phases_.Mark("first-frame");
  content_->Poll(*world_);
  PersistSaveIfCommitted();
}

// --kill-at-frame: the process ends as a power cut would end it, before the frame begins: no
// flush, no destructor, no signal handler. The kill lands at the same game moment on every run of
// the same seed and save, and the line says which frame's end state the save file holds.
void Application::KillIfDue() const {
  const long frame = world_->Clock().frameCount + 1;
  if (options_.killAtFrame != frame) return;
  std::fprintf(stderr, "orvane: killed at the start of frame %ld; the save holds the end of frame %ld\n", frame,
               world_->GetSubsystem<StoreService>().SavedFrame());
  std::fflush(stderr);
  std::fflush(stdout);
  std::raise(SIGKILL);
}

bool Application::HeadlessFrame() {
  if (LoopOver()) return false;
  KillIfDue();
  world_->Step(NextDelta(-1.0f));
  AfterFrame();
  return true;
}

// One line at the very end, after the world has ended: "orvane: phases main=... ended=...".
void Application::PrintPhases() {
  if (!options_.phases) return;
  phases_.Mark("ended");
  std::printf("orvane: phases %s\n", phases_.Line().c_str());
  std::fflush(stdout);
}

void Application::PrintSummary(std::size_t liveObjects) const {
  const TimeState& t = world_->Clock();
  std::printf("orvane: %ld frames, %.2f game seconds, %zu live objects\n", t.frameCount, t.time, liveObjects);
  if (graphics_ && realSeconds_ > 0.0)
    std::printf("orvane: %.2f real seconds, %.1f frames per second\n", realSeconds_, t.frameCount / realSeconds_);
  PrintSoundTally();
  std::fflush(stdout);
}

// One line, clips by name with how often each was asked for: what a headless run sounded like.
void Application::PrintSoundTally() const {
  const auto& tally = world_->GetSubsystem<AudioService>().Tally();
  if (tally.empty()) return;
  std::string line = "orvane: sounds:";
  for (const auto& [clip, count] : tally) line += fmt::format(" {} {},", clip, count);
  line.back() = '\n';
  std::fputs(line.c_str(), stdout);
}

int PrintAnalyticsReport(const AppOptions& options) {
  std::string path = options.analyticsReportPath;
  if (path.empty()) path = AnalyticsFiles::LinesBeside(options.savePath.empty() ? DefaultSavePath() : options.savePath);
  AnalyticsReport report;
  std::string error;
  if (path.empty() || !report.Read(path, error)) {
    std::fprintf(stderr, "orvane: --analytics-report: %s\n",
                 path.empty() ? "a save in memory keeps no events" : error.c_str());
    return 2;
  }
  std::fputs(report.Format(AnalyticsReport::Funnel()).c_str(), stdout);
  return 0;
}

int RunApplication(int argc, char** argv, bool processEndsWithRun, std::vector<AutoplayMode> autoplayModes) {
  AppOptions options;
  if (!autoplayModes.empty()) options.autoplayModes = std::move(autoplayModes);
  if (const int status = ParseCommandLine(argc, argv, options); status >= 0) return status;
  if (options.analyticsReport) return PrintAnalyticsReport(options);
  options.processEndsWithRun = processEndsWithRun;
  auto app = std::make_unique<Application>(std::move(options));
  const int status = app->Run();
  // In a browser the page calls the frames from now on: the application lives as long as the page.
  if (app->FramesGoOn()) app.release();
  return status;
}

}  // namespace engine
