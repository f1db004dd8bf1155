#include "engine/data/ContentFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using engine::ContentFile;
namespace fs = std::filesystem;

// While it lives, this process can open no file: the soft limit on descriptors is the lowest free one.
class NoFreeDescriptor {
 public:
  NoFreeDescriptor() {
    getrlimit(RLIMIT_NOFILE, &saved_);
    const int lowestFree = dup(0);
    close(lowestFree);
    rlimit limit = saved_;
    limit.rlim_cur = static_cast<rlim_t>(lowestFree);
    setrlimit(RLIMIT_NOFILE, &limit);
  }
  ~NoFreeDescriptor() { setrlimit(RLIMIT_NOFILE, &saved_); }

 private:
  rlimit saved_{};
};

class ContentFileTest : public testing::Test {
 protected:
  void SetUp() override {
    ContentFile::ClearReadFailures();
    fs::create_directories(dir_ / "folder");
    std::ofstream(dir_ / "table.json") << R"({"type": "Table"})";
  }
  void TearDown() override {
    ContentFile::ClearReadFailures();
    fs::remove_all(dir_);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  test_support::TempDir temp_{"orvane_content_file"};
  fs::path dir_ = temp_.Path();
};

TEST_F(ContentFileTest, ReadsAFileWholeOrItsHead) {
  std::string bytes, reason;
  ASSERT_TRUE(ContentFile::Read(Path("table.json"), bytes, reason)) << reason;
  EXPECT_EQ(bytes, R"({"type": "Table"})");
  ASSERT_TRUE(ContentFile::Read(Path("table.json"), bytes, reason, 8));
  EXPECT_EQ(bytes, R"({"type":)");
}

// No file where one should be is the content's fault, for the check to report; a file that is
// there but cannot be read is a read failure, kept and announced, with the system's reason.
TEST_F(ContentFileTest, AFileThatCannotBeReadIsAReadFailureAMissingOneIsNot) {
  std::vector<std::string> announced;
  engine::ScopedConnection listening =
      ContentFile::OnReadFailure().Add([&](const std::string& line) { announced.push_back(line); });
  std::string bytes, reason;
  EXPECT_FALSE(ContentFile::Read(Path("missing.json"), bytes, reason));
  EXPECT_EQ(reason, "No such file or directory");
  EXPECT_FALSE(ContentFile::Read(Path("folder"), bytes, reason));
  EXPECT_EQ(reason, "Is a directory");
  EXPECT_TRUE(ContentFile::ReadFailures().empty());
  {
    NoFreeDescriptor full;
    EXPECT_FALSE(ContentFile::Read(Path("table.json"), bytes, reason));
  }
  EXPECT_EQ(reason, "Too many open files");
  EXPECT_FALSE(ContentFile::Read("/proc/self/mem", bytes, reason));
  EXPECT_EQ(reason, "Input/output error");
  const std::vector<std::string> expected{Path("table.json") + ": Too many open files",
                                          "/proc/self/mem: Input/output error"};
  EXPECT_EQ(ContentFile::ReadFailures(), expected);
  EXPECT_EQ(announced, expected);
}

}  // namespace
