#pragma once
// A folder of its own for one test, made fresh under the system's temporary folder and removed
// with everything in it when the test is done. The name is unique (mkdtemp), so test programs
// running side by side, or one test's repeats, never share or clear each other's files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace test_support {

class TempDir {
 public:
  // `prefix` names the folder after its test, which helps when one is left behind by a crash.
  explicit TempDir(const std::string& prefix = "orvane") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    path_ = pattern;
    // mkdtemp makes it readable by its owner only; tests that run the program as another user
    // (the unprivileged one, for read-only saves) need to look inside, as in any plain folder.
    std::error_code ec;
    namespace fs = std::filesystem;
    fs::permissions(path_,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                        fs::perms::others_exec,
                    ec);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // A path inside the folder; nothing is made there.
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  std::string operator/(const std::string& name) const { return File(name); }

  // Full paths of the files directly inside whose names start with `prefix`, sorted (the copies a
  // store keeps aside, "save.db.broken-...").
  std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with(prefix)) found.push_back(entry.path().string());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace test_support
