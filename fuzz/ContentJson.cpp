// A content file's JSON, through the content loader: the first byte says whether it is read as a
// scene, a template or a table, the rest is the file. The content folder beside it is the
// project's own, so a file may name the real templates and tables; the loader's cache is fresh
// for every input.
#include <filesystem>
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"

namespace fs = std::filesystem;

namespace {

fs::path MakeContentDir() {
  const fs::path dir = fuzz::WorkDir() / "content";
  fs::create_directories(dir / "fuzz");
  for (const char* folder : {"templates", "tables", "terrains", "ui", "scripts", "scenes"})
    if (!fs::exists(dir / folder))
      fs::create_directory_symlink(fs::path(ORVANE_SOURCE_DIR) / "content" / folder, dir / folder);
  return dir;
}

bool Check(bool ok, const std::vector<std::string>& errors) {
  if (!ok && errors.empty()) __builtin_trap();  // a refusal always says why
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path content = MakeContentDir();
  static engine::EngineWorld world;
  if (size < 1) return 0;
  const int kind = data[0] % 3;
  const char* file = kind == 0 ? "fuzz/Scene.json" : kind == 1 ? "fuzz/Template.json" : "fuzz/Table.json";
  fuzz::WriteFile(content / file, fuzz::Text(data + 1, size - 1));

  engine::ContentLibrary library(content.string());
  std::vector<std::string> errors;
  if (kind == 0) {
    std::vector<std::unique_ptr<engine::Object>> roots;
    Check(library.BuildScene({"Fuzz", file}, roots, errors), errors);
  } else if (kind == 1) {
    if (const engine::Object* root = library.GetTemplate(file, errors))
      (void)engine::World::CloneTree(*root);
    else
      Check(false, errors);
  } else {
    Check(library.GetAsset(file, nullptr, errors) != nullptr, errors);
  }
  return 0;
}
