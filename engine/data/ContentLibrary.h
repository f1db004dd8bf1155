#pragma once
// The content folder: project settings, the scene build list, scenes, templates and assets.
//
// Scene file:     {"objects": [ <object>, ... ]}
// Template file:  <object>                      (one root)
// Asset file:     {"type": "TableType", ...fields}
// <object>:       {"name", "tag", "layer", "active", "position", "rotation" (Euler degrees),
//                  "scale" (number or [x, y, z]), "template" (start from a copy of a template),
//                  "components": [{"type": "Name", "enabled": true, ...fields}], "children": [...]}
// References inside a file name objects by path from the file's top ("Train/Locomotive/Door").
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Asset.h"
#include "engine/data/JsonFieldReader.h"

namespace engine {

class ContentLibrary {
 public:
  explicit ContentLibrary(std::string contentDir);
  ~ContentLibrary();

  const std::string& Dir() const { return dir_; }
  // The library that loads during this run (the app's); null when none was made.
  static ContentLibrary* Current();

  bool LoadProject(std::vector<std::string>& errors);
  bool LoadBuildList(std::vector<BuildEntry>& out, std::vector<std::string>& errors);
  // A SceneBuilder for the scene manager.
  bool BuildScene(const BuildEntry& entry, std::vector<std::unique_ptr<Object>>& roots,
                  std::vector<std::string>& errors);
  // Builds the objects of a JSON text given in code (tests and tools).
  bool BuildObjects(const nlohmann::json& sceneJson, const std::string& name,
                    std::vector<std::unique_ptr<Object>>& roots, std::vector<std::string>& errors);

  // Loaded once and cached; `where` prefixes the error of a failed load.
  Object* GetTemplate(const std::string& path, std::vector<std::string>& errors, const std::string& where = {});
  Asset* GetAsset(const std::string& path, const char* expectedType, std::vector<std::string>& errors,
                  const std::string& where = {});
  template <class T>
  T* GetAsset(const std::string& path) {
    std::vector<std::string> errors;
    return static_cast<T*>(GetAsset(path, T::kTypeName, errors));
  }
  Object* GetTemplate(const std::string& path) {
    std::vector<std::string> errors;
    return GetTemplate(path, errors);
  }

  // Loads every content file and reports every error found, then runs the registered checks.
  bool ValidateAll(std::vector<std::string>& errors);
  // The same, but of the scenes only the one a run starts in (its build-list name; empty for the
  // first of the list, and then the second too, which a splash hands over to): the check before
  // every start, which should not pay for every scene. The objects it built serve the scene's
  // first BuildScene.
  bool ValidateForStart(const std::string& scene, std::vector<std::string>& errors);
  // Keeps the first of each line from index `from` on, in order.
  static void DropRepeatedLines(std::vector<std::string>& lines, std::size_t from = 0);
  // The .json files under a folder of the content (recursively), as sorted content paths.
  std::vector<std::string> ListFiles(const std::string& folder) const;
  // The same; a folder that cannot be read to its end (changed while it was read) adds an error.
  std::vector<std::string> ListFiles(const std::string& folder, std::vector<std::string>& errors) const;

  // A rule over the whole content that no single file can check (names that must be unique
  // across files, say). Checks are added by the program's own modules, usually from a static
  // initialiser, and run by ValidateAll in the order added; each appends its errors.
  using Check = void (*)(ContentLibrary& library, std::vector<std::string>& errors);
  static void AddCheck(Check check);

 private:
  bool Validate(const std::string* startScene, std::vector<std::string>& errors);
  bool SafePath(const std::string& path) const;
  std::unique_ptr<Object> BuildObject(const nlohmann::json& entry, const std::string& jsonPath, LoadContext& ctx);
  void ReadComponents(const nlohmann::json& list, Object& object, const std::string& jsonPath, LoadContext& ctx);
  void ResolveRefs(const std::vector<Object*>& roots, LoadContext& ctx);

  std::string dir_;
  std::map<std::string, std::unique_ptr<Object>> templates_;
  std::map<std::string, std::unique_ptr<Asset>> assets_;
  std::map<std::string, std::vector<std::unique_ptr<Object>>> checked_;  // scene file -> built by the start check
  std::vector<std::string> loading_;  // templates being loaded, to catch a template that contains itself
  ContentLibrary* previous_ = nullptr;
};

}  // namespace engine
