/*
 * Collects check functions in a function-local list, which is built on first use and so is ready
 * for registrations from static initialisers.
 */
#include "engine/data/ContentCheck.h"

namespace engine {
namespace {

std::vector<ContentCheck>& Checks() {
  static std::vector<ContentCheck> checks;
  return checks;
}

}  // namespace

bool ContentChecks::Add(ContentCheck check) {
  Checks().push_back(check);
  return true;
}

void ContentChecks::RunAll(const std::string& contentDir, std::vector<std::string>& errors) {
  for (ContentCheck check : Checks()) check(contentDir, errors);
}

}  // namespace engine
