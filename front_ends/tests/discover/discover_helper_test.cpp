#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "front_ends/discover/discover_helper.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli::testing {
namespace {
namespace QUORBELUI_TEST_UNIT {

class DiscoverHelperTest : public ::testing::Test {
 protected:
  quorbelui::testing::TemporaryFolder folder{"discover-helper"};

  std::filesystem::path script(const std::string& name, const std::string& body, mode_t mode = 0755) {
    const std::filesystem::path path = folder / name;
    std::filesystem::create_directories(path.parent_path());
    foundation::writeFileAtomically(path, "#!/bin/sh\n" + body + "\n", mode);
    return path;
  }
  DiscoverHelper::Outcome run(const std::string& body, double limit = 60) {
    return DiscoverHelper::run(script("program", body), {"census", "."}, DiscoverHelper::outputCap, limit);
  }
};

TEST_F(DiscoverHelperTest, RunsAreClassifiedByTheirExitStatus) {
  struct Row {
    std::string body;
    DiscoverHelper::Outcome outcome;
  };
  const std::vector<Row> rows{
      {"exit 1", DiscoverHelper::Unusable{"it exited 1"}},
      {"printf '  \\n\\t\\n' >&2; exit 1", DiscoverHelper::Unusable{"it exited 1"}},
      {"echo boom >&2; exit 3", DiscoverHelper::Unusable{"it exited 3: boom"}},
      {"exit 2", DiscoverHelper::Exited{2, "", ""}},
      {"printf '%s' \"$1 $2\"; printf 'note\\n' >&2", DiscoverHelper::Exited{0, "census .", "note\n"}},
      {"printf 'bad \\377\\n' >&2; exit 2", DiscoverHelper::Exited{2, "", "bad \xEF\xBF\xBD\n"}},
  };
  for (const Row& row : rows) EXPECT_EQ(run(row.body), row.outcome) << row.body;
}

TEST_F(DiscoverHelperTest, AProgramThatCannotFinishIsUnusable) {
  auto reason = [](const DiscoverHelper::Outcome& outcome) {
    return std::get<DiscoverHelper::Unusable>(outcome).reason;
  };
  // The caller names the program; the reason says what went wrong with it.
  EXPECT_EQ(reason(run("exec sleep 60", 0.5)), "it could not be run: it timed out after 0.5 s");
  EXPECT_EQ(reason(DiscoverHelper::run(script("chatty", "head -c 100000 /dev/zero"), {}, 1000, 60)),
            "it could not be run: it produced more output than the 1000-byte limit");
  EXPECT_EQ(reason(DiscoverHelper::run(folder / "missing", {}, 10, 60)),
            "it could not be run: No such file or directory");
  EXPECT_EQ(reason(DiscoverHelper::run(script("plain", "", 0644), {}, 10, 60)),
            "it could not be run: Permission denied");
}

TEST_F(DiscoverHelperTest, TheProgramIsFoundBesideTheResolvedExecutableFirst) {
  script("real/quorbelui", "");
  script("real/quorbelui-discover", "");
  script("link/quorbelui-discover", "");
  std::filesystem::create_symlink(folder / "real/quorbelui", folder / "link/quorbelui");
  EXPECT_EQ(DiscoverHelper::locate(folder / "link/quorbelui"), folder / "real/quorbelui-discover");
  std::filesystem::remove(folder / "real/quorbelui-discover");
  EXPECT_EQ(DiscoverHelper::locate(folder / "link/quorbelui"), folder / "link/quorbelui-discover");
  script("plain/quorbelui", "");
  script("plain/quorbelui-discover", "", 0644);
  EXPECT_EQ(DiscoverHelper::locate(folder / "plain/quorbelui"), std::nullopt);
  EXPECT_EQ(DiscoverHelper::locate(std::nullopt), std::nullopt);
}

TEST_F(DiscoverHelperTest, ABareProgramNameIsFoundThroughPath) {
  // Started as "quorbelui" through a link in a folder of PATH, beside which the program lies.
  script("real/quorbelui", "");
  script("bin/quorbelui-discover", "");
  std::filesystem::create_directories(folder / "empty");
  std::filesystem::create_symlink(folder / "real/quorbelui", folder / "bin/quorbelui");
  const std::string path = (folder / "empty").string() + ":" + (folder / "bin").string();
  EXPECT_EQ(DiscoverHelper::invokedPath("quorbelui", path), folder / "bin/quorbelui");
  EXPECT_EQ(DiscoverHelper::locate(DiscoverHelper::invokedPath("quorbelui", path)), folder / "bin/quorbelui-discover");
  EXPECT_EQ(DiscoverHelper::invokedPath("./quorbelui", path), std::filesystem::path("./quorbelui"));
  EXPECT_EQ(DiscoverHelper::invokedPath("quorbelui", (folder / "empty").string()), std::nullopt);
  EXPECT_EQ(DiscoverHelper::invokedPath("", path), std::nullopt);
}

TEST_F(DiscoverHelperTest, TheFallbackNoticeIsOneLine) {
  EXPECT_EQ(DiscoverHelper::fallbackNotice("no quorbelui-discover executable beside this one"),
            "quorbelui: quorbelui-discover is unavailable (no quorbelui-discover executable beside this one); falling "
            "back to the lexical scan, which cannot see generics, extensions or stored properties and builds no "
            "subjects for views that need data\n");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli::testing
