// Staging a session for the build that replaces this process, and taking it
// up again at start.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "server/mcp/mcp_resume.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Points the temporary folder at a fresh folder for the test's duration.
class MCPResumeTest : public ::testing::Test {
 protected:
  quorbelui::testing::TemporaryFolder tmp{"quorbelui-mcp-resume-test"};
  std::string saved = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
  void SetUp() override { ::setenv("TMPDIR", tmp.path().c_str(), 1); }
  void TearDown() override {
    if (saved.empty())
      ::unsetenv("TMPDIR");
    else
      ::setenv("TMPDIR", saved.c_str(), 1);
    ::unsetenv("QUORBELUI_MCP_RESUME");
  }
  fs::path folder() const { return tmp.path() / ("quorbelui-mcp-resume-" + std::to_string(::getuid())); }
  std::map<std::string, std::string> pointingAt(const std::string& path) {
    ::setenv("QUORBELUI_MCP_RESUME", path.c_str(), 1);
    return {{"QUORBELUI_MCP_RESUME", path}};
  }
};

const MCPResumeState kState{{"2024-11-05", "client", std::nullopt, true, 2}, "{\"id\":1}\r", std::string("\0\n", 2)};

TEST_F(MCPResumeTest, StageAndTakeRoundTrip) {
  std::string first = MCPResume::stage(kState);
  std::string second = MCPResume::stage(MCPResumeState{});
  EXPECT_NE(first, second);
  struct stat status;
  ASSERT_EQ(::stat(folder().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(first.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  EXPECT_EQ(MCPResume::take(pointingAt(first)), kState);
  EXPECT_FALSE(fs::exists(first));
  EXPECT_EQ(std::getenv("QUORBELUI_MCP_RESUME"), nullptr);
  EXPECT_EQ(MCPResume::take(pointingAt(second)), MCPResumeState{});
  EXPECT_EQ(MCPResume::take({}), std::nullopt);
}

TEST_F(MCPResumeTest, APrivateFolderIsNeverRepaired) {
  fs::create_directory(folder());
  ::chmod(folder().c_str(), 0755);
  try {
    MCPResume::stage(kState);
    FAIL() << "staged into an open folder";
  } catch (const MCPResume::Failure& failure) {
    EXPECT_EQ(failure.errorCase(), MCPResume::Failure::Case::directory);
    EXPECT_EQ(std::string(failure.what()), folder().string() + " is not a private directory owned by this user");
  }
  EXPECT_TRUE(fs::is_empty(folder()));
  fs::remove(folder());
  fs::create_directory(tmp.path() / "real");
  ::chmod((tmp.path() / "real").c_str(), 0700);
  fs::create_directory_symlink(tmp.path() / "real", folder());
  EXPECT_THROW(MCPResume::stage(kState), MCPResume::Failure);
}

TEST_F(MCPResumeTest, AnUnreadableStateStartsFresh) {
  ::testing::internal::CaptureStderr();
  std::string widened = MCPResume::stage(kState);
  ::chmod(widened.c_str(), 0644);
  EXPECT_EQ(MCPResume::take(pointingAt(widened)), std::nullopt);
  EXPECT_FALSE(fs::exists(widened));
  EXPECT_EQ(MCPResume::take(pointingAt((folder() / "missing").string())), std::nullopt);
  // A file outside the private folder is not deleted, even when it is ours.
  fs::path outside = tmp.path() / "outside.json";
  foundation::writeFileAtomically(outside, "{}", 0600);
  EXPECT_EQ(MCPResume::take(pointingAt(outside.string())), std::nullopt);
  EXPECT_TRUE(fs::exists(outside));
  EXPECT_EQ(std::getenv("QUORBELUI_MCP_RESUME"), nullptr);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err,
            "quorbelui: mcp resume state unreadable; starting fresh\n"
            "quorbelui: mcp resume state unreadable; starting fresh\n"
            "quorbelui: mcp resume state unreadable; starting fresh\n");
}

TEST(MCPResumeFailureTest, TextFormQuotesTheMessage) {
  EXPECT_EQ(MCPResume::Failure::write("a \"b\" \\c").text(), "write(\"a \\\"b\\\" \\\\c\")");
  EXPECT_EQ(MCPResume::Failure::directory("d").text(), "directory(\"d\")");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
