#include "testing/build_paths.hpp"
#include "kernel/baseline/baseline_store.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <regex>
#include <set>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "kernel/baseline/baseline_json.hpp"
#include "platform/foundation/digest.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"
#include "testing/tree_builder.hpp"
#include "testing/unprivileged_child.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using foundation::readFile;
using testing::node;
using StoreError = BaselineStore::StoreError;

using testing::handOver;
using testing::kCannotDropPrivileges;
using testing::runUnprivileged;

class BaselineStoreTest : public ::testing::Test {
 protected:
  BaselineStore store() const { return BaselineStore::standard(root_); }

  static SemanticNode tree(std::string title) {
    SemanticNode root = node("screen", {node("title")});
    root.children[0].text = std::move(title);
    root.children[0].structuralPath = "root/list";
    root.children[0].frame = Rect{10.2, 0, 100, 20};
    return root;
  }

  testing::TemporaryFolder folder_{"baseline-store"};
  fs::path root_ = folder_.path();
};

std::string sha256sumOf(const fs::path& file) {
  std::string command = "sha256sum '" + file.string() + "'";
  FILE* pipe = ::popen(command.c_str(), "r");
  char buffer[65] = {};
  std::size_t count = pipe ? std::fread(buffer, 1, 64, pipe) : 0;
  if (pipe) ::pclose(pipe);
  return std::string(buffer, count);
}

std::vector<std::string> fileNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(BaselineStoreTest, StandardLayoutUnderTheRoot) {
  BaselineStore standard = BaselineStore::standard("/p");
  EXPECT_EQ(standard.directory(), fs::path("/p/quorbel-baselines"));
  EXPECT_EQ(standard.auditLog(), fs::path("/p/logs/baseline-audit.log"));
  EXPECT_EQ(standard.supersededFolder(), fs::path("/p/logs/baseline-superseded"));
  EXPECT_EQ(standard.url("..a"), fs::path("/p/quorbel-baselines/..a.tree.json"));
}

TEST_F(BaselineStoreTest, RefusesUnusableScenarioNamesBeforeTouchingAnything) {
  for (std::string name : {std::string(""), std::string("a/b"), std::string("."), std::string(".."),
                           std::string("a\tb"), std::string("a\nb"), std::string("a\u200b"), std::string("\ufeffa"),
                           std::string("a\0b", 3), std::string("a\u0085")}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(store().exists(name));
    try {
      store().update(name, tree("x"), true);
      ADD_FAILURE() << "update did not fail";
    } catch (const StoreError& error) {
      EXPECT_EQ(error, StoreError::unusableScenarioName(name));
      EXPECT_EQ(error.description(), "scenario name '" + name +
                                         "' cannot be stored: it must not be empty or contain a path separator or a "
                                         "control character");
    }
    EXPECT_THROW(store().load(name), StoreError);
  }
  EXPECT_TRUE(fs::is_empty(root_));
  for (std::string name : {"..a", ".hidden", "a.b", "with space", "\u00e9"})
    EXPECT_EQ(store().url(name).filename(), name + ".tree.json");
}

