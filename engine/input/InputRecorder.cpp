/*
 * Turns live input into JSON entries and joins them into a whole script on request. Frame, Event
 * and Pause serialize at once into entries_, so the order of calls is the order in the file, while
 * frame deltas gather apart in deltas_. Text wraps both in a header with seed and time scale, and
 * Write puts that text on disk through a temporary file.
 */
#include "engine/input/InputRecorder.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace engine {
namespace {

using nlohmann::ordered_json;

// Widened to double, a float is written with the digits that give back exactly that float.
ordered_json Pair(glm::vec2 v) { return ordered_json::array({double(v.x), double(v.y)}); }

ordered_json EventJson(long frame, const InputEvent& e) {
  ordered_json j;
  j["frame"] = frame;
  const std::string name(InputEventName(e.kind));
  switch (e.kind) {
    case InputEventKind::KeyDown:
    case InputEventKind::KeyUp:
      j[name] = std::string(KeyName(e.key));
      break;
    case InputEventKind::MouseButtonDown:
    case InputEventKind::MouseButtonUp:
      j[name] = std::string(MouseButtonName(e.button));
      break;
    default:
      j[name] = Pair(e.value);
  }
  if (e.kind >= InputEventKind::TouchBegan) j["finger"] = e.finger;
  return j;
}

}  // namespace

void InputRecorder::Frame(long frame, float delta, glm::ivec2 screen) {
  deltas_.push_back(delta);
  // screen_ starts at 0 x 0, so the first real size is written as an entry; after that a size adds
  // an entry only when it differs from the last one.
  if (screen == screen_) return;
  screen_ = screen;
  entries_.push_back(ordered_json{{"frame", frame}, {"screen", {screen.x, screen.y}}}.dump());
}

void InputRecorder::Event(long frame, const InputEvent& event) { entries_.push_back(EventJson(frame, event).dump()); }

void InputRecorder::Pause(long frame, bool paused) {
  entries_.push_back(ordered_json{{"frame", frame}, {"pause", paused}}.dump());
}

std::string InputRecorder::Text(std::uint64_t seed, float timeScale) const {
  ordered_json deltas = ordered_json::array();
  for (float d : deltas_) deltas.push_back(double(d));
  std::string text = fmt::format(
      "{{\n\"comment\": \"a recorded session: play it with orvane --headless --input FILE\",\n\"seed\": {},\n"
      "\"timeScale\": {},\n\"frameDeltas\": {},\n\"entries\": [",
      seed, ordered_json(double(timeScale)).dump(), deltas.dump());
  // The separator goes before an entry, not after it, so no trailing comma can arise; with no
  // entries the list is just an empty pair of brackets.
  for (std::size_t i = 0; i < entries_.size(); ++i) text += (i ? ",\n" : "\n") + entries_[i];
  return text + "\n]\n}\n";
}

bool InputRecorder::Write(const std::string& path, std::uint64_t seed, float timeScale, std::string& error) const {
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << Text(seed, timeScale);
    // A failed open or write leaves the stream in a failed state, so this one check after flushing
    // covers both.
    if (!out.flush()) {
      error = fmt::format("recording '{}' could not be written", temporary);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) error = fmt::format("recording '{}' could not be moved to '{}': {}", temporary, path, ec.message());
  return !ec;
}

std::string InputRecorder::WhyUnwritable(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (path.empty()) return "no file given";
  if (fs::is_directory(path, ec)) return fmt::format("'{}' is a folder, not a file", path);
  // A bare name such as run.json has no parent path and lands in the current folder. The folder
  // must be writable even when the file exists, since Write creates its temporary file there.
  const fs::path folder = fs::path(path).parent_path().empty() ? fs::path(".") : fs::path(path).parent_path();
  if (!fs::is_directory(folder, ec)) return fmt::format("'{}': folder '{}' does not exist", path, folder.string());
  if (::access(folder.c_str(), W_OK) != 0)
    return fmt::format("'{}': folder '{}' cannot be written", path, folder.string());
  if (fs::exists(path, ec) && ::access(path.c_str(), W_OK) != 0) return fmt::format("'{}' cannot be written", path);
  return {};
}

}  // namespace engine
