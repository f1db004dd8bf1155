/*
 * Turns the program's arguments into AppOptions, or into an exit status when the run must not
 * start. Empty arguments are refused before CLI11 sees them; CLI11 then fills the options and runs
 * the range validators built here on the values. What one flag cannot settle alone waits until
 * after the parse: whether a flag was given at all, whether two flags clash, and which frame
 * belongs to which screenshot.
 */
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

#include "engine/app/AppOptions.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Accepts a finite number from lo to hi. CLI11's own ranges compare with < and >, which a NaN
// passes; and its error names the limits with six decimals.
CLI::Validator Between(double lo, double hi) {
  return CLI::Validator(
      [lo, hi](std::string& text) -> std::string {
        double value = 0;
        // An empty result accepts the value, any other text is the error shown. "nan" and "inf"
        // parse as doubles, so isfinite has to turn them away.
        if (CLI::detail::lexical_cast(text, value) && std::isfinite(value) && value >= lo && value <= hi) return {};
        return fmt::format("expected a number from {} to {}, got '{}'", lo, hi, text);
      },
      fmt::format("NUMBER in {} to {}", lo, hi));
}

// Accepts decimal digits only, of a whole number from lo to hi. Parsing into the option's type
// would wrap "-1" to the largest unsigned value and saturate a number that does not fit.
template <class T>
CLI::Validator WholeBetween(T lo, T hi) {
  return CLI::Validator(
      [lo, hi](std::string& text) -> std::string {
        T value{};
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        // from_chars stops at the first character it cannot use, so "12x" leaves stop short of end
        // and is refused. For an unsigned T "-1" fails to parse at all; for long it parses and
        // falls to the check against lo. A number too big for T sets error.
        if (!text.empty() && error == std::errc() && stop == end && value >= lo && value <= hi) return {};
        return fmt::format("expected a whole number from {} to {}, got '{}'", lo, hi, text);
      },
      fmt::format("INT in {} to {}", lo, hi));
}

// An empty argument is never a value: CLI11 takes it, and "--save ''" would then quietly mean the
// default save (the player's own), "--record ''" no recording at all. Names the flag it follows.
std::string EmptyValue(int argc, char** argv) {
  std::string_view flag;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // The form with an equals sign carries its empty value in the same argument: "--save=" returns
    // "--save".
    if (arg.starts_with("--") && arg.ends_with("=")) return std::string(arg.substr(0, arg.size() - 1));
    if (arg.starts_with("--")) flag = arg.substr(0, arg.find('='));
    // In "--save ''" the empty text is an argument of its own, so the last flag seen before it is
    // named. With no flag before it there is only "an argument" to report; the result must not be
    // empty, as that means nothing was wrong.
    if (arg.empty()) return flag.empty() ? std::string("an argument") : std::string(flag);
  }
  return {};
}

// Limits that keep a run finite and its clock meaningful: 10^12 frames is 500 years at 60 fps.
constexpr long kMaxFrames = 1'000'000'000'000;
constexpr double kMaxSeconds = 1e9;

}  // namespace