TEST_F(BaselineStoreTest, RecordsRefusesAndReplacesWithATrail) {
  BaselineStore s = store();
  EXPECT_EQ(s.update("login", tree("first"), false), BaselineStore::UpdateOutcome::created);
  EXPECT_FALSE(fs::exists(s.auditLog()));
  EXPECT_FALSE(fs::exists(s.supersededFolder()));
  fs::path file = s.url("login");
  std::string first = readFile(file);
  EXPECT_NE(first.find("\"structuralPath\": \"root/list\""), std::string::npos) << first;
  EXPECT_LT(first.find("\"scenario\""), first.find("\"schemaVersion\""));
  EXPECT_LT(first.find("\"schemaVersion\""), first.find("\"tree\""));
  EXPECT_EQ(s.load("login"), Baseline("login", "1.2", tree("first")));
  EXPECT_EQ(s.load("login").tree().children[0].frame.x, 10.0);

  try {
    s.update("login", tree("second"), false);
    ADD_FAILURE() << "replacement without acceptance did not fail";
  } catch (const StoreError& error) {
    EXPECT_EQ(error.description(),
              "refusing to overwrite the baseline for 'login' without --accept (this replaces the record of what "
              "the screen SHOULD look like)");
  }
  EXPECT_EQ(readFile(file), first);
  EXPECT_TRUE(s.auditEntries().empty());
  EXPECT_TRUE(s.supersededCopies("login").empty());

  fs::path oldCopy = root_ / "old-bytes";
  foundation::writeFileAtomically(oldCopy, first);
  EXPECT_EQ(s.update("login", tree("second"), true), BaselineStore::UpdateOutcome::replaced);
  EXPECT_EQ(s.load("login").tree().children[0].text, "second");

  std::vector<std::string> entries = s.auditEntries();
  ASSERT_EQ(entries.size(), 1u);
  std::smatch fields;
  ASSERT_TRUE(std::regex_match(entries[0], fields,
                               std::regex("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ\tscenario=login\t"
                                          "superseded-sha256=([0-9a-f]{64})")))
      << entries[0];
  EXPECT_EQ(fields[1].str(), sha256sumOf(oldCopy));
  EXPECT_TRUE(readFile(s.auditLog()).ends_with("\n"));

  std::vector<fs::path> copies = s.supersededCopies("login");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_TRUE(std::regex_match(copies[0].filename().string(), std::regex("login\\.\\d{13}\\.tree\\.json")));
  EXPECT_EQ(readFile(copies[0]), first);

  // An identical tree still counts as a replacement.
  EXPECT_EQ(s.update("login", tree("second"), true), BaselineStore::UpdateOutcome::replaced);
  EXPECT_EQ(s.auditEntries().size(), 2u);
  EXPECT_EQ(s.supersededCopies("login").size(), 2u);
}

TEST_F(BaselineStoreTest, TreeThatCannotBeEncodedTouchesNothing) {
  SemanticNode broken = tree("x");
  broken.frame.width = std::numeric_limits<double>::infinity();
  EXPECT_THROW(store().update("login", broken, true), foundation::JsonError);
  EXPECT_TRUE(fs::is_empty(root_));

  // Over an existing baseline the refusal comes first; with acceptance the
  // encoding fails before anything is written.
  BaselineStore s = store();
  s.update("login", tree("first"), false);
  std::vector<std::string> before = fileNames(s.directory());
  std::string first = readFile(s.url("login"));
  try {
    s.update("login", broken, false);
    ADD_FAILURE() << "update did not fail";
  } catch (const StoreError& error) {
    EXPECT_EQ(error.errorCase(), StoreError::Case::updateNotAccepted);
  }
  EXPECT_THROW(s.update("login", broken, true), foundation::JsonError);
  EXPECT_EQ(readFile(s.url("login")), first);
  EXPECT_EQ(fileNames(s.directory()), before);
  EXPECT_FALSE(fs::exists(s.supersededFolder()));
  EXPECT_TRUE(s.auditEntries().empty());
}

TEST_F(BaselineStoreTest, LoadOfAMissingBaselineNamesTheCommand) {
  struct Case {
    std::string name;
    std::string word;
  };
  for (const Case& c : std::vector<Case>{{"login", "login"}, {"log in", "'log in'"}, {"it's", "'it'\\''s'"}}) {
    try {
      store().load(c.name);
      ADD_FAILURE() << "load did not fail";
    } catch (const StoreError& error) {
      EXPECT_EQ(error.errorCase(), StoreError::Case::notRecorded);
      EXPECT_EQ(error.description(), "no baseline recorded for '" + c.name +
                                         "' \u2014 create one with `quorbelui baseline " + c.word +
                                         " --update --accept`");
    }
  }
  foundation::createDirectories(store().directory());
  foundation::writeFileAtomically(store().url("bad"), "{\"scenario\": \"bad\"}");
  EXPECT_THROW(store().load("bad"), foundation::JsonError);
}

TEST_F(BaselineStoreTest, SupersededCopiesOfOneMillisecondTakeTheNextSuffix) {
  BaselineStore s = store();
  auto at = std::chrono::system_clock::time_point(std::chrono::milliseconds(1700000000000));
  fs::path firstCopy = s.keepSupersededCopy("one", "a", at);
  fs::path secondCopy = s.keepSupersededCopy("two", "a", at);
  EXPECT_EQ(firstCopy.filename(), "a.1700000000000.tree.json");
  EXPECT_EQ(secondCopy.filename(), "a.1700000000000-1.tree.json");
  EXPECT_EQ(readFile(firstCopy), "one");
  EXPECT_EQ(readFile(secondCopy), "two");
  for (std::string decoy : {"a.b.1700000000000.tree.json", "a..tree.json", "a.tree.json", "a.17x.tree.json",
                            "a.1700000000000-2.tree.json", "a.\u0661\u0662.tree.json"})
    foundation::writeFileAtomically(s.supersededFolder() / decoy, "");
  std::vector<std::string> listed;
  for (const fs::path& copy : s.supersededCopies("a")) listed.push_back(copy.filename().string());
  EXPECT_EQ(listed, (std::vector<std::string>{"a.1700000000000-1.tree.json", "a.1700000000000-2.tree.json",
                                              "a.1700000000000.tree.json", "a.\u0661\u0662.tree.json"}));
  EXPECT_TRUE(s.supersededCopies("b").empty());
}

