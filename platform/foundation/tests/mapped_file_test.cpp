#include "platform/foundation/mapped_file.hpp"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::foundation {
namespace {
namespace QUORBELUI_TEST_UNIT {
namespace fs = std::filesystem;

constexpr std::size_t kPadding = 64;

// Files that end anywhere near a page's end: the bytes are the file's, and
// the padding after them is readable and zero, also where it crosses into
// the next page.
TEST(MappedFile, GivesTheBytesFollowedByReadableZeroPadding) {
  testing::TemporaryFolder folder{"quorbelui-mapped"};
  auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  for (std::size_t size : {std::size_t(1), page - kPadding - 1, page - kPadding, page - kPadding + 1, page - 1, page,
                           page + 1, 2 * page - 1}) {
    SCOPED_TRACE(size);
    std::string text(size, 'x');
    for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i % 26);
    fs::path file = folder.path() / "tree.json";
    writeFileAtomically(file, text);
    std::optional<MappedFile> mapped = MappedFile::map(file, size, kPadding);
    ASSERT_TRUE(mapped);
    EXPECT_EQ(mapped->bytes(), text);
    const char* end = mapped->bytes().data() + size;
    EXPECT_EQ(std::string(end, kPadding), std::string(kPadding, '\0'));
    // Moved, the mapping stays with the new owner.
    MappedFile moved = std::move(*mapped);
    mapped.reset();
    EXPECT_EQ(moved.bytes(), text);
  }
}

TEST(MappedFile, LeavesAFileThatReportsNoSizeToBeRead) {
  testing::TemporaryFolder folder{"quorbelui-mapped"};
  writeFileAtomically(folder.path() / "empty", "");
  EXPECT_FALSE(MappedFile::map(folder.path() / "empty", 10, kPadding));
  // Its bytes exist only as it is read.
  EXPECT_FALSE(MappedFile::map("/proc/self/status", 1 << 20, kPadding));
}

// What cannot be mapped fails with readFile's own error for it.
TEST(MappedFile, FailsAsReadFileDoes) {
  testing::TemporaryFolder folder{"quorbelui-mapped"};
  const fs::path root = folder.path();
  writeFileAtomically(root / "file", "xx");
  ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
  struct Row {
    const char* label;
    fs::path path;
    std::size_t maxBytes;
  };
  const std::vector<Row> rows = {{"missing", root / "none", 10},
                                 {"folder", root, 10},
                                 {"FIFO", root / "pipe", 10},
                                 {"device", "/dev/null", 10},
                                 {"over limit", root / "file", 1}};
  auto errorOf = [](const std::function<void()>& action) -> std::string {
    try {
      action();
    } catch (const FileError& error) {
      return error.what();
    }
    return "no error";
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    std::string expected = errorOf([&] { readFile(row.path, row.maxBytes); });
    EXPECT_NE(expected, "no error");
    EXPECT_EQ(errorOf([&] { MappedFile::map(row.path, row.maxBytes, kPadding); }), expected);
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::foundation
