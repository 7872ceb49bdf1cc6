#include "workbench/core/resources/workbench_resources.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "platform/foundation/file_error.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"
#include "workbench/core/resources/workbench_settings.hpp"

namespace quorbelui::workbench {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using Case = WorkbenchResourcesError::Case;

void page(const fs::path& folder) {
  fs::create_directories(folder);
  foundation::writeFileAtomically(folder / "index.html", "<html></html>");
}

TEST(WorkbenchResources, ExactlyOneLayoutOfRealFoldersWithARegularPage) {
  struct Row {
    const char* label;
    std::function<void(const fs::path&)> build;
    // The page folder below the bundle, or the failure.
    const char* found;
    std::optional<Case> failure;
  };
  const Row rows[] = {
      {"flat", [](const fs::path& b) { page(b / "Resources"); }, "Resources", std::nullopt},
      {"nested", [](const fs::path& b) { page(b / "Contents/Resources/Resources"); }, "Contents/Resources/Resources",
       std::nullopt},
      {"both",
       [](const fs::path& b) {
         page(b / "Resources");
         page(b / "Contents/Resources/Resources");
       },
       nullptr, Case::missingOrAmbiguousLayout},
      {"neither", [](const fs::path& b) { fs::create_directories(b / "Other"); }, nullptr,
       Case::missingOrAmbiguousLayout},
      {"Contents a file beside a valid flat layout",
       [](const fs::path& b) {
         page(b / "Resources");
         foundation::writeFileAtomically(b / "Contents", "");
       },
       nullptr, Case::invalidDirectory},
      {"a linked layout folder",
       [](const fs::path& b) {
         page(b / "real");
         fs::create_symlink(b / "real", b / "Resources");
       },
       nullptr, Case::invalidDirectory},
      {"index.html a folder", [](const fs::path& b) { fs::create_directories(b / "Resources/index.html"); }, nullptr,
       Case::invalidPage},
      {"index.html a link",
       [](const fs::path& b) {
         page(b / "real");
         fs::create_directories(b / "Resources");
         fs::create_symlink(b / "real/index.html", b / "Resources/index.html");
       },
       nullptr, Case::invalidPage},
  };
  for (const Row& row : rows) {
    quorbelui::testing::TemporaryFolder bundle{"workbench-bundle"};
    row.build(bundle.path());
    if (row.found) {
      EXPECT_EQ(WorkbenchResources::directory(bundle / "x/.."), bundle / row.found) << row.label;
      continue;
    }
    try {
      WorkbenchResources::directory(bundle.path());
      ADD_FAILURE() << row.label << ": accepted";
    } catch (const WorkbenchResourcesError& error) {
      EXPECT_EQ(error.errorCase(), *row.failure) << row.label;
    }
  }
}

TEST(WorkbenchResources, AMissingPageIsTheFileSystemsError) {
  quorbelui::testing::TemporaryFolder bundle{"workbench-bundle"};
  fs::create_directories(bundle / "Resources");
  try {
    WorkbenchResources::directory(bundle.path());
    ADD_FAILURE() << "accepted";
  } catch (const foundation::FileError& error) {
    EXPECT_EQ(error.errorNumber(), ENOENT);
  }
}

TEST(WorkbenchSettings, OnlyValidWebAddressesAreKept) {
  quorbelui::testing::TemporaryFolder bundle{"workbench-bundle"};
  struct Row {
    const char* file;
    const char* docs;
    const char* feedback;
  };
  const Row rows[] = {
      {R"({"docsURL":"https://example.test/docs","feedbackURL":"http://example.test/f?x=1"})",
       "https://example.test/docs", "http://example.test/f?x=1"},
      {R"({"docsURL":"","feedbackURL":"not a url"})", "", ""},
      {R"x({"docsURL":"javascript:alert(1)","feedbackURL":"file:///etc/passwd"})x", "", ""},
      {R"({"docsURL":7,"feedbackURL":"https://example.test/f"})", "", "https://example.test/f"},
      {R"({"feedbackURL":"https:///nohost"})", "", ""},
      {"not json", "", ""},
  };
  for (const Row& row : rows) {
    foundation::writeFileAtomically(bundle / "settings.json", row.file);
    WorkbenchSettings settings = WorkbenchSettings::read(bundle.path());
    EXPECT_EQ(settings.docsURL, row.docs) << row.file;
    EXPECT_EQ(settings.feedbackURL, row.feedback) << row.file;
  }
  fs::remove(bundle / "settings.json");
  EXPECT_EQ(WorkbenchSettings::read(bundle.path()).docsURL, "");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::workbench
