#pragma once
// The program: parses the command line, checks the content, opens the save, loads the first
// scene and runs the frame loop, headless or in a window, until a limit, a quit or a signal.
#include <memory>
#include <string>

#include "engine/app/AppOptions.h"

namespace engine {

class World;
class ContentLibrary;

class Application {
 public:
  explicit Application(AppOptions options);
  ~Application();
  // Returns the process exit status: 0 fine, 1 content errors, 2 bad command line or save path.
  int Run();

 private:
  int Validate(ContentLibrary& library);
  int OpenSave();
  int StartScene(ContentLibrary& library);
  int LoadInputScript();
  bool LimitReached() const;
  void RunHeadless();
  void PrintSummary() const;

  AppOptions options_;
  std::unique_ptr<World> world_;
};

// main() of the game: parse, run, return the exit status.
int RunApplication(int argc, char** argv);

// Default folders: the content next to the program, and the save in the user's data folder.
std::string DefaultContentDir();
std::string DefaultSavePath();

}  // namespace engine
