#include "workbench/core/store/workbench_store.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"
#include "workbench/core/store/workbench_failure.hpp"

namespace quorbelui::workbench {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;

mode_t modeOf(const fs::path& path) {
  struct stat status;
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

cli::ProjectCheckReport reportNamed(const std::string& name) {
  return cli::ProjectCheckReport({cli::ProjectCheckReport::Entry{name, "pass", std::nullopt, std::nullopt}});
}

void writeState(const fs::path& file, std::string_view text) {
  fs::create_directories(file.parent_path());
  foundation::writeFileAtomically(file, text);
}

class WorkbenchStoreTest : public ::testing::Test {
 protected:
  quorbelui::testing::TemporaryFolder folder{"workbench-store"};
  fs::path stateFile = folder / "data/QuorbelUI/workbench/state.json";
};

TEST_F(WorkbenchStoreTest, StateFilesLoadLenientlyAtTheTopAndStrictlyInside) {
  auto history = [](std::string_view time) {
    return R"({"history":[{"timestamp":")" + std::string(time) +
           R"(","project":"/p","status":"pass","report":{"status":"pass","checks":[]}}]})";
  };
  struct Case {
    const char* label;
    std::string text;
    bool loadError;
    std::size_t history;
  };
  const Case cases[] = {
      {"empty object", "{}", false, 0},
      {"one history entry", history("2026-01-02T03:04:05Z"), false, 1},
      {"unknown members", R"({"other":1,"projects":[]})", false, 0},
      {"array", "[]", true, 0},
      {"not JSON", "{", true, 0},
      {"fractional seconds", history("2026-01-02T03:04:05.5Z"), true, 0},
      {"an offset", history("2026-01-02T03:04:05+01:00"), true, 0},
      {"project without name", R"({"projects":[{"path":"/p"}]})", true, 0},
      {"setup flag of the wrong type", R"({"setupCompleted":"yes"})", true, 0},
  };
  for (const Case& c : cases) {
    writeState(stateFile, c.text);
    WorkbenchStore store(stateFile);
    EXPECT_EQ(store.loadError().has_value(), c.loadError) << c.label;
    EXPECT_EQ(store.history().size(), c.history) << c.label;
    EXPECT_FALSE(store.setupCompleted()) << c.label;
    EXPECT_FALSE(store.selectedProject()) << c.label;
  }
  fs::remove(stateFile);
  EXPECT_FALSE(WorkbenchStore(stateFile).loadError()) << "a missing file is a first launch";

  // Well formed, but larger than twenty reports: refused unread.
  {
    std::ofstream large(stateFile, std::ios::binary);
    large << R"({"setupCompleted":true,"padding":")";
    const std::string block(1 << 20, ' ');
    for (std::size_t written = 0; written <= WorkbenchStore::maximumStateBytes; written += block.size()) large << block;
    large << R"("})";
  }
  WorkbenchStore large(stateFile);
  EXPECT_TRUE(large.loadError());
  EXPECT_FALSE(large.setupCompleted());
}

TEST_F(WorkbenchStoreTest, ChangesAreSavedWholeAndReadBack) {
  fs::create_directories(folder / "projects/alpha");
  fs::create_symlink(folder / "projects/alpha", folder / "link");
  WorkbenchStore store(stateFile);
  store.addProject(folder / "projects/alpha/.");
  store.addProject(folder / "link");
  store.record(reportNamed("home"), store.selectedProject().value());
  store.markSetupCompleted(true);

  const std::string resolved = fs::canonical(folder / "projects/alpha").string();
  ASSERT_EQ(store.projects().size(), 1u);
  EXPECT_EQ(store.projects()[0], (WorkbenchStore::Project{resolved, "alpha"}));
  std::string text = foundation::readFile(stateFile);
  EXPECT_NE(text.back(), '\n');
  EXPECT_NE(text.find(resolved), std::string::npos) << "slashes are written unescaped";

  WorkbenchStore again(stateFile);
  EXPECT_EQ(again.projects(), store.projects());
  EXPECT_EQ(again.selectedProject(), resolved);
  ASSERT_EQ(again.history().size(), 1u);
  EXPECT_EQ(again.history()[0].report.checks[0].name, "home");
  EXPECT_EQ(again.history()[0].timestamp, store.history()[0].timestamp);
  EXPECT_TRUE(again.setupCompleted());
}

