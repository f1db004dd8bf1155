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
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"

namespace e2e {

struct Result {
  int status = -1;     // exit status; -1 when a signal ended the program
  int signal = 0;      // the signal that ended it, 0 when it exited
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
// Runs the program with these arguments (no shell in between, so a signal that ends it is seen as such).
// `onOutput`, when given, sees the child and all its output so far each time more arrives.
inline Result RunArgs(const std::vector<std::string>& args,
                      const std::function<void(pid_t, const std::string&)>& onOutput = {}) {
  Result r;
  int out[2];
  if (pipe(out) != 0) return r;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    close(out[0]);
    close(out[1]);
    std::vector<char*> argv;
    const std::string binary = Binary();
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  std::array<char, 4096> buffer{};
  for (ssize_t n; (n = read(out[0], buffer.data(), buffer.size())) > 0;) {
    r.output.append(buffer.data(), n);
    if (onOutput) onOutput(pid, r.output);
  }
  close(out[0]);
  int raw = 0;
  waitpid(pid, &raw, 0);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
  return r;
}

using test_support::TempDir;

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
