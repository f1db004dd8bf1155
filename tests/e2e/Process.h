#pragma once
// Runs the orvane program as a child process and captures what it prints.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

struct Result {
  int status = -1;
  std::string output;  // stdout and stderr together
};

inline std::string Binary() { return std::string(ORVANE_BINARY_DIR) + "/orvane"; }
inline std::string Content() { return std::string(ORVANE_BINARY_DIR) + "/content"; }

// A shell command line, run as it stands (its own redirections included).
inline Result RunCommand(const std::string& command) {
  Result r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buffer{};
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) r.output.append(buffer.data(), n);
  const int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

inline Result Run(const std::string& args) { return RunCommand(Binary() + " " + args + " 2>&1"); }

// A fresh folder under /tmp, removed when the test ends.
struct TempDir {
  std::filesystem::path path;
  explicit TempDir(const std::string& name)
      : path(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  std::string operator/(const std::string& rel) const { return (path / rel).string(); }
};

// Starts the program with `args` (after the program's own path) and kills it (SIGKILL: no flush,
// no clean exit) `afterMs` milliseconds later.
inline void RunAndKill(const std::vector<std::string>& args, int afterMs) {
  std::vector<std::string> all = {Binary()};
  all.insert(all.end(), args.begin(), args.end());
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (const std::string& a : all) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
}

inline void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

}  // namespace e2e
