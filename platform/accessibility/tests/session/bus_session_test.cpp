// The bus folder: where it lies, when it is trusted; the session file's
// window numbers and frontmost pid.

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <set>

#include <gtest/gtest.h>

#include "platform/accessibility/client/bus_element_source.hpp"
#include "platform/accessibility/session/bus_folder.hpp"
#include "platform/accessibility/session/session_state.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::platform::accessibility {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(BusFolder, PathFollowsTheEnvironment) {
  std::string fallback = "/tmp/quorbelui-ax-" + std::to_string(::getuid());
  const std::vector<std::pair<std::map<std::string, std::string>, std::string>> cases{
      {{{"QUORBELUI_AX_DIR", "/x/bus"}, {"XDG_RUNTIME_DIR", "/run/user/5"}}, "/x/bus"},
      {{{"XDG_RUNTIME_DIR", "/run/user/5"}}, "/run/user/5/quorbelui-ax"},
      {{{"TMPDIR", "/scratch"}}, "/scratch/quorbelui-ax-" + std::to_string(::getuid())},
      {{}, fallback},
  };
  for (const auto& row : cases) {
    const std::map<std::string, std::string>& environment = row.first;
    const std::string& expected = row.second;
    auto lookup = [&environment](const char* name) -> std::optional<std::string> {
      auto it = environment.find(name);
      return it == environment.end() ? std::nullopt : std::optional(it->second);
    };
    EXPECT_EQ(busFolderPath(lookup), expected);
  }
}

TEST(BusFolder, TrustedOnlyWhenOursAndPrivate) {
  quorbelui::testing::TemporaryFolder scratch("ax-folder");
  std::filesystem::path made = scratch / "made" / "bus";
  ASSERT_EQ(prepareBusFolder(made), made);
  struct stat status {};
  ASSERT_EQ(::lstat(made.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0700u);

  std::filesystem::path shared = scratch / "shared";
  ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 0770), 0);
  EXPECT_FALSE(isTrustedFolder(shared));
  EXPECT_EQ(prepareBusFolder(shared), std::nullopt);
  EXPECT_FALSE(BusElementSource(shared).isTrusted());
  EXPECT_EQ(BusElementSource(shared).hello(::getpid()).code, AxCode::apiDisabled);

  std::filesystem::path link = scratch / "link";
  std::filesystem::create_directory_symlink(made, link);
  EXPECT_FALSE(isTrustedFolder(link));
  EXPECT_FALSE(isTrustedFolder(scratch / "missing"));
  EXPECT_TRUE(BusElementSource(made).isTrusted());
}

TEST(BusSession, NumbersStayUniqueAcrossWritersAndFrontmostFollows) {
  quorbelui::testing::TemporaryFolder folder("ax-session");
  SessionFile one(folder.path()), two(folder.path());
  std::set<std::int64_t> numbers;
  std::int64_t previous = 0;
  for (int i = 0; i < 6; ++i) {
    std::int64_t number = (i % 2 ? one : two).drawNumber();
    EXPECT_GT(number, previous);
    previous = number;
    numbers.insert(number);
  }
  EXPECT_EQ(numbers.size(), 6u);
  EXPECT_EQ(one.read().nextWindowNumber, previous + 1);

  one.setFrontmost(41);
  EXPECT_EQ(two.read().frontmostPid, 41);
  two.resign(7);
  EXPECT_EQ(one.read().frontmostPid, 41);
  two.resign(41);
  EXPECT_EQ(one.read().frontmostPid, std::nullopt);

  // An unreadable file starts the session afresh rather than failing.
  std::FILE* file = std::fopen((folder / "session.json").c_str(), "w");
  std::fputs("{broken", file);
  std::fclose(file);
  EXPECT_EQ(one.read(), SessionState{});
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::platform::accessibility
