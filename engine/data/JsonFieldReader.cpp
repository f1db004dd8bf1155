/*
 * Turns JSON values into typed fields through the reflection interface. A type's reflect function
 * calls Field for its members; Field finds the key and hands it to ReadValue, which switches on
 * the field's kind and calls itself for lists, maps and structs. Problems go to the shared
 * LoadContext and reading carries on, so one load can report several. References to objects are
 * queued in the context, while templates and assets are asked of the content library at once.
 */
#include "engine/data/JsonFieldReader.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/core/Object.h"
#include "engine/data/ContentLibrary.h"
#include "engine/data/ProjectSettings.h"

namespace engine {
namespace {

using nlohmann::json;

const char* Describe(const json& v) {
  switch (v.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "a boolean";
    case json::value_t::string:
      return "a text";
    case json::value_t::array:
      return "a list";
    case json::value_t::object:
      return "an object";
    default:
      return "a number";
  }
}

// What a value is, with the number itself when it is one (so an out-of-range number shows).
std::string Shown(const json& v) { return v.is_number() ? v.dump() : Describe(v); }

// A float field holds at most about 3.4e38; a larger number would silently become infinity.
bool FitsFloat(const json& v) {
  // The comparison is made as a double, before any narrowing: 1e39 is still finite here and is
  // refused, where a cast to float would lose it.
  return v.is_number() && std::abs(v.get<double>()) <= std::numeric_limits<float>::max();
}

// nlohmann keeps unsigned and signed integers apart, so each is compared in its own 64-bit type.
// 3000000000 is refused instead of wrapping to a negative int, and 2.0 is refused because it was
// written as a floating-point number.
bool FitsInt(const json& v) {
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::numeric_limits<int>::max();
  if (!v.is_number_integer()) return false;
  const std::int64_t i = v.get<std::int64_t>();
  return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}

constexpr const char* kFloatRange = "a number from -3.4e38 to 3.4e38";
constexpr const char* kIntRange = "a whole number from -2147483648 to 2147483647";

// Reads exactly n numbers into out, which must have room for them. It reports its own error, with
// the index of the bad element (such as "position[1]"), so callers must not report a second one.
bool ReadFloats(const json& v, float* out, std::size_t n, const std::string& path, LoadContext& ctx) {
  if (!v.is_array() || v.size() != n) {
    ctx.Error(path, fmt::format("expected a list of {} numbers, got {}", n, Describe(v)));
    return false;
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (!FitsFloat(v[i])) {
      ctx.Error(fmt::format("{}[{}]", path, i), fmt::format("expected {}, got {}", kFloatRange, Shown(v[i])));
      return false;
    }
    out[i] = v[i].get<float>();
  }
  return true;
}

// Accepts "#RRGGBB" or "#RRGGBBAA"; the loop makes three rounds for 7 characters and four for 9.
// Alpha stays 255 when not given. "#FF8000" gives 255, 128, 0, 255, so about 1.0, 0.502, 0.0, 1.0.
// The colour is written only once each pair has parsed.
bool ParseHexColor(const std::string& s, Color& c) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  unsigned channels[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    const std::string byte = s.substr(1 + i * 2, 2);
    char* end = nullptr;
    channels[i] = static_cast<unsigned>(std::strtoul(byte.c_str(), &end, 16));
    // A pair such as "1G" stops the conversion after one character, so end falls short of the
    // pair's end.
    if (end != byte.c_str() + 2) return false;
  }
  c = {channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
  return true;
}

// List colours are read into a local array first, so a bad element leaves c unchanged. The last
// branch reports only a wrong shape, since ReadFloats has already reported a bad element. Three
// numbers give an alpha of 1.
void ReadColor(const json& v, Color& c, const std::string& path, LoadContext& ctx) {
  if (v.is_string()) {
    if (!ParseHexColor(v.get<std::string>(), c)) ctx.Error(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return;
  }
  float f[4] = {1, 1, 1, 1};
  if (v.is_array() && v.size() == 3 && ReadFloats(v, f, 3, path, ctx))
    c = {f[0], f[1], f[2], 1.0f};
  else if (v.is_array() && v.size() == 4 && ReadFloats(v, f, 4, path, ctx))
    c = {f[0], f[1], f[2], f[3]};
  else if (!v.is_array() || (v.size() != 3 && v.size() != 4))
    ctx.Error(path, fmt::format("expected a colour (\"#RRGGBB\" or a list of 3 or 4 numbers), got {}", Describe(v)));
}

// Matches the name exactly, case included. The field's address is untyped here, so the write goes
// through the type's own enumSet; an unknown name leaves the field alone and lists the accepted
// ones.
void ReadEnum(const json& v, void* value, const FieldType& t, const std::string& path, LoadContext& ctx) {
  if (!v.is_string()) {
    ctx.Error(path, fmt::format("expected a name, got {}", Describe(v)));
    return;
  }
  const std::string name = v.get<std::string>();
  for (int i = 0; i < t.enumCount; ++i)
    if (name == t.enumEntries[i].name) {
      t.enumSet(value, t.enumEntries[i].value);
      return;
    }
  std::string names;
  for (int i = 0; i < t.enumCount; ++i) names += (i ? ", " : "") + std::string(t.enumEntries[i].name);
  ctx.Error(path, fmt::format("unknown value '{}' (expected one of: {})", name, names));
}

// A whole number is taken as the raw bits; a list sets one bit per named layer. Names at indices 0
// and 3 give 1 | 8 = 9. Names are looked up in the current ProjectSettings, so those must be
// loaded before content that uses them.
void ReadLayerMask(const json& v, LayerMask& mask, const std::string& path, LoadContext& ctx) {
  if (v.is_number_integer()) {
    // The parser stores non-negative integers as unsigned, so a negative number fails the first
    // test and gets the range message.
    if (v.is_number_unsigned() && v.get<std::uint64_t>() <= std::numeric_limits<std::uint32_t>::max())
      mask.value = v.get<std::uint32_t>();
    else
      ctx.Error(path, fmt::format("expected a list of layer names or a mask from 0 to 4294967295, got {}", v.dump()));
    return;
  }
  if (!v.is_array()) {
    ctx.Error(path, fmt::format("expected a list of layer names, got {}", Describe(v)));
    return;
  }
  // A list replaces the default mask instead of adding to it, so an empty list means no layers. An
  // unknown name is reported and skipped, and the remaining names still count.
  mask.value = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const int layer = v[i].is_string() ? ProjectSettings::Current().LayerIndex(v[i].get<std::string>()) : -1;
    if (layer < 0)
      ctx.Error(fmt::format("{}[{}]", path, i), fmt::format("unknown layer {}", v[i].dump()));
    else
      mask.value |= 1u << layer;
  }
}

}  // namespace

// Can be const because errors is a reference to a list held elsewhere.
void LoadContext::Error(const std::string& jsonPath, const std::string& what) const {
  errors.push_back(fmt::format("{}: {}: {}", file, jsonPath, what));
}

// Keeps references to the object and the context, so both must outlive the reader.
JsonFieldReader::JsonFieldReader(const json& object, std::string jsonPath, LoadContext& ctx)
    : object_(object), path_(std::move(jsonPath)), ctx_(ctx) {}

// The name is recorded even when the key is absent or its value is bad, so ReportUnknownKeys
// complains only of keys no field asked for.
void JsonFieldReader::Field(const char* name, void* value, const FieldType& type) {
  seen_.insert(name);
  auto it = object_.find(name);
  if (it == object_.end()) return;  // absent fields keep their defaults
  ReadValue(*it, value, type, path_ + "." + name, ctx_);
}

// Marking the name as seen keeps ReportUnknownKeys from adding a second error for the same key.
void JsonFieldReader::ReadOnlyField(const char* name, void*, const FieldType&, const char* setBy) {
  seen_.insert(name);
  if (object_.contains(name))
    ctx_.Error(path_ + "." + name,
               fmt::format("read-only field: set at run time by {}; a value here is never read", setBy));
}

// Call this after the fields have been visited; any key not yet visited would be reported as
// unknown.
void JsonFieldReader::ReportUnknownKeys(const std::set<std::string>& allowed) {
  for (auto& [key, v] : object_.items())
    if (!seen_.count(key) && !allowed.count(key)) ctx_.Error(path_ + "." + key, "unknown field");
}

// The address must point to storage of the type that t.kind names, because the casts below are
// unchecked. A scalar of the wrong type is reported and the field keeps its value.
void JsonFieldReader::ReadValue(const json& v, void* value, const FieldType& t, const std::string& path,
                                LoadContext& ctx) {
  // Reports a failed check and returns its result, so a case can test and write in one condition.
  auto expect = [&](bool ok, const char* what) {
    if (!ok) ctx.Error(path, fmt::format("expected {}, got {}", what, Shown(v)));
    return ok;
  };
  switch (t.kind) {
    case FieldKind::Bool:
      if (expect(v.is_boolean(), "true or false")) *static_cast<bool*>(value) = v.get<bool>();
      break;
    case FieldKind::Int:
      // The wording depends on the fault: 3000000000 is told the allowed range, while 2.5 or a
      // text is told that a whole number is expected.
      if (expect(FitsInt(v), v.is_number_integer() ? kIntRange : "a whole number"))
        *static_cast<int*>(value) = v.get<int>();
      break;
    case FieldKind::Float:
      if (expect(FitsFloat(v), v.is_number() ? kFloatRange : "a number")) *static_cast<float*>(value) = v.get<float>();
      break;
    case FieldKind::Double:
      if (expect(v.is_number(), "a number")) *static_cast<double*>(value) = v.get<double>();
      break;
    case FieldKind::String:
      if (expect(v.is_string(), "a text")) *static_cast<std::string*>(value) = v.get<std::string>();
      break;
    case FieldKind::Vec2:
      ReadFloats(v, &(*static_cast<glm::vec2*>(value))[0], 2, path, ctx);
      break;
    case FieldKind::Vec3:
      ReadFloats(v, &(*static_cast<glm::vec3*>(value))[0], 3, path, ctx);
      break;
    case FieldKind::Vec4:
      ReadFloats(v, &(*static_cast<glm::vec4*>(value))[0], 4, path, ctx);
      break;
    // Written as three Euler angles in degrees, about x, y and z; glm expects radians. [0, 90, 0]
    // becomes w and y of about 0.707.
    case FieldKind::Quat: {
      float e[3];
      if (ReadFloats(v, e, 3, path, ctx))
        *static_cast<glm::quat*>(value) = glm::quat(glm::radians(glm::vec3(e[0], e[1], e[2])));
      break;
    }
    case FieldKind::Color:
      ReadColor(v, *static_cast<Color*>(value), path, ctx);
      break;
    case FieldKind::LayerMask:
      ReadLayerMask(v, *static_cast<LayerMask*>(value), path, ctx);
      break;
    case FieldKind::Enum:
      ReadEnum(v, value, t, path, ctx);
      break;
    case FieldKind::List:
      if (!expect(v.is_array(), "a list")) break;
      // The list gets its full size before any element is read, because references inside the
      // elements record raw field addresses that a later resize could invalidate.
      t.resize(value, v.size());
      for (std::size_t i = 0; i < v.size(); ++i)
        ReadValue(v[i], t.at(value, i), *t.element, fmt::format("{}[{}]", path, i), ctx);
      break;
    case FieldKind::Map:
      if (!expect(v.is_object(), "an object")) break;
      // Map keys are data, so none is unknown; each becomes an entry and extends the path used in
      // messages.
      for (auto& [key, item] : v.items()) ReadValue(item, t.insert(value, key), *t.element, path + "." + key, ctx);
      break;
    case FieldKind::Struct: {
      if (!expect(v.is_object(), "an object")) break;
      // A nested reader has its own set of seen keys, so equal names at different levels do not
      // hide each other.
      JsonFieldReader reader(v, path, ctx);
      t.reflect(value, reader);
      reader.ReportUnknownKeys();
      break;
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
      // Null leaves the field as it is. A path is queued with the field's address and type, so the
      // object being filled must not move until the queue is resolved.
      if (v.is_null()) break;
      if (expect(v.is_string(), "a path to an object (\"Root/Child\") or null"))
        ctx.refs.push_back({value, &t, v.get<std::string>(), path});
      break;
    case FieldKind::Template: {
      // Null is tested first so that it ends the case without an error.
      if (v.is_null() || !expect(v.is_string(), "a template path or null")) break;
      auto& ref = *static_cast<TemplateRef*>(value);
      ref.path = v.get<std::string>();
      // With no library in the context the path is still kept and the root stays null.
      ref.root = ctx.library ? ctx.library->GetTemplate(ref.path, ctx.errors, ctx.file + ": " + path) : nullptr;
      break;
    }
    case FieldKind::Asset: {
      if (v.is_null() || !expect(v.is_string(), "an asset path or null")) break;
      auto& ref = *static_cast<AssetRef<Asset>*>(value);
      ref.path = v.get<std::string>();
      // The cast above drops the asset's own type, so t.typeName tells the library which one the
      // field wants.
      ref.asset =
          ctx.library ? ctx.library->GetAsset(ref.path, t.typeName, ctx.errors, ctx.file + ": " + path) : nullptr;
      break;
    }
  }
}

}  // namespace engine
