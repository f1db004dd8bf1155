/*
 * Turns the JSON files of the content folder into objects, templates and assets, and checks them.
 * A scene's objects are built as a tree, with templates copied in; references gather in a
 * LoadContext on the way and are resolved once the tree stands. Templates and assets that load
 * without a fault stay cached in the library, which owns them. Faults go to the caller's error
 * list, and a load has failed when that list has grown. Project settings must be loaded first, as
 * tags and layers are looked up there. Validation drives the same loaders.
 */
#include "engine/data/ContentLibrary.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentCheck.h"
#include "engine/data/JsonFile.h"
#include "engine/data/ProjectSettings.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// The library made last; each library remembers the one before it and puts it back when destroyed.
ContentLibrary* gCurrent = nullptr;
// The keys BuildObject understands. A new key must be added here too, or files that use it fail
// with "unknown field".
const std::set<std::string> kObjectKeys = {"name",     "tag",   "layer",    "active",     "position",
                                           "rotation", "scale", "template", "components", "children"};

// A template may start from a template, which may start from another: at most this many deep.
constexpr std::size_t kMaxTemplateDepth = 16;

// ValidateAll builds every .json file under scenes/ but the build list itself.
bool ReadInScenesPass(const std::string& file) {
  // Must pick the same files as the scenes loop in Validate, or a listed scene is read twice or
  // not at all.
  return file.starts_with("scenes/") && fs::path(file).extension() == ".json" && file != "scenes/build.json";
}

// The part before the first slash picks a root and the rest is searched below it:
// "Train/Locomotive/Door" finds the root "Train", then asks it for "Locomotive/Door". Of several
// roots with one name, the first decides, even if the rest of the path is not found under it.
Object* FindInRoots(const std::vector<Object*>& roots, const std::string& path) {
  const auto slash = path.find('/');
  const std::string first = path.substr(0, slash);
  for (Object* r : roots)
    if (r->Name() == first) return slash == std::string::npos ? r : r->Find(std::string_view(path).substr(slash + 1));
  return nullptr;
}
}  // namespace

ContentLibrary::ContentLibrary(std::string contentDir) : dir_(std::move(contentDir)), previous_(gCurrent) {
  gCurrent = this;
}

ContentLibrary::~ContentLibrary() {
  // A library that is no longer the current one leaves the pointer alone, so the newer one stays
  // current.
  if (gCurrent == this) gCurrent = previous_;
}

ContentLibrary* ContentLibrary::Current() { return gCurrent; }

bool ContentLibrary::SafePath(const std::string& path) const {
  // Content names files inside the content folder only.
  const fs::path p(path);
  if (path.empty() || p.is_absolute()) return false;
  // Compares whole path parts, so "tables/../x.json" is refused while "tables/a..b.json" passes.
  return std::none_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; });
}

bool ContentLibrary::LoadProject(std::vector<std::string>& errors) {
  return ProjectSettings::Current().Load(dir_ + "/project.json", errors);
}

// Bad entries are reported and skipped, so on false `out` may still hold the good ones, and
// Validate goes on with those. When the file cannot be read or has the wrong shape, `out` is left
// as it was.
bool ContentLibrary::LoadBuildList(std::vector<BuildEntry>& out, std::vector<std::string>& errors) {
  json j;
  if (!ReadJsonFile(dir_ + "/scenes/build.json", "scenes/build.json", j, errors)) return false;
  const std::size_t before = errors.size();
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
    errors.push_back("scenes/build.json: expected {\"scenes\": [\"scenes/Name.json\", ...]}");
    return false;
  }
  out.clear();
  const auto& list = j["scenes"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i].is_string() || !SafePath(list[i].get<std::string>())) {
      errors.push_back(
          fmt::format("scenes/build.json: scenes[{}]: expected a scene file inside the content folder", i));
      continue;
    }
    const std::string file = list[i].get<std::string>();
    // The scene's name is its file name without folder and extension: "scenes/Town.json" becomes
    // "Town".
    out.push_back({fs::path(file).stem().string(), file});
  }
  return errors.size() == before;
}

