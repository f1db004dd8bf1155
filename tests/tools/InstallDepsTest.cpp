// tools/install-deps.sh while another install holds the package manager's locks. apt-get is run for
// real, pointed by APT_CONFIG at a package state of its own in a temporary folder (no sources, an
// empty package list), so nothing of the machine's is read for installing or changed; the test holds
// that state's locks itself, as an apt-get of another ./run or ./test would.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// A write lock on the file as apt takes it (fcntl), released when this goes.
class AptLock {
 public:
  explicit AptLock(const fs::path& file) : fd_(open(file.c_str(), O_RDWR | O_CREAT, 0640)) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    held_ = fd_ >= 0 && fcntl(fd_, F_SETLK, &lock) == 0;
  }
  ~AptLock() {
    if (fd_ >= 0) close(fd_);
  }
  AptLock(const AptLock&) = delete;
  AptLock& operator=(const AptLock&) = delete;
  bool Held() const { return held_; }

 private:
  int fd_;
  bool held_ = false;
};

std::string Shell(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  pclose(pipe);
  return output;
}

class InstallDepsTest : public testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "apt-get would ask for sudo";
    if (Shell("command -v apt-get").empty()) GTEST_SKIP() << "no apt-get here";
    fs::remove_all(dir_);
    for (const char* sub : {"lists/partial", "dpkg", "cache/archives/partial", "state"})
      fs::create_directories(dir_ / sub);
    std::ofstream(dir_ / "dpkg/status");
    std::ofstream(dir_ / "apt.conf") << "Dir::State \"" << (dir_ / "state").string() << "\";\n"
                                     << "Dir::State::Lists \"" << (dir_ / "lists").string() << "\";\n"
                                     << "Dir::State::status \"" << (dir_ / "dpkg/status").string() << "\";\n"
                                     << "Dir::Cache \"" << (dir_ / "cache").string() << "\";\n"
                                     << "Dir::Etc::sourcelist \"/dev/null\";\n"
                                     << "Dir::Etc::sourceparts \"" << (dir_ / "no-sources").string() << "\";\n";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // orvane_install_missing for one package this state has never heard of, so it must update the
  // lists and then try to install (and fail to find it).
  std::string InstallMissing() {
    return Shell("APT_CONFIG=" + (dir_ / "apt.conf").string() + " ORVANE_LOCK_WAIT=60 bash -c 'source " +
                 ORVANE_SOURCE_DIR + "/tools/install-deps.sh; ORVANE_PACKAGES=(); " +
                 "orvane_install_missing orvane-no-such-package' 2>&1");
  }

  fs::path dir_ = fs::temp_directory_path() / ("orvane_install_deps_" + std::to_string(getpid()));
};

// A ./run started while ./test installs used to fail at once on the lock: it waits, says so, and
// goes on when the lock is free.
TEST_F(InstallDepsTest, WaitsForTheLocksAnotherInstallHoldsAndSaysSo) {
  auto lists = std::make_unique<AptLock>(dir_ / "lists/lock");
  auto frontend = std::make_unique<AptLock>(dir_ / "dpkg/lock-frontend");
  ASSERT_TRUE(lists->Held() && frontend->Held());
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::seconds(3));
    lists.reset();
    frontend.reset();
  });
  const auto start = std::chrono::steady_clock::now();
  const std::string output = InstallMissing();
  release.join();
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << output;
  EXPECT_NE(output.find("Waiting for the package manager's lock, up to 60 s"), std::string::npos) << output;
  EXPECT_EQ(output.find("Could not get lock"), std::string::npos) << output;
  EXPECT_NE(output.find("Unable to locate package orvane-no-such-package"), std::string::npos)
      << "got past the lists' update to the install\n"
      << output;
}

}  // namespace
