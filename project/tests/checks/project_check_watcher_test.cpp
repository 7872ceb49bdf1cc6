#include "project/checks/project_check_watcher.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "project/tests/reports/report_fixtures.hpp"
#include "platform/foundation/digest.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
namespace Watcher = ProjectCheckWatcher;
using testing::entry;
using testing::judged;

void writeAt(const fs::path& path, const std::string& text = "x") {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// Moves the file's modification time, as an editor's save does.
void touch(const fs::path& path, long seconds) {
  struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(SourceFingerprint, EmptyFolderHashesNothingAndRepeats) {
  quorbelui::testing::TemporaryFolder folder("quorbelui-watch");
  EXPECT_EQ(Watcher::sourceFingerprint(folder.path()), foundation::sha256Hex(""));
  writeAt(folder / "Sources/App.swift");
  EXPECT_EQ(Watcher::sourceFingerprint(folder.path()), Watcher::sourceFingerprint(folder.path()));
}

TEST(SourceFingerprint, SeesSourcesAndFixedFilesButNotPrunedLinkedOrPackagedOnes) {
  quorbelui::testing::TemporaryFolder folder("quorbelui-watch");
  const std::vector<std::string> all{"Sources/App.swift",           "README.MD",
                                     ".quorbelui/checks.json",      "Package.swift",
                                     "node_modules/x/index.js",     "build/logs/run.json",
                                     ".quorbelui/reports/r.json",   "notes.txt",
                                     "Demo.app/Contents/Info.json", "Kit.xcodeproj/project.json",
                                     "outside/shared.swift"};
  for (const std::string& file : all) writeAt(folder / file);
  fs::create_symlink(folder / "outside", folder / "Sources/linked");
  fs::create_symlink(folder / "outside/shared.swift", folder / "Sources/alias.swift");
  struct Case {
    std::string file;
    bool counts;
  };
  for (const Case& c :
       {Case{"Sources/App.swift", true}, Case{"README.MD", true}, Case{".quorbelui/checks.json", true},
        Case{"Package.swift", true}, Case{"outside/shared.swift", true}, Case{"node_modules/x/index.js", false},
        Case{"build/logs/run.json", false}, Case{".quorbelui/reports/r.json", false}, Case{"notes.txt", false},
        Case{"Demo.app/Contents/Info.json", false}, Case{"Kit.xcodeproj/project.json", false}}) {
    const std::string before = Watcher::sourceFingerprint(folder.path());
    touch(folder / c.file, 1700000000 + static_cast<long>(before[0]));
    EXPECT_EQ(Watcher::sourceFingerprint(folder.path()) != before, c.counts) << c.file;
  }
  // A link is neither followed nor counted: removing one changes nothing.
  const std::string withLinks = Watcher::sourceFingerprint(folder.path());
  fs::remove(folder / "Sources/linked");
  fs::remove(folder / "Sources/alias.swift");
  EXPECT_EQ(Watcher::sourceFingerprint(folder.path()), withLinks);
}

TEST(SourceFingerprint, RootReachedThroughALinkGivesTheSameFingerprint) {
  quorbelui::testing::TemporaryFolder folder("quorbelui-watch");
  writeAt(folder / "project/Sources/App.swift");
  fs::create_symlink(folder / "project", folder / "alias");
  EXPECT_EQ(Watcher::sourceFingerprint(folder / "alias"), Watcher::sourceFingerprint(folder / "project"));
  EXPECT_NE(Watcher::sourceFingerprint(folder / "project"), foundation::sha256Hex(""));
}

TEST(WatchDelta, LinesForFirstChangedAndUnchangedCycles) {
  using Report = ProjectCheckReport;
  const Report empty(std::string("unavailable"), {});
  const Report first({judged("login", {testing::error("r", "n", "m")}), judged("home", {}), judged("about", {})});
  const Report second({judged("login", {}), judged("home", {}), judged("about", {})});
  const Report third(
      {judged("login", {}), judged("home", {testing::error("r", "n", "m"), testing::warning("w", "n", "m")}),
       judged("about", {}), judged("settings", {testing::error("r", "a", "m"), testing::error("r", "b", "m")})});
  const Report failTwo({judged("x", {testing::error("r", "a", "m"), testing::error("r", "b", "m")})});
  const Report failThree(
      {judged("x", {testing::error("r", "a", "m"), testing::error("r", "b", "m"), testing::error("r", "c", "m")})});
  const Report five({entry("a", "unavailable"), entry("b", "unavailable"), entry("c", "unavailable"),
                     entry("d", "unavailable"), entry("e", "unavailable")});
  const Report passing({judged("one", {})});
  struct Case {
    const Report* previous;
    const Report* current;
    std::int64_t cycle;
    std::string line;
  };
  for (const Case& c : {
           Case{nullptr, &empty, 1, "[watch #1] initial: UNAVAILABLE (0/0 checks passed)"},
           Case{nullptr, &first, 1, "[watch #1] initial: FAIL (2/3 checks passed)"},
           Case{&first, &second, 2, "[watch #2] FAIL -> PASS [login fail->pass (0 findings)]"},
           Case{&second, &second, 3, "[watch #3] unchanged: PASS (3/3 checks passed)"},
           Case{&second, &third, 4,
                "[watch #4] PASS -> FAIL [home pass->fail (2 findings), settings new->fail (2 findings)]"},
           Case{&failTwo, &failThree, 5, "[watch #5] FAIL -> FAIL [x fail->fail (3 findings)]"},
           Case{&passing, &five, 6,
                "[watch #6] PASS -> UNAVAILABLE [a new->unavailable (0 findings), b new->unavailable (0 findings), "
                "c new->unavailable (0 findings), d new->unavailable (0 findings)]"},
       }) {
    EXPECT_EQ(Watcher::formatDelta(c.previous, *c.current, c.cycle), c.line);
  }
  EXPECT_EQ(Watcher::formatDelta(&passing, passing.unavailable("gone"), 2),
            "[watch #2] PASS -> UNAVAILABLE [status changed]");
}

TEST(WatchLoop, IntervalAndSettlePauseBounds) {
  struct Case {
    double requested, interval, settle;
  };
  for (const Case& c : {Case{0.01, 0.1, 0.05}, Case{2, 2, 0.15}, Case{0.4, 0.4, 0.1},
                        Case{std::numeric_limits<double>::quiet_NaN(), 0.1, 0.05},
                        Case{std::numeric_limits<double>::infinity(), 86400, 0.15}, Case{1e300, 86400, 0.15}}) {
    EXPECT_DOUBLE_EQ(Watcher::pollInterval(c.requested), c.interval) << c.requested;
    EXPECT_DOUBLE_EQ(Watcher::settlePause(Watcher::pollInterval(c.requested)), c.settle) << c.requested;
  }
}

// A loop whose fingerprint changes on every other poll and whose runs are counted.
struct FakeLoop {
  int polls = 0;
  int runs = 0;
  std::vector<double> pauses;
  std::vector<std::string> cycles;
  std::function<void(double)> pauseHook = [](double) {};
  Watcher::Loop loop() {
    Watcher::Loop loop;
    loop.fingerprint = [this] { return std::to_string(++polls / 3); };
    loop.pause = [this](double seconds) {
      pauses.push_back(seconds);
      pauseHook(seconds);
    };
    loop.runOnce = [this] { return ProjectCheckReport({judged("run" + std::to_string(++runs), {})}); };
    loop.onCycle = [this](std::int64_t cycle, const ProjectCheckReport* previous, const ProjectCheckReport& current) {
      cycles.push_back(std::to_string(cycle) + (previous ? ":" + previous->checks[0].name : ":-") + ">" +
                       current.checks[0].name);
    };
    return loop;
  }
};

TEST(WatchLoop, RunsUntilTheCycleLimitStopPauseFailureOrCallbackError) {
  {
    FakeLoop fake;
    ProjectCheckReport last = Watcher::watch(1, 0.01, fake.loop());
    EXPECT_EQ(fake.cycles, (std::vector<std::string>{"1:->run1"}));
    EXPECT_TRUE(fake.pauses.empty());
    EXPECT_EQ(last.checks[0].name, "run1");
  }
  {
    FakeLoop fake;
    Watcher::watch(3, 0.01, fake.loop());
    EXPECT_EQ(fake.cycles, (std::vector<std::string>{"1:->run1", "2:run1>run2", "3:run2>run3"}));
    ASSERT_GE(fake.pauses.size(), 3u);
    EXPECT_DOUBLE_EQ(fake.pauses[0], 0.1);
    EXPECT_NE(std::find(fake.pauses.begin(), fake.pauses.end(), 0.05), fake.pauses.end());
  }
  for (std::int64_t unlimited : {0, -1}) {
    FakeLoop fake;
    std::stop_source stop;
    fake.pauseHook = [&](double) {
      if (fake.runs == 6) stop.request_stop();
    };
    ProjectCheckReport last = Watcher::watch(unlimited, 0.01, fake.loop(), stop.get_token());
    EXPECT_EQ(fake.runs, 6) << unlimited;
    EXPECT_EQ(last.checks[0].name, "run6");
  }
  {
    FakeLoop fake;
    fake.pauseHook = [&](double) {
      if (fake.runs == 2) throw std::runtime_error("interrupted");
    };
    EXPECT_EQ(Watcher::watch(0, 1, fake.loop()).checks[0].name, "run2");
  }
  {
    FakeLoop fake;
    Watcher::Loop loop = fake.loop();
    loop.onCycle = [](std::int64_t cycle, const ProjectCheckReport*, const ProjectCheckReport&) {
      if (cycle == 2) throw std::runtime_error("cannot write");
    };
    EXPECT_THROW(Watcher::watch(0, 1, loop), std::runtime_error);
    EXPECT_EQ(fake.runs, 2);
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