bool ContentLibrary::BuildScene(const BuildEntry& entry, std::vector<std::unique_ptr<Object>>& roots,
                                std::vector<std::string>& errors) {
  // The start check built this scene a moment ago: its objects are used once, not built again.
  if (auto it = checked_.find(entry.file); it != checked_.end()) {
    roots = std::move(it->second);
    // The kept objects have been handed over, so the next build of this scene reads the file
    // again.
    checked_.erase(it);
    return true;
  }
  json j;
  if (!ReadJsonFile(dir_ + "/" + entry.file, entry.file, j, errors)) return false;
  return BuildObjects(j, entry.file, roots, errors);
}

bool ContentLibrary::BuildObjects(const json& sceneJson, const std::string& name,
                                  std::vector<std::unique_ptr<Object>>& roots, std::vector<std::string>& errors) {
  // The list may already hold errors from earlier files, so failure is judged by growth and not by
  // whether it is empty.
  const std::size_t before = errors.size();
  std::vector<PendingRef> refs;
  LoadContext ctx{name, errors, refs, this};
  if (!sceneJson.is_object() || !sceneJson.contains("objects") || !sceneJson["objects"].is_array()) {
    ctx.Error("$", "expected {\"objects\": [...]}");
    return false;
  }
  for (auto& [key, v] : sceneJson.items())
    if (key != "objects") ctx.Error("$." + key, "unknown field");
  const auto& list = sceneJson["objects"];
  // Objects gather here first and reach `roots` only when the whole scene is free of errors;
  // otherwise they are destroyed on return and `roots` stays untouched.
  std::vector<std::unique_ptr<Object>> built;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (auto o = BuildObject(list[i], fmt::format("objects[{}]", i), ctx)) built.push_back(std::move(o));
  std::vector<Object*> raw;
  for (auto& o : built) raw.push_back(o.get());
  // Has to wait until all roots exist, since a reference may name an object further down the file.
  ResolveRefs(raw, ctx);
  if (errors.size() != before) return false;
  for (auto& o : built) roots.push_back(std::move(o));
  return true;
}