// Returns -1 when the run should go on, otherwise the status to exit with: 0 after --help or
// --version, 2 for a bad command line.
int ParseCommandLine(int argc, char** argv, AppOptions& o) {
  if (const std::string flag = EmptyValue(argc, argv); !flag.empty()) {
    std::fprintf(stderr, "orvane: %s: expected a value, got an empty text\n", flag.c_str());
    return 2;
  }
  CLI::App app{"Orvane: mine ore, build the railway, ride on."};
  app.set_version_flag("--version", std::string("orvane ") + ORVANE_VERSION);
  app.add_flag("--headless", o.headless, "Run without a window (always repeatable)");
  app.add_option("--content", o.contentDir, "Content folder")->check(CLI::ExistingDirectory);
  app.add_option("--scene", o.scene, "Scene to start in (name from scenes/build.json)");
  app.add_option("--frames", o.frames, "Stop after N frames")->check(WholeBetween(0L, kMaxFrames));
  app.add_option("--seconds", o.seconds, "Stop after S seconds of game time")->check(Between(0, kMaxSeconds));
  app.add_option("--save", o.savePath, "Save file (':memory:' keeps nothing)");
  app.add_option("--analytics", o.analytics, "Analytics events as JSON lines to PATH ('off' keeps nothing)");
  // The path may be left out, so an empty analyticsReportPath does not show whether the flag was
  // given; the count taken after the parse does.
  app.add_option("--analytics-report", o.analyticsReportPath,
                 "Print the analytics funnel of PATH (default: the file beside the save) and exit")
      ->expected(0, 1);
  app.add_option("--seed", o.seed, "Seed of the random generator")
      ->check(WholeBetween<std::uint64_t>(0, std::numeric_limits<std::uint64_t>::max()));
  app.add_option("--time-scale", o.timeScale, "Game clock speed")->check(Between(0, 100));
  app.add_option("--frame-dt", o.frameDelta, "Headless frame delta in seconds")->check(Between(0.0001, 1));
  app.add_option("--log-level", o.logLevel, "info, warning, error or none")
      ->check(CLI::IsMember({"info", "warning", "error", "none"}));
  app.add_flag("--validate", o.validate, "Load every content file, print every error, exit");
  app.add_flag("--reset-save", o.resetSave, "Delete every saved value before starting");
  app.add_option("--input", o.inputScript, "Input script to play (JSON)")->check(CLI::ExistingFile);
  app.add_option("--record", o.recordPath, "Write the session's input as an input script to FILE")->type_name("FILE");
  app.add_flag("--autoplay", o.autoplay, "Let the bot play through player input");
  std::vector<std::string> modes;
  for (const AutoplayMode& mode : o.autoplayModes) modes.push_back(mode.name);
  app.add_option("--autoplay-mode", o.autoplayMode, "Which bot plays (implies --autoplay; default: the first)")
      ->check(CLI::IsMember(modes));
  // Kept apart from o.watchContent, which is written only when one of the two flags was given, so
  // that the default can still depend on the window.
  bool watch = false;
  app.add_flag("--watch-content,!--no-watch-content", watch,
               "Reload changed content while playing (default: on in the window, off headless)");
  app.add_option("--width", o.width, "Window width in pixels")->check(CLI::Range(64, 8192));
  app.add_option("--height", o.height, "Window height in pixels")->check(CLI::Range(64, 8192));
  app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
  std::vector<std::string> shotFiles;
  std::vector<long> shotFrames;
  app.add_option("--screenshot", shotFiles, "Write a PNG of a frame (repeatable)");
  app.add_option("--screenshot-frame", shotFrames, "Frame of the matching --screenshot (default: the last)")
      ->check(WholeBetween(0L, kMaxFrames));
  std::vector<std::string> every;
  app.add_option("--screenshot-every", every, "Write DIR/shot-0001.png ... every S game seconds")
      ->expected(2)
      ->type_name("S DIR");
  app.add_option("--kill-at-frame", o.killAtFrame, "Crash test: SIGKILL at the start of frame N (no flush)")
      ->check(WholeBetween(1L, kMaxFrames));
  app.add_flag("--phases", o.phases, "Print the monotonic clock (ms) at each step of the start and the end");
  // CLI11 derives the help and version exceptions from ParseError, so they must be caught before
  // it; otherwise asking for help would be reported as an error with status 2.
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
  o.analyticsReport = app.count("--analytics-report") > 0;
  if (!o.autoplayMode.empty()) o.autoplay = true;
  if (shotFrames.size() > shotFiles.size()) {
    std::fprintf(stderr, "orvane: --screenshot-frame given without a matching --screenshot\n");
    return 2;
  }
  if (app.count("--watch-content") + app.count("--no-watch-content") > 0) o.watchContent = watch ? 1 : 0;
  // A typed value can equal the default, so only the count tells that the player chose it.
  o.seedGiven = app.count("--seed") > 0;
  o.timeScaleGiven = app.count("--time-scale") > 0;
  if (!o.recordPath.empty() && !o.inputScript.empty()) {
    std::fprintf(stderr, "orvane: --record with --input: a played script is its own recording\n");
    return 2;
  }
  if (!every.empty()) {
    // The option takes a number and a folder, so a range check attached to it would also run on
    // the folder. The number is checked here instead; the lower limit of 0.001 keeps the interval
    // above zero.
    std::string seconds = every[0];
    if (const std::string why = Between(0.001, kMaxSeconds)(seconds); !why.empty()) {
      std::fprintf(stderr, "orvane: --screenshot-every: %s\n", why.c_str());
      return 2;
    }
    o.shotEvery = std::stod(seconds);
    o.shotDir = every[1];
  }
  // Pairs by position among the flags of each kind, not by which stand next to each other:
  // "--screenshot a.png --screenshot b.png --screenshot-frame 100" gives frame 100 to a.png, and
  // b.png gets -1, the last frame. Surplus frames were refused above.
  for (std::size_t i = 0; i < shotFiles.size(); ++i)
    o.screenshots.push_back({shotFiles[i], i < shotFrames.size() ? shotFrames[i] : -1});
  return -1;
}

}  // namespace engine
