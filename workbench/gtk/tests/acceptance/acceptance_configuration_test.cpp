// The acceptance configuration: what is read, what is refused with which
// text, and the path rules on a real output root.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>

#include "platform/foundation/file_error.hpp"
#include "platform/foundation/json_error.hpp"
#include "testing/temporary_folder.hpp"
#include "workbench/gtk/acceptance/acceptance_configuration.hpp"
#include "workbench/gtk/acceptance/workbench_acceptance.hpp"

namespace quorbelui::workbench {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;

constexpr std::string_view kInvalid = "invalid acceptance configuration";
constexpr std::string_view kOutside = "acceptance paths must stay inside their owned root";
constexpr std::string_view kAccepted = "";

// A prepared output root (0700) with two project folders.
struct OutputRoot {
  testing::TemporaryFolder folder;
  fs::path root = fs::canonical(folder.path()) / "root";
  OutputRoot() {
    fs::create_directories(root / "project-a");
    fs::create_directories(root / "project-b");
    fs::permissions(root, fs::perms::owner_all);
  }

  // The members of a valid configuration, as JSON texts; `change` edits them
  // (an empty text removes the member).
  std::string text(const std::map<std::string, std::string>& change = {}) const {
    std::map<std::string, std::string> members = {
        {"schema", "1"},
        {"run_id", "\"0f8fad5b-d9cb-469f-a165-70867728950E\""},
        {"output_root", "\"" + root.string() + "\""},
        {"project_a", "\"" + (root / "project-a").string() + "\""},
        {"project_b", "\"" + (root / "project-b").string() + "\""},
        {"fixture_url", "\"http://127.0.0.1:8123/fixture\""},
        {"timeout_seconds", "240"},
    };
    for (const auto& [key, value] : change) members[key] = value;
    std::string out = "{";
    for (const auto& [key, value] : members) {
      if (value.empty()) continue;
      out += (out.size() > 1 ? "," : "") + ("\"" + key + "\":" + value);
    }
    return out + "}";
  }