// Null comes back only for an entry that is not a JSON object. For other faults the error is
// recorded and the build goes on, so that one pass finds as many as it can; callers must therefore
// look at the error count and not just at the result.
std::unique_ptr<Object> ContentLibrary::BuildObject(const json& entry, const std::string& path, LoadContext& ctx) {
  if (!entry.is_object()) {
    ctx.Error(path, "expected an object");
    return nullptr;
  }
  for (auto& [key, v] : entry.items())
    if (!kObjectKeys.count(key)) ctx.Error(path + "." + key, "unknown field");

  std::unique_ptr<Object> object;
  if (auto t = entry.find("template"); t != entry.end()) {
    if (!t->is_string()) {
      ctx.Error(path + ".template", "expected a template path");
    } else if (Object* source = GetTemplate(t->get<std::string>(), ctx.errors, ctx.file + ": " + path + ".template")) {
      // The cached template is the source for later copies too, so the entry's changes go to a
      // clone.
      object = World::CloneTree(*source);
    }
  }
  // Also reached when the template failed to load: a plain object stands in, so the rest of the
  // entry is still checked.
  if (!object) object = std::make_unique<Object>("Object");

  // A key that is absent changes nothing, so a template copy keeps the value it came with.
  auto text = [&](const char* key, auto apply) {
    if (auto it = entry.find(key); it != entry.end()) {
      if (it->is_string())
        apply(it->get<std::string>());
      else
        ctx.Error(path + "." + key, "expected a text");
    }
  };
  text("name", [&](const std::string& s) { object->SetName(s); });
  text("tag", [&](const std::string& s) {
    if (!ProjectSettings::Current().HasTag(s)) ctx.Error(path + ".tag", fmt::format("unknown tag '{}'", s));
    object->SetTag(s);
  });
  text("layer", [&](const std::string& s) {
    const int layer = ProjectSettings::Current().LayerIndex(s);
    if (layer < 0)
      ctx.Error(path + ".layer", fmt::format("unknown layer '{}'", s));
    else
      object->SetLayer(layer);
  });
  if (auto it = entry.find("active"); it != entry.end()) {
    if (it->is_boolean())
      object->SetActive(it->get<bool>());
    else
      ctx.Error(path + ".active", "expected true or false");
  }
  // Reading starts from the present transform, so a template copy that gives only "position" keeps
  // its rotation and scale.
  Transform& tr = object->GetTransform();
  glm::vec3 pos = tr.LocalPosition(), scale = tr.LocalScale();
  glm::quat rot = tr.LocalRotation();
  if (auto it = entry.find("position"); it != entry.end())
    JsonFieldReader::ReadValue(*it, &pos, FieldTypeOf<glm::vec3>::Get(), path + ".position", ctx);
  if (auto it = entry.find("rotation"); it != entry.end())
    JsonFieldReader::ReadValue(*it, &rot, FieldTypeOf<glm::quat>::Get(), path + ".rotation", ctx);
  if (auto it = entry.find("scale"); it != entry.end()) {
    // Lets the zero test below run only on a scale that was read without error, so one bad value
    // does not give two messages.
    const std::size_t before = ctx.errors.size();
    if (it->is_number()) {
      float uniform = 1;
      JsonFieldReader::ReadValue(*it, &uniform, FieldTypeOf<float>::Get(), path + ".scale", ctx);
      // A single number scales all axes: 2 becomes (2, 2, 2).
      scale = glm::vec3(uniform);
    } else {
      JsonFieldReader::ReadValue(*it, &scale, FieldTypeOf<glm::vec3>::Get(), path + ".scale", ctx);
    }
    // A zero axis flattens the object beyond undoing: no inverse, so no picking, physics or lighting.
    if (ctx.errors.size() == before && (scale.x == 0 || scale.y == 0 || scale.z == 0))
      ctx.Error(path + ".scale", "expected a non-zero scale on every axis");
  }
  tr.SetLocal(pos, rot, scale);

  // Children are added after this, so a component's Validate cannot see those from this entry,
  // only the ones a template copy brought along.
  if (auto it = entry.find("components"); it != entry.end()) ReadComponents(*it, *object, path + ".components", ctx);
  if (auto it = entry.find("children"); it != entry.end()) {
    if (!it->is_array())
      ctx.Error(path + ".children", "expected a list of objects");
    else
      for (std::size_t i = 0; i < it->size(); ++i)
        if (auto child = BuildObject((*it)[i], fmt::format("{}.children[{}]", path, i), ctx))
          object->AddChild(std::move(child));
  }
  return object;
}

// A faulty entry is reported and skipped, and the ones after it are still read. Components are
// created or changed in place on the object, even when their fields have errors.
void ContentLibrary::ReadComponents(const json& list, Object& object, const std::string& path, LoadContext& ctx) {
  if (!list.is_array()) {
    ctx.Error(path, "expected a list of components");
    return;
  }
  // Validation waits for the whole list, so a component may check its siblings (an animator's events).
  std::vector<std::pair<Component*, std::string>> read;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& c = list[i];
    const std::string cpath = fmt::format("{}[{}]", path, i);
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      ctx.Error(cpath, "expected {\"type\": \"ComponentName\", ...fields}");
      continue;
    }
    const std::string typeName = c["type"].get<std::string>();
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (!type) {
      ctx.Error(cpath + ".type", fmt::format("unknown component type '{}'", typeName));
      continue;
    }
    // On a template copy, fields override the copy's component of that type; otherwise it is added.
    Component* component = object.GetComponent(*type);
    // The component found is reused only when its type is exactly the one named; a related type
    // does not count, and a new component is added beside it.
    if (!component || component->Type() != type) component = object.AddComponent(*type);
    JsonFieldReader reader(c, cpath, ctx);
    component->Reflect(reader);
    // This method handles "type" and "enabled" itself, so they are named here to keep them from
    // being reported as unknown.
    reader.ReportUnknownKeys({"type", "enabled"});
    read.emplace_back(component, cpath);
    if (auto e = c.find("enabled"); e != c.end()) {
      // Null for a component that is not a Behaviour; "enabled" on such a component is an error,
      // whatever its value.
      auto* b = dynamic_cast<Behaviour*>(component);
      if (!e->is_boolean() || !b)
        ctx.Error(cpath + ".enabled", "expected true or false on a behaviour");
      else
        b->SetEnabled(e->get<bool>());
    }
  }
  for (auto& [component, cpath] : read)
    if (std::string problem = component->Validate(); !problem.empty()) ctx.Error(cpath, problem);
}

