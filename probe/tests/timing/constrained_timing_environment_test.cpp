#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/foundation/file_io.hpp"
#include "probe/timing/constrained_timing_environment.hpp"
#include "testing/temporary_folder.hpp"
#include "testing/unprivileged_child.hpp"

namespace quorbelui::probe {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using Environment = ConstrainedTimingEnvironment::Environment;

class ConstrainedTimingTest : public ::testing::Test {
 protected:
  quorbelui::testing::TemporaryFolder home;
  int loadReads = 0;

  ConstrainedTimingEnvironment with(Environment environment, std::optional<double> load = 0.5, std::int64_t cores = 4) {
    environment.emplace("HOME", home.path().string());
    return ConstrainedTimingEnvironment({[environment] { return environment; },
                                         [this, load] {
                                           ++loadReads;
                                           return load;
                                         },
                                         [cores] { return cores; }});
  }

  std::size_t entriesBelow(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::recursive_directory_iterator(folder), {}));
  }
};

// Counts the files created in a folder while it watches: a probe file is
// removed again at once, so only a watch sees that one was written.
class CreationWatch {
 public:
  explicit CreationWatch(const fs::path& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    EXPECT_GE(fd_, 0);
    EXPECT_GE(::inotify_add_watch(fd_, folder.c_str(), IN_CREATE), 0);
  }
  ~CreationWatch() { ::close(fd_); }
  int creations() {
    alignas(inotify_event) char buffer[4096];
    int count = 0;
    for (;;) {
      const ssize_t size = ::read(fd_, buffer, sizeof buffer);
      if (size <= 0) return count;
      for (ssize_t at = 0; at < size;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        count += (event->mask & IN_CREATE) != 0;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  }

 private:
  int fd_;
};

TEST_F(ConstrainedTimingTest, AnyMarkerDecidesAtOnceWithoutProbingOrSampling) {
  const fs::path cache = home / ".cache" / "org.swift.swiftpm";
  foundation::createDirectories(cache);
  CreationWatch watch(cache);
  for (const std::string& marker : ConstrainedTimingEnvironment::markers) {
    const auto environment = with({{marker, ""}}, 100);
    EXPECT_TRUE(environment.hasMarker()) << marker;
    EXPECT_TRUE(environment.isActive()) << marker;
    EXPECT_TRUE(environment.cannotHoldAbsoluteWallClockBudget()) << marker;
    EXPECT_EQ(environment.canEvaluateElapsedInvariants(), marker != "QUORBELUI_RECORD_TIMING_ONLY") << marker;
  }
  EXPECT_EQ(loadReads, 0);
  EXPECT_EQ(watch.creations(), 0);
  // Without a marker the same folder is probed, and left clean.
  EXPECT_FALSE(with({}).isActive());
  EXPECT_EQ(watch.creations(), 1);
  EXPECT_EQ(entriesBelow(cache), 0u);
  EXPECT_FALSE(
      ConstrainedTimingEnvironment({[] { return Environment(); }, [] { return 0.0; }, [] { return 1; }}).hasMarker());
  EXPECT_TRUE(ConstrainedTimingEnvironment({[] { return Environment(); }, [] { return 0.0; }, [] { return 1; }})
                  .canEvaluateElapsedInvariants());
}

TEST_F(ConstrainedTimingTest, CachePathsAreTheXdgCountersAndOnlyUnwritableOnesCount) {
  const auto plain = with({});
  EXPECT_EQ(
      plain.constrainedSwiftPMCachePaths(),
      (std::vector<fs::path>{home / ".local" / "share" / "org.swift.swiftpm", home / ".cache" / "org.swift.swiftpm"}));
  EXPECT_EQ(with({{"XDG_DATA_HOME", "/data"}, {"XDG_CACHE_HOME", "/caches"}}).constrainedSwiftPMCachePaths(),
            (std::vector<fs::path>{"/data/org.swift.swiftpm", "/caches/org.swift.swiftpm"}));

  // Neither present: nothing constrains.
  EXPECT_FALSE(plain.hasUnwritableSwiftPMCache());
  EXPECT_FALSE(plain.isActive());
  // A writable folder is probed and left clean.
  const fs::path data = home / ".local" / "share" / "org.swift.swiftpm";
  foundation::createDirectories(data);
  EXPECT_FALSE(plain.isActive());
  EXPECT_EQ(entriesBelow(data), 0u);
  // A regular file in place of a folder takes no probe file.
  foundation::createDirectories(home / ".cache");
  foundation::writeFileAtomically(home / ".cache" / "org.swift.swiftpm", "");
  EXPECT_TRUE(plain.hasUnwritableSwiftPMCache());
  EXPECT_TRUE(plain.isActive());
  EXPECT_TRUE(plain.cannotHoldAbsoluteWallClockBudget());
  EXPECT_EQ(loadReads, 0);
}

TEST_F(ConstrainedTimingTest, AFolderThatRefusesFilesIsUnwritable) {
  // A process folder takes no new file, not even from the superuser.
  foundation::createDirectories(home / ".cache");
  fs::create_directory_symlink("/proc/self", home / ".cache" / "org.swift.swiftpm");
  EXPECT_TRUE(with({}).hasUnwritableSwiftPMCache());
  fs::remove(home / ".cache" / "org.swift.swiftpm");
  EXPECT_FALSE(with({}).hasUnwritableSwiftPMCache());

  // A folder without write permission refuses the probe file; permissions
  // bind no superuser, so this half runs as an unprivileged user.
  const fs::path data = home / ".local" / "share" / "org.swift.swiftpm";
  foundation::createDirectories(data);
  for (const fs::path& folder : {home.path(), home / ".local", home / ".local" / "share", data})
    ASSERT_TRUE(quorbelui::testing::handOver(folder));
  ASSERT_EQ(::chmod(data.c_str(), 0500), 0);
  const ConstrainedTimingEnvironment environment = with({});
  int status = quorbelui::testing::runUnprivileged([&] { return environment.hasUnwritableSwiftPMCache() ? 0 : 1; });
  if (status == quorbelui::testing::kCannotDropPrivileges) GTEST_SKIP() << "cannot run as an unprivileged user here";
  EXPECT_EQ(status, 0);
  EXPECT_EQ(entriesBelow(data), 0u);
}

TEST_F(ConstrainedTimingTest, LoadAtTwiceTheCoresIsSevere) {
  struct Case {
    std::optional<double> load;
    std::int64_t cores;
    std::optional<double> ratio;
    bool severe;
  };
  for (const Case& c : {Case{8.0, 4, 2.0, true}, Case{7.99, 4, 7.99 / 4, false}, Case{std::nullopt, 4, {}, false},
                        Case{1.0, 0, {}, false}, Case{-1.0, 4, {}, false}, Case{std::nan(""), 4, {}, false}}) {
    const auto environment = with({}, c.load, c.cores);
    EXPECT_EQ(environment.oversubscription(), c.ratio) << c.load.value_or(-99) << " on " << c.cores;
    EXPECT_EQ(environment.isSeverelyOversubscribed(), c.severe) << c.load.value_or(-99);
    EXPECT_EQ(environment.cannotHoldAbsoluteWallClockBudget(), c.severe) << c.load.value_or(-99);
    EXPECT_FALSE(environment.isActive());
  }
  EXPECT_EQ(with({}, 8.0, 4).currentLoad(), (LoadSample{8.0, 4}));
  // The process's own sources give a sample on Linux.
  EXPECT_TRUE(ConstrainedTimingEnvironment().currentLoad().has_value());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::probe