  fs::path write(const std::string& bytes, const fs::path& name = "config.json") const {
    const fs::path file = root / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
};

// The description the reader fails with; kAccepted when it reads the file.
std::string outcome(const fs::path& file) {
  try {
    AcceptanceConfiguration::read(file);
    return std::string(kAccepted);
  } catch (const WorkbenchAcceptance::Failure& failure) {
    return failure.description();
  }
}

TEST(AcceptanceConfigurationTest, ReadsAValidConfiguration) {
  OutputRoot output;
  const AcceptanceConfiguration read = AcceptanceConfiguration::read(output.write(output.text()));
  EXPECT_EQ(read.root, output.root);
  EXPECT_EQ(read.projectA, output.root / "project-a");
  EXPECT_EQ(read.projectB, output.root / "project-b");
  EXPECT_EQ(read.runID, "0f8fad5b-d9cb-469f-a165-70867728950E");
  EXPECT_EQ(read.fixtureURL, "http://127.0.0.1:8123/fixture");
  EXPECT_EQ(read.timeoutSeconds, 240);
  EXPECT_EQ(read.motionHost, "detached");
}

TEST(AcceptanceConfigurationTest, MembersAreCheckedOneByOne) {
  struct Case {
    std::map<std::string, std::string> change;
    std::string_view expected;
  };
  const Case cases[] = {
      {{{"motion_host", "\"offscreen-window\""}}, kAccepted},
      {{{"motion_host", "\"invisible-window\""}}, kAccepted},
      {{{"motion_host", "\"Detached\""}}, kInvalid},
      {{{"motion_host", "1"}}, kInvalid},
      {{{"extra", "true"}}, kInvalid},
      {{{"schema", ""}}, kInvalid},
      {{{"schema", "2"}}, kInvalid},
      {{{"run_id", "\"0f8fad5b-d9cb-469f-a165-70867728950\""}}, kInvalid},
      {{{"run_id", "\"0f8fad5bd-9cb-469f-a165-70867728950e\""}}, kInvalid},
      {{{"output_root", "7"}}, kInvalid},
      {{{"timeout_seconds", "1"}}, kAccepted},
      {{{"timeout_seconds", "300"}}, kAccepted},
      {{{"timeout_seconds", "0.5"}}, kInvalid},
      {{{"timeout_seconds", "300.5"}}, kInvalid},
      {{{"timeout_seconds", "\"5\""}}, kInvalid},
      {{{"fixture_url", "\"http://127.0.0.1:9/a/b?c=d\""}}, kAccepted},
      {{{"fixture_url", "\"https://127.0.0.1:8123/fixture\""}}, kInvalid},
      {{{"fixture_url", "\"http://localhost:8123/fixture\""}}, kInvalid},
      {{{"fixture_url", "\"http://127.0.0.1/fixture\""}}, kInvalid},
      {{{"fixture_url", "\"http://user@127.0.0.1:8123/fixture\""}}, kInvalid},
      {{{"fixture_url", "\"http://user:secret@127.0.0.1:8123/\""}}, kInvalid},
      {{{"fixture_url", "\"http://127.0.0.1:8123/fixture#top\""}}, kInvalid},
      {{{"fixture_url", "\"/fixture\""}}, kInvalid},
  };
  for (const Case& each : cases) {
    OutputRoot output;
    const std::string text = output.text(each.change);
    EXPECT_EQ(outcome(output.write(text)), each.expected) << text;
  }
}

TEST(AcceptanceConfigurationTest, SizeAndShapeOfTheFile) {
  OutputRoot output;
  const std::string valid = output.text();
  EXPECT_EQ(outcome(output.write(valid + std::string(16384 - valid.size(), ' '))), kAccepted);
  EXPECT_EQ(outcome(output.write(valid + std::string(16385 - valid.size(), ' '))), kInvalid);
  EXPECT_EQ(outcome(output.write("[]")), kInvalid);
  // Text that is not JSON fails with the reader's own error.
  for (const char* text : {"{", ""})
    EXPECT_THROW(AcceptanceConfiguration::read(output.write(text)), foundation::JsonError) << text;
  EXPECT_THROW(AcceptanceConfiguration::read(output.root / "missing.json"), foundation::FileError);
}

TEST(AcceptanceConfigurationTest, PathRules) {
  struct Case {
    const char* name;
    std::function<fs::path(OutputRoot&)> prepare;  // gives the configuration file
    std::string_view expected;
  };
  const Case cases[] = {
      {"root 0755",
       [](OutputRoot& o) {
         fs::permissions(o.root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
         return o.write(o.text());
       },
       kOutside},
      {"root behind a link",
       [](OutputRoot& o) {
         const fs::path link = o.folder / "link";
         fs::create_directory_symlink(o.root, link);
         return o.write(o.text({{"output_root", "\"" + link.string() + "\""}}));
       },
       kOutside},
      {"root holding state.json",
       [](OutputRoot& o) {
         o.write("{}", "state.json");
         return o.write(o.text());
       },
       kOutside},
      {"configuration in a subfolder", [](OutputRoot& o) { return o.write(o.text(), "project-a/config.json"); },
       kOutside},
      {"project outside the root",
       [](OutputRoot& o) {
         fs::create_directories(o.folder / "elsewhere");
         return o.write(o.text({{"project_a", "\"" + (o.folder / "elsewhere").string() + "\""}}));
       },
       kOutside},
      {"project equal to the root",
       [](OutputRoot& o) {
         return o.write(o.text({{"project_b", "\"" + o.root.string() + "/.\""}}));
       },
       kOutside},
      {"project's checks file behind a link",
       [](OutputRoot& o) {
         fs::create_directory_symlink(o.folder.path(), o.root / "project-a" / ".quorbelui");
         return o.write(o.text());
       },
       kOutside},
      {"dot segments are standardized",
       [](OutputRoot& o) {
         return o.write(o.text({{"project_a", "\"" + o.root.string() + "/project-b/../project-a/\""}}));
       },
       kAccepted},
      {"a missing project is left to the store",
       [](OutputRoot& o) {
         fs::remove(o.root / "project-a");
         return o.write(o.text());
       },
       kAccepted},
  };
  for (const Case& each : cases) {
    OutputRoot output;
    EXPECT_EQ(outcome(each.prepare(output)), each.expected) << each.name;
  }
  OutputRoot missing;
  const fs::path file = missing.folder / "config.json";
  std::ofstream(file) << missing.text({{"output_root", "\"" + (missing.folder / "none").string() + "\""}});
  EXPECT_THROW(AcceptanceConfiguration::read(file), foundation::FileError);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::workbench