TEST_F(WorkbenchStoreTest, RefusalsChangeNothing) {
  fs::create_directories(folder / "p");
  foundation::writeFileAtomically(folder / "file", "x");
  WorkbenchStore store(stateFile);
  for (fs::path bad : {folder / "file", folder / "missing"})
    EXPECT_THROW(store.addProject(bad), WorkbenchFailure) << bad;
  EXPECT_THROW(store.select("/not/listed"), WorkbenchFailure);
  EXPECT_THROW(store.saveChecks(R"({"checks":[]})"), WorkbenchFailure) << "no project selected";
  EXPECT_FALSE(fs::exists(stateFile));
  store.addProject(folder / "p");
  EXPECT_FALSE(store.checks()) << "no checks file";
  EXPECT_ANY_THROW(store.saveChecks(R"({"checks":[]})")) << "fewer than one check";
  EXPECT_FALSE(fs::exists(folder / "p/.quorbelui"));
}

TEST_F(WorkbenchStoreTest, TheTwentyFirstRecordDropsTheOldestOfAnyProject) {
  fs::create_directories(folder / "a");
  fs::create_directories(folder / "b");
  WorkbenchStore store(stateFile);
  for (int i = 0; i < 21; ++i) store.record(reportNamed("run" + std::to_string(i)), i % 2 ? "/a" : "/b");
  ASSERT_EQ(store.history().size(), 20u);
  EXPECT_EQ(store.history().front().report.checks[0].name, "run20");
  EXPECT_EQ(store.history().back().report.checks[0].name, "run1");
  EXPECT_EQ(WorkbenchStore(stateFile).history().size(), 20u);
}

TEST_F(WorkbenchStoreTest, PrivateModesHoldUnderAnOpenUmask) {
  writeState(folder / "old/state.json", "{}");
  fs::permissions(folder / "old/state.json", fs::perms(0666));
  const mode_t saved = ::umask(0);
  {
    WorkbenchStore fresh(stateFile);
    fresh.markSetupCompleted(true);
    WorkbenchStore old(folder / "old/state.json");
    old.markSetupCompleted(true);
  }
  ::umask(saved);
  EXPECT_EQ(modeOf(stateFile), 0600u);
  EXPECT_EQ(modeOf(stateFile.parent_path()), 0700u);
  EXPECT_EQ(modeOf(folder / "data/QuorbelUI"), 0700u);
  EXPECT_EQ(modeOf(folder / "old/state.json"), 0600u) << "the replaced file has the private mode too";
}

TEST_F(WorkbenchStoreTest, AnUnreadableStateIsSetAsideAtTheFirstSave) {
  writeState(stateFile, R"({"projects":"broken"})");
  WorkbenchStore store(stateFile);
  ASSERT_EQ(store.loadError(), std::string(WorkbenchStore::loadErrorText));
  EXPECT_EQ(foundation::readFile(stateFile), R"({"projects":"broken"})") << "loading never writes";
  store.markSetupCompleted(true);

  std::vector<fs::path> aside;
  for (const auto& item : fs::directory_iterator(stateFile.parent_path()))
    if (item.path().filename().string().starts_with("state.json.unreadable-")) aside.push_back(item.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(foundation::readFile(aside[0]), R"({"projects":"broken"})");
  EXPECT_EQ(modeOf(aside[0]), 0600u);
  EXPECT_TRUE(WorkbenchStore(stateFile).setupCompleted());
  EXPECT_EQ(store.loadError(), std::string(WorkbenchStore::loadErrorText)) << "kept for the store's life";
}

TEST_F(WorkbenchStoreTest, ChecksAreSavedNormalisedAndReadAnew) {
  fs::create_directories(folder / "p");
  WorkbenchStore store(stateFile);
  store.addProject(folder / "p");
  const std::string before = foundation::readFile(stateFile);
  store.saveChecks(R"({ "checks" : [ {"url":"http://127.0.0.1/a/b","name":"home","kind":"web"} ] })");
  const fs::path file = fs::canonical(folder / "p") / ".quorbelui/checks.json";
  EXPECT_EQ(foundation::readFile(file),
            "{\n  \"checks\": [\n    {\n      \"kind\": \"web\",\n      \"name\": \"home\",\n"
            "      \"url\": \"http://127.0.0.1/a/b\"\n    }\n  ]\n}");
  EXPECT_EQ(foundation::readFile(stateFile), before);
  ASSERT_TRUE(store.checks());
  EXPECT_EQ(store.checks()->checks[0].name, "home");
  foundation::writeFileAtomically(file, "{");
  EXPECT_ANY_THROW(store.checks());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::workbench
