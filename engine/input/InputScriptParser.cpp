/*
 * Checks and converts a script by walking its JSON tree: Parse builds the tree, ReadHeader takes
 * the top-level fields, ReadEntries walks the list and ReadEntry fills one InputScriptEntry. What
 * an action accepts is held in the kActions table, whose function pointers choose the reader for
 * the value. A fault is thrown as ParseFailure, gains its entry index in ReadEntries as
 * EntryFailure, and becomes one error line in Parse. The first fault ends the parse, and the
 * half-filled script is dropped. SplitRecorded finally copies pauses and screen sizes into lists
 * sorted by frame.
 */
#include "engine/input/InputScriptParser.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <span>
#include <variant>

#include "engine/data/JsonFile.h"

namespace engine {
namespace {

using nlohmann::json;

// Thrown inside the parser only; Parse turns it into the error line. `field` is empty when the
// fault is in the entry (or header) as a whole.
struct ParseFailure {
  std::string field;
  std::string what;
};

// Being noreturn, it lets callers go straight on after a failed check: ReadKey, for instance,
// dereferences its optional with no else branch.
[[noreturn]] void Fail(std::string_view field, std::string what) {
  throw ParseFailure{std::string(field), std::move(what)};
}

// Callers test ranges with < and >, which are false for NaN, so non-finite values must be stopped
// here.
double ReadNumber(const json& v, std::string_view field) {
  if (!v.is_number()) Fail(field, fmt::format("expected a number, got {}", v.dump()));
  const double d = v.get<double>();
  if (!std::isfinite(d)) Fail(field, "expected a finite number");
  return d;
}

glm::vec2 ReadPair(const json& v, std::string_view field) {
  // The size test comes before v[0] and v[1], since indexing a const array past its end is
  // undefined. Checking both numbers here puts the whole pair in the message instead of one half.
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
    Fail(field, fmt::format("expected [x, y] with two numbers, got {}", v.dump()));
  }
  return {static_cast<float>(ReadNumber(v[0], field)), static_cast<float>(ReadNumber(v[1], field))};
}

KeyCode ReadKey(const json& v, std::string_view field) {
  // The type test must come before get: on a wrong type the library throws its own exception,
  // which Parse does not catch.
  if (!v.is_string()) Fail(field, fmt::format("expected a key name string, got {}", v.dump()));
  const auto key = KeyFromName(v.get<std::string>());
  if (!key) Fail(field, fmt::format("unknown key name \"{}\"", v.get<std::string>()));
  return *key;
}

void ReadVector(const json& v, InputScriptEntry& e, std::string_view field) { e.vector = ReadPair(v, field); }
void ReadKeyField(const json& v, InputScriptEntry& e, std::string_view field) { e.key = ReadKey(v, field); }

void ReadRelease(const json& v, InputScriptEntry&, std::string_view field) {
  // Only the JSON literal true matches; 1 and "true" are of other types and compare unequal.
  if (v != json(true)) Fail(field, fmt::format("expected true, got {}", v.dump()));
}

void ReadTapTarget(const json& v, InputScriptEntry& e, std::string_view field) {
  if (v.is_string()) {
    e.element = v.get<std::string>();
    // An empty element means a tap at a point to the player, so an empty name let through would
    // tap at the default vector, 0, 0.
    if (e.element.empty()) Fail(field, "expected a UI element name, got an empty string");
    return;
  }
  if (!v.is_array()) Fail(field, fmt::format("expected [x, y] or a UI element name, got {}", v.dump()));
  e.vector = ReadPair(v, field);
}

// The raw events of a recorded session: the field names the kind, the value its key, button or point.
void ReadEvent(const json& v, InputScriptEntry& e, std::string_view field) {
  InputEventFromName(field, e.event.kind);
  switch (e.event.kind) {
    case InputEventKind::KeyDown:
    case InputEventKind::KeyUp:
      e.event.key = ReadKey(v, field);
      return;
    case InputEventKind::MouseButtonDown:
    case InputEventKind::MouseButtonUp:
      if (!v.is_string() || !MouseButtonFromName(v.get<std::string>(), e.event.button))
        Fail(field, fmt::format("expected Left, Middle or Right, got {}", v.dump()));
      return;
    default:
      e.event.value = ReadPair(v, field);
  }
}

void ReadPause(const json& v, InputScriptEntry& e, std::string_view field) {
  if (!v.is_boolean()) Fail(field, fmt::format("expected true or false, got {}", v.dump()));
  e.paused = v.get<bool>();
}

void ReadScreen(const json& v, InputScriptEntry& e, std::string_view field) {
  constexpr float kLargestScreen = 65536.0f;
  e.vector = ReadPair(v, field);
  const bool inRange =
      e.vector.x >= 1 && e.vector.y >= 1 && e.vector.x <= kLargestScreen && e.vector.y <= kLargestScreen;
  // Whole numbers are judged on the JSON values, as the floats no longer show how they were
  // written: 1080 passes, 1080.0 is refused. Up to 65536 a float holds whole numbers exactly, so
  // SplitRecorded can cast back to int without loss.
  if (!v[0].is_number_integer() || !v[1].is_number_integer() || !inRange)
    Fail(field, fmt::format("expected [width, height] in whole pixels from 1 to 65536, got {}", v.dump()));
}

// takesDuration and needsFinger cut both ways: the extra field is required when the flag is set
// and refused when it is not. read gets the field name because one reader can serve several rows
// and needs it for messages or, in ReadEvent, for the event kind.
struct ActionRule {
  std::string_view field;
  ScriptAction action;
  bool takesDuration;
  void (*read)(const json& value, InputScriptEntry& entry, std::string_view field);
  bool needsFinger = false;  // a touch event names its finger
  bool needsFrame = false;   // a recorded pause or screen is timed by frame
};

constexpr std::array<ActionRule, 19> kActions{{
    {"joystick", ScriptAction::Joystick, true, ReadVector},
    {"key", ScriptAction::Key, false, ReadKeyField},
    {"hold", ScriptAction::Hold, true, ReadKeyField},
    {"press", ScriptAction::Press, false, ReadVector},
    {"drag", ScriptAction::Drag, false, ReadVector},
    {"release", ScriptAction::Release, false, ReadRelease},
    {"tap", ScriptAction::Tap, false, ReadTapTarget},
    {"keyDown", ScriptAction::Event, false, ReadEvent},
    {"keyUp", ScriptAction::Event, false, ReadEvent},
    {"mouseMove", ScriptAction::Event, false, ReadEvent},
    {"mouseDown", ScriptAction::Event, false, ReadEvent},
    {"mouseUp", ScriptAction::Event, false, ReadEvent},
    {"wheel", ScriptAction::Event, false, ReadEvent},
    {"touchBegan", ScriptAction::Event, false, ReadEvent, true},
    {"touchMoved", ScriptAction::Event, false, ReadEvent, true},
    {"touchEnded", ScriptAction::Event, false, ReadEvent, true},
    {"touchCancelled", ScriptAction::Event, false, ReadEvent, true},
    {"pause", ScriptAction::Pause, false, ReadPause, false, true},
    {"screen", ScriptAction::Screen, false, ReadScreen, false, true},
}};

// Used in messages alone and kept by hand: a row added to kActions needs its name added here too,
// or the error text leaves it out.
constexpr std::string_view kActionList =
    "joystick, key, hold, press, drag, release, tap, keyDown, keyUp, mouseMove, mouseDown, mouseUp, wheel, "
    "touchBegan, touchMoved, touchEnded, touchCancelled, pause, screen";
constexpr std::array<std::string_view, 5> kOtherEntryFields{"at", "frame", "for", "comment", "finger"};

bool IsKnownEntryField(const std::string& name) {
  for (const auto& rule : kActions)
    if (rule.field == name) return true;
  for (auto f : kOtherEntryFields)
    if (f == name) return true;
  return false;
}

// Goes on scanning after a match, so that an entry holding both "key" and "hold" is refused rather
// than settled by table order. The returned reference points into the constexpr table and stays
// valid.
const ActionRule& FindAction(const json& entry) {
  const ActionRule* found = nullptr;
  for (const auto& rule : kActions) {
    if (!entry.contains(rule.field)) continue;
    if (found) Fail({}, fmt::format("has both \"{}\" and \"{}\"; an entry does one thing", found->field, rule.field));
    found = &rule;
  }
  if (!found) Fail({}, fmt::format("has no action; expected one of {}", kActionList));
  return *found;
}

void ReadTiming(const json& entry, InputScriptEntry& e) {
  const bool hasAt = entry.contains("at"), hasFrame = entry.contains("frame");
  if (hasAt == hasFrame) Fail({}, "needs exactly one of \"at\" (seconds) or \"frame\"");
  if (hasAt) {
    e.clock = ScriptClock::Seconds;
    e.start = ReadNumber(entry["at"], "at");
    if (e.start < 0.0) Fail("at", "must not be negative");
    return;
  }
  // Frames are kept as doubles: beyond 2^53 they would no longer be whole numbers.
  constexpr long long kLastFrame = 1LL << 53;
  const json& f = entry["frame"];
  // Integers too large for long long come in as unsigned and turn negative in get, so
  // 18446744073709551615 reads as -1 and fails the lower bound.
  if (!f.is_number_integer() || f.get<long long>() < 0 || f.get<long long>() > kLastFrame) {
    Fail("frame", fmt::format("expected a frame number from 0 to {}, got {}", kLastFrame, f.dump()));
  }
  e.clock = ScriptClock::Frames;
  e.start = static_cast<double>(f.get<long long>());
}

void ReadFinger(const json& entry, const ActionRule& rule, InputScriptEntry& e) {
  const bool has = entry.contains("finger");
  if (!rule.needsFinger) {
    if (has) Fail("finger", fmt::format("\"{}\" takes no finger", rule.field));
    return;
  }
  if (!has) Fail({}, fmt::format("\"{}\" needs \"finger\" (the touch id)", rule.field));
  const json& f = entry["finger"];
  if (!f.is_number_integer() || f.get<long long>() < 0)
    Fail("finger", fmt::format("expected a touch id >= 0, got {}", f.dump()));
  e.event.finger = f.get<TouchId>();
}

void ReadDuration(const json& entry, const ActionRule& rule, InputScriptEntry& e) {
  const bool has = entry.contains("for");
  if (!rule.takesDuration) {
    if (has) Fail("for", fmt::format("\"{}\" takes no duration", rule.field));
    return;
  }
  if (!has) Fail({}, fmt::format("\"{}\" needs \"for\" (how long)", rule.field));
  const json& v = entry["for"];
  // e.clock must already be set by ReadTiming. With "at": 1 a "for" of 2.5 is fine; with "frame":
  // 1 it is refused, and so is 2.0, which the library holds as a float.
  if (e.clock == ScriptClock::Frames && !v.is_number_integer()) {
    Fail("for", fmt::format("expected a whole number of frames (the entry is timed by \"frame\"), got {}", v.dump()));
  }
  e.duration = ReadNumber(v, "for");
  if (e.duration <= 0.0) Fail("for", "must be greater than zero");
}

// A negative index stands for the header. Where(3, "key") gives entry 3: "key", and Where(-1, {})
// gives just header.
std::string Where(int index, std::string_view field) {
  std::string where = index < 0 ? std::string("header") : fmt::format("entry {}", index);
  if (!field.empty()) where += fmt::format(": \"{}\"", field);
  return where;
}

void ReadDeltas(const json& v, InputScript& out) {
  if (!v.is_array()) Fail("frameDeltas", "expected a list of frame deltas in seconds");
  out.frameDeltas.reserve(v.size());
  for (const json& d : v) {
    const double seconds = ReadNumber(d, "frameDeltas");
    if (seconds <= 0.0 || seconds > 1.0)
      Fail("frameDeltas", fmt::format("expected deltas above 0 and at most 1 second, got {}", d.dump()));
    out.frameDeltas.push_back(static_cast<float>(seconds));
  }
}

// Pauses and screen sizes are the application's and the input system's business; the player
// passes over them.
void SplitRecorded(InputScript& out) {
  // Only these entries are timed by frame; any other entry's start may be seconds of any size.
  for (const InputScriptEntry& e : out.entries) {
    if (e.action == ScriptAction::Pause) out.pauses.push_back({static_cast<long>(e.start), e.paused});
    if (e.action == ScriptAction::Screen)
      out.screens.push_back({static_cast<long>(e.start), static_cast<int>(e.vector.x), static_cast<int>(e.vector.y)});
  }
  // Stable sorting keeps file order within a frame, so a pause and a resume both timed at frame 5
  // stay in the order they were written.
  auto byFrame = [](const auto& a, const auto& b) { return a.frame < b.frame; };
  std::stable_sort(out.pauses.begin(), out.pauses.end(), byFrame);
  std::stable_sort(out.screens.begin(), out.screens.end(), byFrame);
}

// A key given twice is a fault of its entry (or of the header), told as the entry's other faults
// are; any other fault of the text is told by its place in the text.
std::string DescribeTextFault(const JsonParseError& bad) {
  if (bad.duplicateKey.empty()) return "not valid JSON: " + DescribeJsonError(bad);
  std::span<const JsonPathStep> steps = bad.steps;
  // The path to an entry is "entries", 3 in an object script and just 3 in a bare list; dropping
  // the leading name makes both start with the index. A path that then starts with a name, or is
  // empty, belongs to the header.
  if (!steps.empty() && steps.front() == JsonPathStep(std::string("entries"))) steps = steps.subspan(1);
  const std::size_t* entry = steps.empty() ? nullptr : std::get_if<std::size_t>(&steps.front());
  return fmt::format("{}: \"{}\" is given twice", Where(entry ? static_cast<int>(*entry) : -1, {}), bad.duplicateKey);
}

// Pairs a failure with the entry it came from, since the readers that call Fail do not know the
// index.
struct EntryFailure {
  int index;
  ParseFailure failure;
};

}  // namespace

