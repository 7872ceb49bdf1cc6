#include "kernel/baseline/baseline_store.hpp"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <regex>
#include <set>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "kernel/baseline/baseline_json.hpp"
#include "platform/foundation/digest.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui {
namespace {

namespace fs = std::filesystem;
using foundation::readFile;
using testing::node;
using StoreError = BaselineStore::StoreError;

constexpr uid_t kNobody = 65534;
constexpr int kCannotDropPrivileges = 77;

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

  // Runs the work in a forked child and gives its exit status; the child
  // reports through its status only, never through the test framework.
  static int inChild(const std::function<int()>& work) {
    pid_t pid = ::fork();
    if (pid == 0) {
      int status = 1;
      try {
        status = work();
      } catch (...) {
        status = 99;
      }
      ::_exit(status);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
      EXPECT_EQ(error.description(), "no baseline recorded for '" + c.name + "' \u2014 create one with `quorbelui baseline " +
                                         c.word + " --update --accept`");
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
  if (::geteuid() == 0 && ::chown(root_.c_str(), kNobody, kNobody) != 0) GTEST_SKIP() << "cannot hand the folder over";
  BaselineStore s = store();
  BaselineStore lockedRoot = BaselineStore::standard(root_ / "locked");
  int status = inChild([&] {
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
      return kCannotDropPrivileges;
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

}  // namespace
}  // namespace quorbelui
