#pragma once
// Checks of content files that other modules read themselves (the UI's sprite list and its
// pictures, ...). ContentLibrary::ValidateAll runs every registered check, so `--validate` finds
// what a run would trip over. A module registers its check once, from its own source:
//   ORVANE_REGISTER_CONTENT_CHECK(CheckSprites);
#include <string>
#include <vector>

namespace engine {

// Appends one line per problem, naming the file and what is wrong.
using ContentCheck = void (*)(const std::string& contentDir, std::vector<std::string>& errors);

class ContentChecks {
 public:
  static bool Add(ContentCheck check);
  static void RunAll(const std::string& contentDir, std::vector<std::string>& errors);
};

#define ORVANE_REGISTER_CONTENT_CHECK(fn) \
  [[maybe_unused]] static const bool orvaneContentCheck_##fn = ::engine::ContentChecks::Add(fn)

}  // namespace engine