// Writes the found targets straight into the fields that were noted while reading, so the objects
// holding those fields must still be alive. A reference that cannot be resolved is reported and
// its field is left as it was.
void ContentLibrary::ResolveRefs(const std::vector<Object*>& roots, LoadContext& ctx) {
  for (const PendingRef& r : ctx.refs) {
    Object* target = FindInRoots(roots, r.target);
    if (!target) {
      ctx.Error(r.jsonPath, fmt::format("no object at path '{}'", r.target));
      continue;
    }
    // The field's kind decides which Ref type the raw pointer is cast to, so it must match how the
    // field was declared.
    if (r.type->kind == FieldKind::ObjectRef) {
      *static_cast<Ref<Object>*>(r.field) = Ref<Object>(target);
      continue;
    }
    const ComponentType* type = ComponentRegistry::Find(r.type->typeName);
    // An unregistered type name and a missing component both end in null here and share one
    // message.
    Component* component = type ? target->GetComponent(*type) : nullptr;
    if (!component) {
      ctx.Error(r.jsonPath, fmt::format("object '{}' has no {} component", r.target, r.type->typeName));
      continue;
    }
    *static_cast<Ref<Component>*>(r.field) = Ref<Component>(component);
  }
  // Resolved entries point into live objects; emptying the list keeps them from being used again
  // later.
  ctx.refs.clear();
}

// The returned object belongs to the library, so callers that want to change it must clone it. A
// failed load is not cached, and the next request reads the file again.
Object* ContentLibrary::GetTemplate(const std::string& path, std::vector<std::string>& errors,
                                    const std::string& where) {
  if (auto it = templates_.find(path); it != templates_.end()) return it->second.get();
  const std::string prefix = where.empty() ? path : where;
  if (!SafePath(path)) {
    errors.push_back(fmt::format("{}: template path '{}' must be inside the content folder", prefix, path));
    return nullptr;
  }
  // A template enters the cache only when it is finished, so a loop shows up here: if A uses B and
  // B uses A, loading_ holds A and B when A is asked for the second time.
  if (std::find(loading_.begin(), loading_.end(), path) != loading_.end()) {
    errors.push_back(fmt::format("{}: template '{}' contains itself", prefix, path));
    return nullptr;
  }
  // With 16 templates being loaded, one more is refused. A template that is already cached returns
  // before this test, whatever it nests.
  if (loading_.size() >= kMaxTemplateDepth) {
    errors.push_back(
        fmt::format("{}: template '{}' nests templates deeper than {} levels", prefix, path, kMaxTemplateDepth));
    return nullptr;
  }
  json j;
  if (!ReadJsonFile(dir_ + "/" + path, path, j, errors)) return nullptr;
  // Each push needs its pop: a return added between the two would leave the path behind, and a
  // later load would be told that the template contains itself.
  loading_.push_back(path);
  const std::size_t before = errors.size();
  std::vector<PendingRef> refs;
  LoadContext ctx{path, errors, refs, this};
  std::unique_ptr<Object> root = BuildObject(j, "$", ctx);
  // References in a template are looked up from its own root, so their paths begin with the root's
  // name, and they cannot reach objects of the scene that uses it.
  if (root) ResolveRefs({root.get()}, ctx);
  loading_.pop_back();
  if (!root || errors.size() != before) return nullptr;
  Object* raw = root.get();
  templates_[path] = std::move(root);
  return raw;
}