TEST_F(BaselineStoreTest, AuditEntriesSkipEmptyLines) {
  EXPECT_TRUE(store().auditEntries().empty());
  foundation::createDirectories(store().auditLog().parent_path());
  foundation::writeFileAtomically(store().auditLog(), "x\n\ny\n");
  EXPECT_EQ(store().auditEntries(), (std::vector<std::string>{"x", "y"}));
}

TEST_F(BaselineStoreTest, ReadOnlyFolderNeverLeavesAHalfWrittenBaseline) {
  // Permissions bind only an unprivileged user, so the work runs in a child
  // that drops root privileges when it has them.
  if (!handOver(root_)) GTEST_SKIP() << "cannot hand the folder over";
  BaselineStore s = store();
  BaselineStore lockedRoot = BaselineStore::standard(root_ / "locked");
  int status = runUnprivileged([&] {
    if (s.update("login", tree("first"), false) != BaselineStore::UpdateOutcome::created) return 2;
    std::string first = readFile(s.url("login"));
    std::vector<std::string> before = fileNames(s.directory());
    if (::chmod(s.directory().c_str(), 0555) != 0) return 3;
    try {
      s.update("login", tree("second"), true);
      return 4;
    } catch (const foundation::FileError&) {
    }
    if (readFile(s.url("login")) != first) return 5;
    if (fileNames(s.directory()) != before) return 6;  // no temporary file left behind

    fs::create_directory(root_ / "locked");
    if (::chmod((root_ / "locked").c_str(), 0555) != 0) return 7;
    try {
      lockedRoot.update("login", tree("first"), true);
      return 8;
    } catch (const foundation::FileError&) {
    }
    return fs::is_empty(root_ / "locked") ? 0 : 9;
  });
  if (status == kCannotDropPrivileges) GTEST_SKIP() << "cannot run as an unprivileged user here";
  EXPECT_EQ(status, 0);
}

// Audit-line digests and superseded-copy digests, each sorted.
std::pair<std::multiset<std::string>, std::multiset<std::string>> trailDigests(const BaselineStore& s,
                                                                               std::string_view scenario) {
  std::multiset<std::string> lines;
  for (const std::string& entry : s.auditEntries()) lines.insert(entry.substr(entry.rfind('=') + 1));
  std::multiset<std::string> copies;
  for (const fs::path& copy : s.supersededCopies(scenario)) copies.insert(foundation::sha256Hex(readFile(copy)));
  return {lines, copies};
}

