#pragma once
// Remembers the versions of the content that passed the check a run makes before it starts, so a
// start on content already checked skips it (`--validate` always checks everything). A version is
// a hash of the program itself (its size and modification time: another build may check
// differently), of the scene the run starts in, and of every file under the content folder: its
// path in the folder, its size and its modification time, as the hot reload tells a changed file.
// Each version that passed leaves an empty file named after its hash in a folder beside the
// program, so concurrent runs never write the same file twice; where that folder cannot be
// written nothing is kept, and every start checks.
#include <string>

namespace engine {

class ContentCheckRecord {
 public:
  static constexpr const char* kFolder = "content-checks";

  // recordDir: the folder the records live in; empty for the program's own folder's kFolder.
  ContentCheckRecord(const std::string& contentDir, const std::string& startScene, std::string recordDir = {});

  bool Passed() const;
  void MarkPassed() const;
  // The record's file; empty when no version could be made (no program file to stamp, say).
  const std::string& File() const { return file_; }

 private:
  std::string file_;
};

}  // namespace engine