// The type test at the end applies to cached assets as well, because one file may be asked for
// under different types. A null expectedType accepts any asset, which is how Validate loads the
// tables. The library keeps ownership of the result.
Asset* ContentLibrary::GetAsset(const std::string& path, const char* expectedType, std::vector<std::string>& errors,
                                const std::string& where) {
  const std::string prefix = where.empty() ? path : where;
  Asset* asset = nullptr;
  if (auto it = assets_.find(path); it != assets_.end()) {
    asset = it->second.get();
  } else {
    if (!SafePath(path)) {
      errors.push_back(fmt::format("{}: asset path '{}' must be inside the content folder", prefix, path));
      return nullptr;
    }
    json j;
    if (!ReadJsonFile(dir_ + "/" + path, path, j, errors)) return nullptr;
    const AssetType* type = j.is_object() && j.contains("type") && j["type"].is_string()
                                ? AssetRegistry::Find(j["type"].get<std::string>())
                                : nullptr;
    if (!type) {
      errors.push_back(fmt::format("{}: $.type: expected a known asset type, got {}", path,
                                   j.is_object() && j.contains("type") ? j["type"].dump() : "nothing"));
      return nullptr;
    }
    // Assets are shared and have no object tree to search, so references are collected only to be
    // refused.
    std::vector<PendingRef> refs;
    LoadContext ctx{path, errors, refs, this};
    const std::size_t before = errors.size();
    auto created = type->create();
    JsonFieldReader reader(j, "$", ctx);
    created->Reflect(reader);
    reader.ReportUnknownKeys({"type"});
    if (!refs.empty()) ctx.Error("$", "assets cannot reference scene objects");
    if (std::string problem = created->Validate(); !problem.empty()) ctx.Error("$", problem);
    // Reached after fields, unknown keys and Validate have all had their say, so one attempt
    // reports the faults of each.
    if (errors.size() != before) return nullptr;
    created->path_ = path;
    asset = created.get();
    // Moving the unique_ptr leaves the asset itself where it is, so the raw pointer taken above
    // stays good.
    assets_[path] = std::move(created);
  }
  const AssetType* actual = AssetRegistry::Find(asset->TypeName());
  if (expectedType && actual && !AssetRegistry::IsA(*actual, expectedType)) {
    errors.push_back(fmt::format("{}: '{}' is a {}, expected a {}", prefix, path, asset->TypeName(), expectedType));
    return nullptr;
  }
  return asset;
}

std::vector<std::string> ContentLibrary::ListFiles(const std::string& folder) const {
  std::vector<std::string> errors;
  return ListFiles(folder, errors);
}

// The content may change while it is read (a reload while an editor saves, a tool making and
// removing files): only calls that report errors instead of throwing. A file that is gone by the
// time it is looked at is left out; a folder that cannot be read to its end is an error, as the
// listing would miss files.
std::vector<std::string> ContentLibrary::ListFiles(const std::string& folder, std::vector<std::string>& errors) const {
  std::vector<std::string> files;
  const fs::path base = fs::path(dir_) / folder;
  std::error_code ec;
  // A folder that does not exist gives an empty list and no error, so content without templates or
  // tables is accepted.
  if (!fs::is_directory(base, ec)) return files;
  fs::recursive_directory_iterator it(base, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code gone;
    // Asked through its own error code, so a file that vanished is skipped and does not end the
    // loop, as setting `ec` would.
    if (!it->is_regular_file(gone) || it->path().extension() != ".json") continue;
    const fs::path file = fs::relative(it->path(), dir_, gone);
    // Forward slashes on every platform, to match the paths written in content files: with the
    // folder "content", "content/scenes/a/B.json" is listed as "scenes/a/B.json".
    if (!gone) files.push_back(file.generic_string());
  }
  if (ec) errors.push_back(fmt::format("{}: the folder cannot be read: {}", folder, ec.message()));
  // Directory order is unspecified; sorting makes loads and error lines come in the same order
  // each time.
  std::sort(files.begin(), files.end());
  return files;
}

