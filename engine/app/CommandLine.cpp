#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cstdio>

#include "engine/app/AppOptions.h"
#include "engine/core/Log.h"

namespace engine {

int ParseCommandLine(int argc, char** argv, AppOptions& o) {
  CLI::App app{"Orvane: mine ore, build the railway, ride on."};
  app.set_version_flag("--version", std::string("orvane ") + ORVANE_VERSION);
  app.add_flag("--headless", o.headless, "Run without a window (always repeatable)");
  app.add_option("--content", o.contentDir, "Content folder")->check(CLI::ExistingDirectory);
  app.add_option("--scene", o.scene, "Scene to start in (name from scenes/build.json)");
  app.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  app.add_option("--seconds", o.seconds, "Stop after S seconds of game time")->check(CLI::NonNegativeNumber);
  app.add_option("--save", o.savePath, "Save file (':memory:' keeps nothing)");
  app.add_option("--seed", o.seed, "Seed of the random generator");
  app.add_option("--time-scale", o.timeScale, "Game clock speed")->check(CLI::Range(0.0f, 100.0f));
  app.add_option("--frame-dt", o.frameDelta, "Headless frame delta in seconds")->check(CLI::Range(0.0001f, 1.0f));
  app.add_option("--log-level", o.logLevel, "info, warning, error or none")
      ->check(CLI::IsMember({"info", "warning", "error", "none"}));
  app.add_flag("--validate", o.validate, "Load every content file, print every error, exit");
  app.add_flag("--reset-save", o.resetSave, "Delete every saved value before starting");
  app.add_option("--input", o.inputScript, "Input script to play (JSON)")->check(CLI::ExistingFile);
  app.add_flag("--autoplay", o.autoplay, "Let the bot play through player input");
  app.add_option("--width", o.width, "Window width in pixels")->check(CLI::Range(64, 8192));
  app.add_option("--height", o.height, "Window height in pixels")->check(CLI::Range(64, 8192));
  app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
  std::vector<std::string> shotFiles;
  std::vector<long> shotFrames;
  app.add_option("--screenshot", shotFiles, "Write a PNG of a frame (repeatable)");
  app.add_option("--screenshot-frame", shotFrames, "Frame of the matching --screenshot (default: the last)")
      ->check(CLI::NonNegativeNumber);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "orvane: %s\nRun 'orvane --help' for the flags.\n", e.what());
    return 2;
  }
  if (shotFrames.size() > shotFiles.size()) {
    std::fprintf(stderr, "orvane: --screenshot-frame given without a matching --screenshot\n");
    return 2;
  }
  for (std::size_t i = 0; i < shotFiles.size(); ++i)
    o.screenshots.push_back({shotFiles[i], i < shotFrames.size() ? shotFrames[i] : -1});
  return -1;
}

}  // namespace engine
