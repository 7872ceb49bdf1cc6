#include "platform/foundation/file_io.hpp"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/foundation/file_lock.hpp"
#include "testing/temporary_folder.hpp"
#include "testing/unprivileged_child.hpp"

namespace quorbelui::foundation {
namespace {
namespace QUORBELUI_TEST_UNIT {
namespace fs = std::filesystem;

class FileIoTest : public ::testing::Test {
 protected:
  static mode_t modeOf(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
  }
  testing::TemporaryFolder folder_{"quorbelui-fileio"};
  fs::path root_ = folder_.path();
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

TEST_F(FileIoTest, TheModeIsExactWhateverTheUmask) {
  for (mode_t mask : {mode_t(077), mode_t(0)}) {
    mode_t previous = ::umask(mask);
    writeFileAtomically(root_ / "public", "p", kPublicFileMode);
    writeFileAtomically(root_ / "script", "s", 0755);
    ::umask(previous);
    EXPECT_EQ(modeOf(root_ / "public"), 0644u) << "umask " << mask;
    EXPECT_EQ(modeOf(root_ / "script"), 0755u) << "umask " << mask;
  }
}

TEST_F(FileIoTest, FailsCleanlyInAReadOnlyFolder) {
  fs::path folder = root_ / "locked";
  createDirectories(folder);
  writeFileAtomically(folder / "kept", "old");
  fs::permissions(root_, fs::perms::owner_all | fs::perms::others_exec);
  fs::permissions(folder,
                  fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
  // Root ignores folder permissions, so the attempt runs in a child as an unprivileged user.
  int status = testing::runUnprivileged([&] {
    try {
      writeFileAtomically(folder / "kept", "new");
    } catch (const FileError&) {
      return 0;
    }
    return 1;
  });
  if (status == testing::kCannotDropPrivileges) GTEST_SKIP() << "cannot drop privileges";
  EXPECT_EQ(status, 0) << "the write into a read-only folder did not fail";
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

TEST_F(FileIoTest, FailuresNameTheOperationThePathAndTheCause) {
  writeFileAtomically(root_ / "file", "xx");
  // A FIFO without a writer: an ordinary open would wait for one for ever.
  ASSERT_EQ(::mkfifo((root_ / "pipe").c_str(), 0600), 0);
  const std::string root = root_.string();
  struct Row {
    const char* label;
    std::function<void()> action;
    FileError::Case errorCase;
    int errorNumber;
    std::string text;
  };
  using C = FileError::Case;
  const std::vector<Row> rows = {
      {"read missing", [&] { readFile(root_ / "none"); }, C::cannotRead, ENOENT,
       "could not read '" + root + "/none': No such file or directory"},
      {"read folder", [&] { readFile(root_); }, C::cannotRead, EISDIR, "could not read '" + root + "': Is a directory"},
      {"read FIFO", [&] { readFile(root_ / "pipe"); }, C::cannotRead, EINVAL,
       "could not read '" + root + "/pipe': Invalid argument"},
      {"open FIFO", [&] { openRegularFile(root_ / "pipe"); }, C::cannotRead, EINVAL,
       "could not read '" + root + "/pipe': Invalid argument"},
      {"read device", [&] { readFile("/dev/null"); }, C::cannotRead, EINVAL,
       "could not read '/dev/null': Invalid argument"},
      {"read over limit", [&] { readFile(root_ / "file", 1); }, C::tooLarge, 0,
       "'" + root + "/file' is larger than the limit of 1 bytes"},
      {"write", [&] { writeFileAtomically(root_ / "none" / "f", "x"); }, C::cannotWrite, ENOENT,
       "could not write '" + root + "/none/f': No such file or directory"},
      {"write once", [&] { writeFileExclusively(root_ / "none" / "f", "x"); }, C::cannotWrite, ENOENT,
       "could not write '" + root + "/none/f': No such file or directory"},
      {"append", [&] { appendToFile(root_ / "none" / "f", "x"); }, C::cannotAppend, ENOENT,
       "could not append to '" + root + "/none/f': No such file or directory"},
      {"folder over a file", [&] { createDirectories(root_ / "file" / "sub"); }, C::cannotCreateFolder, EEXIST,
       "could not create the folder '" + root + "/file': File exists"},
      {"lock", [&] { ExclusiveFileLock lock(root_ / "none" / "f.lock"); }, C::cannotOpenLock, ENOENT,
       "could not open the lock file '" + root + "/none/f.lock': No such file or directory"},
      {"lock refused", [] { throw FileError::cannotLock("/l", EINTR); }, C::cannotLock, EINTR,
       "could not lock '/l': Interrupted system call"},
      {"not text", [] { throw FileError::notUtf8Text("/a.log"); }, C::notUtf8Text, 0,
       "'/a.log' is not valid UTF-8 text"},
      {"cut short", [] { throw FileError::cutShort("/t.json"); }, C::cutShort, 0,
       "'/t.json' was cut short while it was read"},
      {"standard input", [] { throw FileError::cannotReadStandardInput(EIO); }, C::cannotReadStandardInput, EIO,
       "could not read standard input: Input/output error"},
      {"standard input over limit", [] { throw FileError::standardInputTooLarge(8); }, C::standardInputTooLarge, 0,
       "standard input is larger than the limit of 8 bytes"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    try {
      row.action();
      ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
      EXPECT_EQ(error.errorCase(), row.errorCase);
      EXPECT_EQ(error.errorNumber(), row.errorNumber);
      EXPECT_EQ(error.what(), row.text);
    }
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 2);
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
      {".state.json.tmp-0123456789abcdef", "state.json"}, {".other.json.tmp-fedcba9876543210", "other.json"},
      {"..hidden.tmp-00000000000000ff", ".hidden"},       {".state.json.tmp-0123456789ABCDEF", std::nullopt},
      {".state.json.tmp-0123456789abcde", std::nullopt},  {".state.json.tmp-0123456789abcdef0", std::nullopt},
      {"state.json.tmp-0123456789abcdef", std::nullopt},  {".state.json.tmp_0123456789abcdef", std::nullopt},
      {"..tmp-0123456789abcdef", std::nullopt},           {"state.json", std::nullopt},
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

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::foundation
