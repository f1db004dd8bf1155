#pragma once
// The program: parses the command line, checks the content, opens the window (unless headless),
// opens the save, loads the first scene and runs the frame loop until a limit, a quit or a
// signal.
//
// Window mode: an SDL window with a GLES 3 context, portrait 540 x 960 unless told otherwise,
// resizable; vsync, or a 60 fps cap when the display does not pace swaps. F11 toggles
// fullscreen, F12 writes a screenshot next to the save file. Losing focus or minimising pauses
// the application (OnApplicationPause): no frame is stepped, so the game clock and everything on
// it stand still, and the loop sleeps on the platform's events until focus returns. Closing the
// window quits. The game clock follows the
// measured frame times (at most 0.1 s a frame). On SDL's offscreen driver there is no display
// to keep time with, so frames use the fixed headless delta and run uncapped: offscreen runs
// and their screenshots repeat like headless ones.
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/analytics/AnalyticsLeftover.h"
#include "engine/app/AppOptions.h"
#include "engine/app/ContentReloader.h"
#include "engine/app/FrameClock.h"
#include "engine/app/PhaseMarks.h"
#include "engine/app/ScreenshotPlan.h"
#include "engine/app/SessionReplay.h"
#include "engine/app/ShotSeries.h"
#include "engine/core/Event.h"
#include "engine/input/InputScript.h"
#include "engine/render/Letterbox.h"

namespace engine {

class World;
class ContentLibrary;
class ContentCheckRecord;
class GraphicsContext;

class Application {
 public:
  explicit Application(AppOptions options);
  ~Application();
  // Returns the process exit status: 0 fine, 1 content errors, 2 bad command line, save path,
  // no window / GL context in window mode, or a --screenshot file that could not be written, 3
  // changes the save could not take or analytics events that were not delivered.
  int Run();
  // True when Run returned before the frames ran (in a browser): they are still to come.
  bool FramesGoOn() const { return framesGoOn_; }

 private:
  int Validate(ContentLibrary& library);
  int Check(ContentLibrary& library, const ContentCheckRecord& record);
  bool WatchesContent() const;
  void AfterFrame();  // what happens between frames in both loops: content changes
  int OpenSave();
  int OpenAnalytics();
  void ResetSave();
  int StartScene();
  int LoadInputScript();
  int CheckRecordPath() const;
  void PlayInputScript();
  int WriteRecording() const;
  float NextDelta(float measured);  // the replayed delta of the next frame, else `measured`
  int OpenWindow();
  void AddSubsystems();
  bool LimitReached() const;  // a limit of the command line, the end of a recording, unreadable content
  void KillIfDue() const;
  int Start();
  bool LoopOver() const;  // a limit, a quit or a signal: no further frame
  // One frame each; false when the run is over. The native loop and the browser's frames both
  // call them (FrameLoop.h).
  bool HeadlessFrame();
  bool WindowFrame();
  void StartWindowClock();
  int Finish();
  void OnPageVisibility(bool hidden);
  void PersistSaveIfCommitted();
  // Puts the game's view in the drawable (letterboxed in a landscape window), gives its size to the
  // input system's screen and its corner to the renderer; returns it.
  ViewRect SyncScreenSize();
  void TakeScreenshots(bool lastFrame, bool requested);
  void PrintSummary(std::size_t liveObjects) const;  // the objects there were when the last frame ended
  void PrintSoundTally() const;
  void PrintUndelivered(const AnalyticsLeftover& left) const;
  void StopOnUnreadableContent();
  int UnreadableContent() const;  // 1 (having said which files) once a content file could not be read, else -1
  void TearDown();
  void PrintPhases();
  void EndForExit();

  AppOptions options_;
  ScreenshotPlan shots_;
  ShotSeries series_;                      // --screenshot-every
  PhaseMarks phases_;                      // --phases
  std::optional<InputScript> script_;      // --input, loaded before the world so its seed can seed it
  SessionReplay replay_;                   // a recorded session's frame deltas and pauses
  std::optional<FrameClock> windowClock_;  // window mode: real frame times and the cap
  double realSeconds_ = 0.0;
  int exitStatus_ = 0;
  bool framesGoOn_ = false;
  std::uint64_t persistedCommits_ = ~std::uint64_t{0};  // the save's commit count last copied
  bool shotFailed_ = false;                             // a planned screenshot could not be written
  // Declared before the world so the world (and its GL resources) goes first; the content, whose
  // tables the world's objects point at, outlives both.
  std::unique_ptr<ContentReloader> content_;
  ScopedConnection readFailure_;  // ContentFile::OnReadFailure
  std::unique_ptr<GraphicsContext> graphics_;
  std::unique_ptr<World> world_;
};

// Prints the analytics funnel of options.analyticsReportPath (or of the file beside the save); 0, or
// 2 when the file cannot be read.
int PrintAnalyticsReport(const AppOptions& options);

// main() of the game: parse, run, return the exit status. By default the process ends with the run,
// so the world is left to the exit (World::EndForExit); a caller that goes on (a benchmark running
// the program again and again) passes false and gets a full teardown. `autoplayModes` are the game's
// bots for --autoplay-mode, the first the default (none: the one bot registered as "AutoplayBot").
int RunApplication(int argc, char** argv, bool processEndsWithRun = true, std::vector<AutoplayMode> autoplayModes = {});

// True once SIGINT or SIGTERM arrived; the frame loops end at the next frame.
bool StopRequested();

// Default folders: the content next to the program, and the save in the user's data folder.
std::string DefaultContentDir();
std::string DefaultSavePath();

}  // namespace engine
