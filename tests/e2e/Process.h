#pragma once
// Runs the orvane program as a child process and captures what it prints.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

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

inline void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

}  // namespace e2e