namespace {
// Built on first use, so AddCheck may be called from a static initialiser in any source file.
std::vector<ContentLibrary::Check>& Checks() {
  static std::vector<ContentLibrary::Check> checks;
  return checks;
}
}  // namespace

void ContentLibrary::AddCheck(Check check) { Checks().push_back(check); }

bool ContentLibrary::ValidateAll(std::vector<std::string>& errors) { return Validate(nullptr, errors); }

bool ContentLibrary::ValidateForStart(const std::string& scene, std::vector<std::string>& errors) {
  return Validate(&scene, errors);
}

// A null startScene checks all scenes, an empty one stands for the first two of the build list,
// and a name picks that scene. Templates, tables and registered checks run in all three cases.
bool ContentLibrary::Validate(const std::string* startScene, std::vector<std::string>& errors) {
  const std::size_t before = errors.size();
  // The result is not needed, as errors are counted at the end; going on after a failure lets the
  // other files report theirs.
  LoadProject(errors);
  std::vector<BuildEntry> build;
  LoadBuildList(build, errors);
  // The default start also checks the scene after the first: a first scene such as a splash
  // hands over to it, and a fault there is better reported before the save is touched.
  std::vector<std::string> only;
  if (startScene && !startScene->empty()) only = {*startScene};
  // A build list with one scene gives one name, and an empty list gives none, so the loop below
  // then builds no scene.
  if (startScene && startScene->empty())
    for (std::size_t i = 0; i < build.size() && i < 2; ++i) only.push_back(build[i].name);
  for (const std::string& f : ListFiles("scenes", errors)) {
    if (f == "scenes/build.json") continue;
    const std::string name = fs::path(f).stem().string();
    // Compared by file name alone, so scenes of the same name in different subfolders are all
    // built.
    if (startScene && std::find(only.begin(), only.end(), name) == only.end()) continue;
    std::vector<std::unique_ptr<Object>> roots;
    // Only a start check keeps the objects; in a full check they are destroyed before the next
    // scene is built.
    if (BuildScene({name, f}, roots, errors) && startScene) checked_[f] = std::move(roots);
  }
  // Templates that scenes have already loaded come from the cache here, so this pass adds those no
  // scene used.
  for (const std::string& f : ListFiles("templates", errors)) GetTemplate(f, errors);
  for (const std::string& f : ListFiles("tables", errors)) GetAsset(f, nullptr, errors);
  // A build entry outside scenes/ was not read above; any file listed must hold a scene.
  for (auto& e : build) {
    if (std::error_code ec; !fs::exists(fs::path(dir_) / e.file, ec))
      errors.push_back(fmt::format("scenes/build.json: no file '{}'", e.file));
    else if (!ReadInScenesPass(e.file)) {
      // Built in a start check too, whichever scene was asked for, and dropped afterwards.
      std::vector<std::unique_ptr<Object>> roots;
      BuildScene(e, roots, errors);
    }
  }
  ContentChecks::RunAll(dir_, errors);
  // Runs after the loading passes, so a check that asks this library for a template or table finds
  // the good ones cached.
  for (Check check : Checks()) check(*this, errors);
  // Cannot hide a failure: the first of each new line stays, so the count below still differs.
  DropRepeatedLines(errors, before);
  return errors.size() == before;
}

// A file that failed to load is asked for again by every file that names it (a zone by the zone
// before it, a scene's list of zones) and fails with the same lines each time: one fault, one line.
void ContentLibrary::DropRepeatedLines(std::vector<std::string>& lines, std::size_t from) {
  // The views point into `lines`, so lines are copied to `unique` and not moved; moving would
  // change the text under the set.
  std::set<std::string_view> seen;
  std::vector<std::string> unique;
  for (std::size_t i = from; i < lines.size(); ++i)
    if (seen.insert(lines[i]).second) unique.push_back(lines[i]);
  // Lines before `from` are neither changed nor compared: from index 1, {a, b, a, b} becomes {a,
  // b, a}.
  lines.resize(from);
  std::move(unique.begin(), unique.end(), std::back_inserter(lines));
}

}  // namespace engine