std::optional<InputScript> InputScriptParser::Parse(std::string_view text, std::string& error) const {
  const std::string prefix = fmt::format("input script '{}'", fileName_);
  json root;
  if (const auto bad = ParseJsonText(text, root)) {
    error = fmt::format("{}: {}", prefix, DescribeTextFault(*bad));
    return std::nullopt;
  }
  InputScript script;
  script.fileName = fileName_;
  try {
    ReadHeader(root, script);
  } catch (const ParseFailure& f) {
    error = fmt::format("{}: {}: {}", prefix, Where(-1, f.field), f.what);
    return std::nullopt;
  } catch (const EntryFailure& f) {
    error = fmt::format("{}: {}: {}", prefix, Where(f.index, f.failure.field), f.failure.what);
    return std::nullopt;
  }
  return script;
}

void InputScriptParser::ReadHeader(const json& root, InputScript& out) const {
  // A script may be a bare list; the header fields then keep their defaults.
  if (root.is_array()) return ReadEntries(root, out);
  if (!root.is_object()) Fail({}, "expected a list of entries or an object with \"entries\"");
  // Header fields are checked in full before the entries are read, so a header fault is told first
  // wherever it stands in the text.
  for (const auto& [name, value] : root.items()) {
    if (name == "joystickOrigin") {
      out.joystickOrigin = ReadPair(value, name);
    } else if (name == "joystickRadius") {
      out.joystickRadius = static_cast<float>(ReadNumber(value, name));
      if (out.joystickRadius <= 0.0f) Fail(name, "must be greater than zero");
    } else if (name == "seed") {
      // The library stores non-negative whole numbers as unsigned, so this admits the full 64-bit
      // range; reading through double would round seeds above 2^53.
      if (!value.is_number_unsigned()) Fail(name, fmt::format("expected a whole number >= 0, got {}", value.dump()));
      out.seed = value.get<std::uint64_t>();
    } else if (name == "timeScale") {
      out.timeScale = static_cast<float>(ReadNumber(value, name));
      if (*out.timeScale < 0.0f || *out.timeScale > 100.0f) Fail(name, "expected a number from 0 to 100");
    } else if (name == "frameDeltas") {
      ReadDeltas(value, out);
    } else if (name != "entries" && name != "comment") {
      Fail(name,
           "unknown field; expected joystickOrigin, joystickRadius, seed, timeScale, frameDeltas, entries or comment");
    }
  }
  if (!root.contains("entries")) Fail({}, "missing \"entries\"");
  if (!root["entries"].is_array()) Fail("entries", "expected a list of entries");
  ReadEntries(root["entries"], out);
}

