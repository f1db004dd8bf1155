// Bakes the UI's font and sprite atlases of a content folder into its ui/atlases.bake, which a
// start reads instead of baking them itself (engine/ui/UiBake.h). The build runs it on the content
// it copies next to the program. Usage: tool_bake_ui CONTENT_DIR
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/ui/UiBake.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tool_bake_ui CONTENT_DIR\n");
    return 2;
  }
  const std::string content = argv[1];
  const engine::UiResourcePaths paths = engine::UiResourcePaths::InContent(content);
  const std::string file = (std::filesystem::path(content) / engine::UiBake::kFile).string();
  std::string error;
  if (!engine::UiBake::Write(paths, file, error)) {
    std::fprintf(stderr, "tool_bake_ui: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
