#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A bot the game offers to --autoplay: the mode's name on the command line and the registered
// component type that plays it.
struct AutoplayMode {
  std::string name;
  std::string component;
};

// Everything the command line can set. Defaults are what a plain `orvane` does.
struct AppOptions {
  bool headless = false;
  std::string contentDir;        // empty: the content folder next to the program
  std::string scene;             // empty: the first scene of the build list
  long frames = -1;              // stop after this many frames (-1: no limit)
  double seconds = -1.0;         // stop after this much game time (-1: no limit)
  std::string savePath;          // empty: SDL's pref path for "Orvane"/"Orvane", file save.db
  std::string analytics;         // JSON lines file of delivered analytics events; empty: beside the save; "off"
  bool analyticsReport = false;  // print the funnel of analyticsReportPath (empty: the default file) and exit
  std::string analyticsReportPath;
  std::uint64_t seed = 1;
  bool seedGiven = false;  // --seed was on the command line (a recorded session's seed gives way to it)
  float timeScale = 1.0f;
  bool timeScaleGiven = false;      // --time-scale was on the command line (likewise)
  float frameDelta = 1.0f / 60.0f;  // headless frame delta
  std::string logLevel = "info";
  bool validate = false;
  bool resetSave = false;
  std::string inputScript;
  std::string recordPath;  // write the session's input, frame by frame, as an input script to play headless
  bool autoplay = false;
  std::vector<AutoplayMode> autoplayModes{{"default", "AutoplayBot"}};  // the game's bots; the first is the default
  std::string autoplayMode;                                             // --autoplay-mode: empty for the first
  int watchContent = -1;  // reload changed content while playing: 1 on, 0 off, -1 on in the window only
  int width = 540, height = 960;
  bool fullscreen = false;
  struct Shot {
    std::string file;
    long frame;
  };
  std::vector<Shot> screenshots;
  double shotEvery = -1.0;  // --screenshot-every: game seconds between pictures (-1: none)
  std::string shotDir;      // where those pictures go, as shot-0001.png, shot-0002.png, ...
  long killAtFrame = -1;    // crash tests: SIGKILL at the start of this frame (-1: never)
  bool phases = false;      // print the monotonic clock at each step of the start and the end
  // Not a flag: the program's own main sets it, as the process ends with the run. The world then
  // ends without freeing its objects (World::EndForExit); a run inside a longer process, such as a
  // test's, tears everything down.
  bool processEndsWithRun = false;
};

// Parses argv (options.autoplayModes as the game set them). Returns -1 to go on, otherwise the exit status (0 after
// --help or --version, 2 after a bad flag or value, with the message printed).
int ParseCommandLine(int argc, char** argv, AppOptions& options);

}  // namespace engine
