#include "platform/foundation/file_io.hpp"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorbelui::foundation {
namespace {
namespace fs = std::filesystem;

class FileIoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quorbelui-fileio-XXXXXX";
    root_ = ::mkdtemp(pattern);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(root_, fs::perms::owner_all, ignored);
    fs::remove_all(root_, ignored);
  }
  static mode_t modeOf(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
  }
  fs::path root_;
};

TEST_F(FileIoTest, WritesAtomicallyWithTheGivenMode) {
  fs::path file = root_ / "state.json";
  writeFileAtomically(file, "one", kPrivateFileMode);
  EXPECT_EQ(readFile(file), "one");
  EXPECT_EQ(modeOf(file), 0600u);
  writeFileAtomically(file, "two", kPrivateFileMode);
  EXPECT_EQ(readFile(file), "two");
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);
}

TEST_F(FileIoTest, FailsCleanlyInAReadOnlyFolder) {
  fs::path folder = root_ / "locked";
  createDirectories(folder);
  writeFileAtomically(folder / "kept", "old");
  fs::permissions(root_, fs::perms::owner_all | fs::perms::others_exec);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  // Root ignores folder permissions, so the attempt runs in a child as an unprivileged user.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
      ::_exit(3);
    try {
      writeFileAtomically(folder / "kept", "new");
    } catch (const FileError&) {
      ::_exit(0);
    }
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "cannot drop privileges";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write into a read-only folder did not fail";
  EXPECT_EQ(readFile(folder / "kept"), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(FileIoTest, CreatesPrivateFoldersAndCapsReads) {
  fs::path folder = root_ / "a" / "b";
  createDirectories(folder, kPrivateFolderMode);
  EXPECT_EQ(modeOf(folder), 0700u);
  createDirectories(folder, kPrivateFolderMode);  // existing folder is fine
  writeFileAtomically(folder / "big", std::string(100, 'x'));
  EXPECT_EQ(readFile(folder / "big", 100).size(), 100u);
  EXPECT_THROW(readFile(folder / "big", 99), FileError);
  EXPECT_THROW(readFile(root_ / "missing"), FileError);
  EXPECT_THROW(readFile(root_), FileError);
}

TEST_F(FileIoTest, ForkedWritersOfOneFileNeverCollide) {
  // The parent writes first, so that anything it keeps for naming temporary
  // files is there to be inherited by both children.
  fs::path file = root_ / "shared.json";
  writeFileAtomically(file, "parent");
  constexpr int kWriters = 2;
  constexpr int kWrites = 100;
  int gate[2];
  ASSERT_EQ(::pipe(gate), 0);
  std::vector<pid_t> writers;
  for (int writer = 0; writer < kWriters; ++writer) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(gate[1]);
      char go;
      int status = ::read(gate[0], &go, 1) == 0 ? 0 : 1;  // all start when the gate closes
      try {
        for (int write = 0; write < kWrites; ++write) {
          writeFileAtomically(file, "writer " + std::to_string(writer));
          fs::path own = root_ / ("w" + std::to_string(writer) + "-" + std::to_string(write));
          if (!writeFileExclusively(own, "x")) status = 2;
        }
      } catch (const FileError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        status = 3;
      }
      ::_exit(status);
    }
    writers.push_back(pid);
  }
  ::close(gate[0]);
  ::close(gate[1]);
  for (pid_t pid : writers) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  std::string last = readFile(file);
  EXPECT_TRUE(last == "writer 0" || last == "writer 1") << last;
  EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1 + kWriters * kWrites);
}

TEST_F(FileIoTest, RemovesOnlyTheTemporariesOfAcceptedTargets) {
  struct Case {
    std::string name;
    std::optional<std::string> target;
  } cases[] = {
      {".state.json.tmp-0123456789abcdef", "state.json"},
      {".other.json.tmp-fedcba9876543210", "other.json"},
      {"..hidden.tmp-00000000000000ff", ".hidden"},
      {".state.json.tmp-0123456789ABCDEF", std::nullopt},
      {".state.json.tmp-0123456789abcde", std::nullopt},
      {".state.json.tmp-0123456789abcdef0", std::nullopt},
      {"state.json.tmp-0123456789abcdef", std::nullopt},
      {".state.json.tmp_0123456789abcdef", std::nullopt},
      {"..tmp-0123456789abcdef", std::nullopt},
      {"state.json", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(temporaryTarget(c.name), c.target) << c.name;
    writeFileAtomically(root_ / c.name, "x");
  }
  removeTemporaries(root_, [](std::string_view target) { return target == "state.json" || target == ".hidden"; });
  for (const Case& c : cases)
    EXPECT_EQ(fs::exists(root_ / c.name), c.target != "state.json" && c.target != ".hidden") << c.name;
  removeTemporaries(root_ / "missing", [](std::string_view) { return true; });
}

}  // namespace
}  // namespace quorbelui::foundation
