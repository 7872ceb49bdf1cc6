#include "web/browser/profile_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/foundation/file_error.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"
#include "web/devtools/web_browser_error.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

mode_t modeOf(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

std::string inUse(const std::string& profile, long pid) {
  return "profile '" + profile + "' is held by live pid " + std::to_string(pid) +
         "; a second session cannot share one browser.";
}

// Holds the guard's flock through a descriptor of its own, as another process would.
class ForeignHolder {
 public:
  explicit ForeignHolder(const std::filesystem::path& record) {
    foundation::createDirectories(record.parent_path());
    fd_ = ::open((record.string() + ".guard").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
  }
  ~ForeignHolder() { ::close(fd_); }

 private:
  int fd_;
};

template <typename Body>
std::string errorText(Body body) {
  try {
    body();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "no error";
}

class ProfileLockTest : public ::testing::Test {
 protected:
  testing::TemporaryFolder folder;
  ProfileRegistry registry{folder / "root" / "web-profiles"};
  std::filesystem::path record = registry.lockPath("default");
};

TEST_F(ProfileLockTest, RegistryPlacesProfilesAndLocksUnderTheRoot) {
  EXPECT_EQ(registry.profileDirectory("a b"), folder / "root/web-profiles/a b");
  EXPECT_EQ(registry.lockPath("a b"), folder / "root/web-profiles/locks/a b.lock");
  EXPECT_FALSE(std::filesystem::exists(folder / "root"));
}

TEST(ProfileRegistryTest, DefaultRootFollowsTheDataHome) {
  struct Case {
    EnvironmentTable environment;
    const char* root;
  } cases[] = {
      {{{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/u"}}, "/data/QuorbelUI/web-profiles"},
      {{{"HOME", "/home/u"}}, "/home/u/.local/share/QuorbelUI/web-profiles"},
      {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.local/share/QuorbelUI/web-profiles"},
      {{{"XDG_DATA_HOME", "data"}, {"HOME", "/home/u"}}, "/home/u/.local/share/QuorbelUI/web-profiles"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProfileRegistry::defaultRoot(c.environment), c.root);
}

TEST_F(ProfileLockTest, NameRuleRefusesAnythingButOneComponent) {
  using namespace std::string_literals;
  for (std::string name : {""s, "a/b"s, "/"s, "."s, ".."s, "a\0b"s}) {
    // what() is a C string: a name with NUL shows only up to it.
    std::string expected = ("profile name '" + name + "' is not a single safe directory component.").c_str();
    EXPECT_EQ(errorText([&] { registry.makeProfileDirectory(name); }), expected);
    EXPECT_EQ(errorText([&] { ProfileLock::acquire(name, registry); }), expected);
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "root"));
  for (std::string name : {"..."s, ".hidden"s, "with space"s, "locks"s, "default"s}) {
    std::filesystem::path made = registry.makeProfileDirectory(name);
    EXPECT_EQ(made, registry.profileDirectory(name));
    EXPECT_EQ(modeOf(made), 0700u) << name;
  }
  EXPECT_EQ(modeOf(folder / "root"), 0700u);
}

TEST_F(ProfileLockTest, AcquireWritesPrivateRecordAndReleaseRemovesIt) {
  auto lock = ProfileLock::acquire("default", registry);
  EXPECT_EQ(lock->path(), record);
  EXPECT_EQ(lock->lockHolderPid(), ::getpid());
  EXPECT_EQ(foundation::readFile(record), std::to_string(::getpid()) + "\n");
  EXPECT_EQ(modeOf(record), 0600u);
  EXPECT_EQ(modeOf(record.string() + ".guard"), 0600u);
  for (auto created : {folder / "root", folder / "root/web-profiles", record.parent_path()})
    EXPECT_EQ(modeOf(created), 0700u) << created;

  lock->release();
  lock->release();
  EXPECT_FALSE(std::filesystem::exists(record));
  EXPECT_TRUE(std::filesystem::exists(record.string() + ".guard"));
  lock = ProfileLock::acquire("default", registry);
  EXPECT_TRUE(std::filesystem::exists(record));
}

TEST_F(ProfileLockTest, SecondLockInOneProcessConflictsUntilTheFirstGoes) {
  auto first = ProfileLock::acquire("default", registry);
  EXPECT_EQ(errorText([&] { ProfileLock::acquire("default", registry); }), inUse("default", ::getpid()));
  auto other = ProfileLock::acquire("other", registry);
  first.reset();
  EXPECT_NE(ProfileLock::acquire("default", registry), nullptr);
}

TEST_F(ProfileLockTest, HeldGuardReportsThePidTheRecordNames) {
  struct Case {
    const char* record;
    long pid;
  } cases[] = {
      {" 4242 \n", 4242},   {"+17\n", 17}, {"\t99", 99}, {"0\n", -1}, {"-5\n", -1},     {"12ab\n", -1},
      {"2147483648\n", -1}, {"", -1},      {"++3", -1},  {"1 2", -1}, {"\xff\xfe", -1}, {"2147483647", 2147483647},
  };
  ForeignHolder holder(record);
  for (const Case& c : cases) {
    foundation::writeFileAtomically(record, c.record);
    EXPECT_EQ(errorText([&] { ProfileLock::acquire("default", registry); }), inUse("default", c.pid)) << c.record;
    EXPECT_EQ(foundation::readFile(record), c.record);
  }
  std::filesystem::remove(record);
  EXPECT_EQ(errorText([&] { ProfileLock::acquire("default", registry); }), inUse("default", -1));
}

TEST_F(ProfileLockTest, FreeGuardMakesAnyRecordStale) {
  // A live pid in the record (this process's, or init's) does not keep a free guard from being taken.
  for (std::string named : {std::to_string(::getpid()), std::string("1"), std::string("garbage")}) {
    foundation::createDirectories(record.parent_path());
    foundation::writeFileAtomically(record, named + "\n");
    auto lock = ProfileLock::acquire("default", registry);
    EXPECT_EQ(foundation::readFile(record), std::to_string(::getpid()) + "\n");
  }
}

TEST_F(ProfileLockTest, ReleaseLeavesANewerHoldersRecord) {
  auto lock = ProfileLock::acquire("default", registry);
  foundation::writeFileAtomically(record, "4242\n");
  lock.reset();
  EXPECT_EQ(foundation::readFile(record), "4242\n");
  auto again = ProfileLock::acquire("default", registry);
  EXPECT_EQ(foundation::readFile(record), std::to_string(::getpid()) + "\n");
}

TEST_F(ProfileLockTest, FileFailuresAreReported) {
  foundation::createDirectories(record.parent_path());
  std::filesystem::create_symlink(folder / "elsewhere", record.string() + ".guard");
  EXPECT_EQ(errorText([&] { ProfileLock::acquire("default", registry); }),
            "lock file operation on '" + record.string() + "' failed: cannot open coordination lock");
  EXPECT_FALSE(std::filesystem::exists(folder / "elsewhere"));

  std::filesystem::path blocked = registry.lockPath("blocked");
  std::filesystem::create_directories(blocked / "occupied");
  EXPECT_EQ(errorText([&] { ProfileLock::acquire("blocked", registry); }),
            "lock file operation on '" + blocked.string() + "' failed: cannot write owner pid");
  std::filesystem::remove_all(blocked);
  EXPECT_NE(ProfileLock::acquire("blocked", registry), nullptr);

  ProfileRegistry underFile(folder / "file");
  foundation::writeFileAtomically(folder / "file", "x");
  try {
    ProfileLock::acquire("default", underFile);
    FAIL() << "no error";
  } catch (const foundation::FileError& error) {
    EXPECT_EQ(error.errorCase(), foundation::FileError::Case::cannotCreateFolder);
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