TEST_F(BaselineStoreTest, FailedReplacementIsUndoneOrFinishedByTheNextUpdate) {
  // Permissions bind only an unprivileged user, so the failing update runs in
  // a child that drops root privileges when it has them.
  if (!handOver(root_)) GTEST_SKIP() << "cannot hand the folder over";
  struct Case {
    std::string name;
    std::function<fs::path(const BaselineStore&)> lockedPath;
    mode_t lockedMode;
    bool baselineReplaced;
  } cases[] = {
      {"copies", [](const BaselineStore& s) { return s.supersededFolder(); }, 0555, false},
      {"baselines", [](const BaselineStore& s) { return s.directory(); }, 0555, false},
      {"audit-log", [](const BaselineStore& s) { return s.auditLog(); }, 0444, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BaselineStore s = BaselineStore::standard(root_ / c.name);
    fs::path locked = c.lockedPath(s);
    int status = runUnprivileged([&] {
      s.update("login", tree("v0"), false);
      s.update("login", tree("v1"), true);
      if (::chmod(locked.c_str(), c.lockedMode) != 0) return 2;
      try {
        s.update("login", tree("v2"), true);
        return 3;
      } catch (const foundation::FileError&) {
      }
      return 0;
    });
    if (status == kCannotDropPrivileges) GTEST_SKIP() << "cannot run as an unprivileged user here";
    ASSERT_EQ(status, 0);
    EXPECT_EQ(s.load("login").tree().children[0].text, c.baselineReplaced ? "v2" : "v1");
    EXPECT_EQ(s.auditEntries().size(), 1u);
    EXPECT_EQ(s.supersededCopies("login").size(), c.baselineReplaced ? 2u : 1u);

    ASSERT_EQ(::chmod(locked.c_str(), c.lockedMode | 0200), 0);
    EXPECT_EQ(s.update("other", tree("w"), false), BaselineStore::UpdateOutcome::created);
    auto [lines, copies] = trailDigests(s, "login");
    EXPECT_EQ(lines.size(), c.baselineReplaced ? 2u : 1u);
    EXPECT_EQ(lines, copies);
    EXPECT_FALSE(fs::exists(s.pendingFile()));
    EXPECT_EQ(fileNames(s.directory()), (std::vector<std::string>{"login.tree.json", "other.tree.json"}));
  }
}

TEST_F(BaselineStoreTest, ConcurrentReplacementsFromTwoProcessesLoseNothing) {
  BaselineStore s = store();
  ASSERT_EQ(s.update("login", tree("start"), false), BaselineStore::UpdateOutcome::created);
  constexpr int kRounds = 25;
  int gate[2];
  ASSERT_EQ(::pipe(gate), 0);
  std::vector<pid_t> children;
  for (int process = 0; process < 2; ++process) {
    pid_t pid = ::fork();
    if (pid == 0) {
      ::close(gate[1]);
      char go;
      int status = ::read(gate[0], &go, 1) == 0 ? 0 : 1;  // both start when the gate closes
      try {
        for (int round = 0; round < kRounds; ++round)
          s.update("login", tree("p" + std::to_string(process) + "-" + std::to_string(round)), true);
      } catch (...) {
        status = 2;
      }
      ::_exit(status);
    }
    children.push_back(pid);
  }
  ::close(gate[0]);
  ::close(gate[1]);
  for (pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  // Every replaced version left one audit line and one copy, and no version
  // was superseded twice.
  std::multiset<std::string> auditDigests;
  for (const std::string& entry : s.auditEntries()) auditDigests.insert(entry.substr(entry.rfind('=') + 1));
  std::multiset<std::string> copyDigests;
  std::set<std::string> copiedBytes;
  for (const fs::path& copy : s.supersededCopies("login")) {
    std::string bytes = readFile(copy);
    copyDigests.insert(foundation::sha256Hex(bytes));
    copiedBytes.insert(bytes);
  }
  EXPECT_EQ(auditDigests.size(), 2u * kRounds);
  EXPECT_EQ(copiedBytes.size(), 2u * kRounds);
  EXPECT_EQ(auditDigests, copyDigests);
  EXPECT_EQ(copiedBytes.count(readFile(s.url("login"))), 0u);
}

const std::string kUpdater = quorbelui::testing::binaryDir() + "/test-programs/baseline_updater";
constexpr char kScenario[] = "login";

// An updater process of its own, talking over pipes on its standard input
// and output; one that is still running when the test stops is killed and reaped.
class Updater {
 public:
  explicit Updater(const fs::path& root) {
    int toChild[2];
    int fromChild[2];
    if (::pipe2(toChild, O_CLOEXEC) != 0) return;
    if (::pipe2(fromChild, O_CLOEXEC) != 0) {
      ::close(toChild[0]);
      ::close(toChild[1]);
      return;
    }
    // posix_spawn starts the program without copying the test's address space first.
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    std::string rootText = root.string();
    std::string scenario = kScenario;
    char* arguments[] = {const_cast<char*>(kUpdater.c_str()), rootText.data(), scenario.data(), nullptr};
    if (::posix_spawn(&pid_, kUpdater.c_str(), &actions, nullptr, arguments, environ) != 0) pid_ = -1;
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    input_ = toChild[1];
    output_ = fromChild[0];
  }
  ~Updater() {
    if (input_ >= 0) ::close(input_);
    if (output_ >= 0) ::close(output_);
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      reap();
    }
  }
  Updater(const Updater&) = delete;
  Updater& operator=(const Updater&) = delete;

  // Waits until the updater is set up, then lets it update; false when it
  // ended before.
  bool go() const {
    char byte = 0;
    return output_ >= 0 && ::read(output_, &byte, 1) == 1 && ::write(input_, "g", 1) == 1;
  }
  void kill() const { ::kill(pid_, SIGKILL); }
  // How the process ended: "killed" for SIGKILL.
  std::string reap() {
    int status = 0;
    ::waitpid(std::exchange(pid_, -1), &status, 0);
    if (WIFSIGNALED(status))
      return WTERMSIG(status) == SIGKILL ? "killed" : "signal " + std::to_string(WTERMSIG(status));
    return "exit status " + std::to_string(WEXITSTATUS(status));
  }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
};

std::vector<std::unique_ptr<Updater>> startUpdaters(const fs::path& root, int count) {
  std::vector<std::unique_ptr<Updater>> updaters;
  for (int i = 0; i < count; ++i) updaters.push_back(std::make_unique<Updater>(root));
  return updaters;
}

bool holdsTemporaries(const fs::path& folder) {
  if (!fs::exists(folder)) return false;
  std::vector<std::string> names = fileNames(folder);
  return std::any_of(names.begin(), names.end(),
                     [](const std::string& name) { return foundation::temporaryTarget(name).has_value(); });
}

TEST_F(BaselineStoreTest, UpdatersKilledAtRandomMomentsLeaveAConsistentTrail) {
  constexpr int kRounds = 300;
  constexpr int kUpdatersPerRound = 2;
  constexpr int kLongestDelayMicroseconds = 12000;

  BaselineStore s = store();
  ASSERT_EQ(s.update(kScenario, testing::node("screen"), false), BaselineStore::UpdateOutcome::created);
  unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay(0, kLongestDelayMicroseconds);

  int roundsLeavingARecord = 0;
  int roundsLeavingATemporary = 0;
  // The next round's updaters start up while this round's run.
  std::vector<std::unique_ptr<Updater>> next = startUpdaters(root_, kUpdatersPerRound);
  for (int round = 0; round < kRounds; ++round) {
    std::vector<std::unique_ptr<Updater>> updaters = std::move(next);
    if (round + 1 < kRounds) next = startUpdaters(root_, kUpdatersPerRound);
    for (const auto& updater : updaters) ASSERT_TRUE(updater->go()) << "round " << round;
    // Each updater dies at its own moment.
    std::vector<std::pair<int, const Updater*>> deaths;
    for (const auto& updater : updaters) deaths.emplace_back(delay(random), updater.get());
    std::sort(deaths.begin(), deaths.end());
    auto start = std::chrono::steady_clock::now();
    for (const auto& [at, updater] : deaths) {
      std::this_thread::sleep_until(start + std::chrono::microseconds(at));
      updater->kill();
    }
    for (const auto& updater : updaters) ASSERT_EQ(updater->reap(), "killed") << "round " << round;

    ASSERT_NO_THROW(s.load(kScenario)) << "round " << round;
    std::size_t lines = s.auditEntries().size();
    std::size_t copies = s.supersededCopies(kScenario).size();
    // Until the next update settles it, a replacement cut short may have its copy and not yet its line.
    ASSERT_LE(lines, copies) << "round " << round;
    ASSERT_LE(copies, lines + 1) << "round " << round;
    roundsLeavingARecord += fs::exists(s.pendingFile());
    roundsLeavingATemporary += holdsTemporaries(s.directory()) || holdsTemporaries(s.supersededFolder()) ||
                               holdsTemporaries(s.auditLog().parent_path());
  }

  EXPECT_EQ(s.update(kScenario, testing::node("final"), true), BaselineStore::UpdateOutcome::replaced);
  EXPECT_EQ(s.load(kScenario).tree().id, "final");

  // One line per replacement, and every line's copy is there.
  auto [lineDigests, copyDigests] = trailDigests(s, kScenario);
  EXPECT_EQ(lineDigests, copyDigests);

  EXPECT_EQ(fileNames(s.directory()), (std::vector<std::string>{"login.tree.json"}));
  EXPECT_EQ(fileNames(s.auditLog().parent_path()),
            (std::vector<std::string>{"baseline-audit.log", "baseline-audit.log.lock", "baseline-superseded"}));
  EXPECT_EQ(fileNames(s.supersededFolder()).size(), s.supersededCopies(kScenario).size());

  // Without kills inside a replacement or a write, the loop has tested nothing.
  EXPECT_GT(roundsLeavingARecord, 0);
  EXPECT_GT(roundsLeavingATemporary, 0);
  std::printf("%d of %d rounds left a replacement half done, %d a temporary file\n", roundsLeavingARecord, kRounds,
              roundsLeavingATemporary);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
