#include "runtime/process/build_guard.hpp"

#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {
namespace fs = std::filesystem;

constexpr std::string_view kReplacedPrefix =
    "This quorbelui server is running a build that has since been replaced on disk, so it would answer from old "
    "behaviour. No UI quorbel was produced. Reconnect this session's QuorbelUI MCP server (in Claude Code: /mcp, "
    "reconnect quorbelui) to use the new build. Started with: ";

void writeFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

void setModified(const fs::path& path, long seconds, long nanoseconds) {
  timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(BuildIdentityTest, SummaryNamesInodeSizeAndMillisecondTime) {
  BuildIdentity identity{42, 1234, std::chrono::sys_seconds(std::chrono::seconds(1700000000)) +
                                       std::chrono::milliseconds(250)};
  EXPECT_EQ(identity.summary(), "inode 42, 1234 bytes, modified 2023-11-14T22:13:20.250Z");
}

class BuildGuardTest : public ::testing::Test {
 protected:
  quorbelui::testing::TemporaryFolder folder_{"quorbelui-build"};
  fs::path program_ = folder_ / "quorbelui";
  fs::path link_ = folder_ / "link";

  void SetUp() override {
    writeFile(program_, "build one");
    setModified(program_, 1700000000, 0);
    fs::create_symlink(program_, link_);
  }
  BuildGuard guard() const {
    return BuildGuard([path = link_.string()] { return BuildIdentity::read(path); });
  }
};

TEST_F(BuildGuardTest, TheRecordedTimeIsSummarisedToTheMillisecondItHolds) {
  const std::pair<long, const char*> cases[] = {
      {0, "20.000Z"}, {1000000, "20.001Z"}, {678000000, "20.678Z"}, {999999999, "20.999Z"}, {1999999, "20.001Z"}};
  for (const auto& [nanoseconds, tail] : cases) {
    setModified(program_, 1700000000, nanoseconds);
    std::optional<BuildIdentity> identity = BuildIdentity::read(program_);
    ASSERT_TRUE(identity);
    EXPECT_TRUE(identity->summary().ends_with(std::string("modified 2023-11-14T22:13:") + tail))
        << nanoseconds << ": " << identity->summary();
  }
}

TEST_F(BuildGuardTest, AnUnchangedFileIsCurrent) {
  BuildGuard watched = guard();
  ASSERT_TRUE(watched.started());
  EXPECT_EQ(watched.started()->size, 9);
  EXPECT_EQ(watched.staleMessage(), std::nullopt);
  EXPECT_EQ(watched.staleMessage(), std::nullopt);
}

TEST_F(BuildGuardTest, TouchRenameOverAndDeleteAreEachStale) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> change;
    std::string onDiskNow;  // the tail of the message, empty when it varies
  };
  Case cases[] = {
      {"touched by a millisecond", [](const fs::path& p) { setModified(p, 1700000000, 1000000); }, ""},
      {"renamed over",
       [](const fs::path& p) {
         writeFile(p.string() + ".new", "build one");
         setModified(p.string() + ".new", 1700000000, 0);
         fs::rename(p.string() + ".new", p);
       },
       ""},
      {"deleted", [](const fs::path& p) { fs::remove(p); }, ". On disk now: the file is gone."},
  };
  for (const Case& c : cases) {
    fs::remove(link_);
    SetUp();
    BuildGuard watched = guard();
    c.change(program_);
    std::optional<std::string> message = watched.staleMessage();
    ASSERT_TRUE(message) << c.name;
    EXPECT_EQ(message->substr(0, kReplacedPrefix.size()), kReplacedPrefix) << c.name;
    EXPECT_NE(message->find(watched.started()->summary()), std::string::npos) << c.name;
    if (!c.onDiskNow.empty()) {
      EXPECT_TRUE(message->ends_with(c.onDiskNow)) << *message;
    }
    std::optional<BuildIdentity> now = BuildIdentity::read(program_);
    if (now) {
      EXPECT_TRUE(message->ends_with(". On disk now: " + now->summary() + ".")) << *message;
    }
  }
}

TEST_F(BuildGuardTest, AGuardThatCouldNotReadAtStartStaysSilent) {
  int calls = 0;
  BuildGuard watched([&]() -> std::optional<BuildIdentity> {
    if (calls++ == 0) return std::nullopt;
    return BuildIdentity{1, 2, {}};
  });
  EXPECT_EQ(watched.staleMessage(), std::nullopt);
}

TEST(StandardBuildGuardTest, WatchesThisProgramsResolvedExecutable) {
  EXPECT_EQ(BuildGuard::standardExecutablePath(), fs::canonical("/proc/self/exe").string());
  EXPECT_EQ(BuildGuard::standard().staleMessage(), std::nullopt);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