void InputScriptParser::ReadEntries(const json& list, InputScript& out) const {
  out.entries.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The index equals the entry's position in out.entries, as entries are appended in turn; the
    // player uses it as a subscript.
    const int index = static_cast<int>(i);
    try {
      out.entries.push_back(ReadEntry(list[i], index));
    } catch (const ParseFailure& f) {
      throw EntryFailure{index, f};
    }
  }
  SplitRecorded(out);
}

InputScriptEntry InputScriptParser::ReadEntry(const json& entry, int index) const {
  if (!entry.is_object()) Fail({}, fmt::format("expected an object, got {}", entry.dump()));
  for (const auto& [name, value] : entry.items()) {
    // Unknown names are refused before FindAction runs, so a misspelt action such as "keey" is
    // named in the message instead of being told as a missing action.
    if (!IsKnownEntryField(name)) Fail(name, fmt::format("unknown field; actions are {}", kActionList));
  }
  InputScriptEntry e;
  e.index = index;
  const ActionRule& rule = FindAction(entry);
  e.action = rule.action;
  ReadTiming(entry, e);
  if (rule.needsFrame && e.clock != ScriptClock::Frames)
    Fail({}, fmt::format("\"{}\" is timed by \"frame\"", rule.field));
  rule.read(entry[rule.field], e, rule.field);
  ReadFinger(entry, rule, e);
  ReadDuration(entry, rule, e);
  return e;
}

}  // namespace engine
