#include "platform/foundation/bus_error_exit.hpp"

#include <csignal>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/foundation/file_io.hpp"
#include "platform/foundation/mapped_file.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::foundation {
namespace {
namespace QUORBELUI_TEST_UNIT {
namespace fs = std::filesystem;

// Reads a byte of each page of a mapping whose file was cut to nothing.
void readPastTheCut(const fs::path& file) {
  auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  writeFileAtomically(file, std::string(3 * page, 'x'));
  std::optional<MappedFile> mapped = MappedFile::map(file, 4 * page, 64);
  BusErrorExit guard("quorbelui: 'tree.json' was cut short while it was read\n", 2);
  ASSERT_EQ(::truncate(file.c_str(), 0), 0);
  volatile char sum = 0;
  for (std::size_t at = 0; at < 3 * page; at += page) sum = static_cast<char>(sum + mapped->bytes()[at]);
}

TEST(BusErrorExit, AFileCutShortWhileReadEndsTheProcessWithTheLineAndCode) {
  testing::TemporaryFolder folder{"quorbelui-bus-error"};
  EXPECT_EXIT(readPastTheCut(folder.path() / "tree.json"), ::testing::ExitedWithCode(2),
              "^quorbelui: 'tree.json' was cut short while it was read\n$");
}

TEST(BusErrorExit, TheHandlerBeforeComesBackWhenTheGuardGoes) {
  struct sigaction before {};
  ::sigaction(SIGBUS, nullptr, &before);
  { BusErrorExit guard("line\n", 2); }
  struct sigaction after {};
  ::sigaction(SIGBUS, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::foundation
