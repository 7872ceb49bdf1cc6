// `quorbelui discover` as a user meets it: the built program with the real
// quorbelui-discover beside it, and a copy of it alone in a temporary folder,
// then beside stand-in programs written as shell scripts.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front_ends/discover/screen_census.hpp"
#include "testing/child_run.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/build_paths.hpp"
#include "testing/golden_file.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli::testing {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using quorbelui::testing::MatchesGolden;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

const std::string kBuiltProgram = quorbelui::testing::binaryDir() + "/programs/quorbelui";
const std::string kBuiltDiscover = quorbelui::testing::binaryDir() + "/programs/quorbelui-discover";
const std::string kSwiftApp = quorbelui::testing::sourcePath("cli/tests/fixtures/swift-app").string();
const std::string kShop = quorbelui::testing::sourcePath("discover/tests/fixtures/shop").string();
constexpr const char* kNoProgramNotice =
    "quorbelui: quorbelui-discover is unavailable (no quorbelui-discover executable beside this one); falling back "
    "to the lexical scan, which cannot see generics, extensions or stored properties and builds no subjects for views "
    "that need data\n";

std::string noticeFor(const std::string& reason) {
  return "quorbelui: quorbelui-discover is unavailable (" + reason +
         "); falling back to the lexical scan, which cannot see generics, extensions or stored properties and builds "
         "no subjects for views that need data\n";
}

class DiscoverProcessTest : public ::testing::Test {
 protected:
  quorbelui::testing::TemporaryFolder folder{"quorbelui-discover-cmd"};

  // Runs the program with the folder as its current folder.
  ChildResult run(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> shell{"-c", "cd \"$0\" && exec \"$@\"", folder.path().string(), program};
    shell.insert(shell.end(), arguments.begin(), arguments.end());
    return runChild("/bin/sh", shell);
  }
  void fake(const std::string& body, mode_t mode = 0755) {
    fs::remove(folder / "bin/quorbelui-discover");
    foundation::writeFileAtomically(folder / "bin/quorbelui-discover", "#!/bin/sh\n" + body + "\n", mode);
  }
};

TEST_F(DiscoverProcessTest, TheRealProgramBesideAnswersTheCensus) {
  const ChildResult listed = run(kBuiltProgram, {"discover", kShop});
  ASSERT_EQ(listed.status, 0) << listed.err;
  const ChildResult direct = run(kBuiltDiscover, {"census", kShop});
  const std::string reencoded = foundation::jsonDocument(ScreenCensus::reportFromJson(direct.out));
  EXPECT_EQ(listed.out, reencoded);
  EXPECT_THAT(listed.out, HasSubstr("\"heuristic\":false"));
  EXPECT_THAT(listed.out, ::testing::Not(HasSubstr("diagnostics")));
  EXPECT_EQ(listed.err, direct.err);
}

TEST_F(DiscoverProcessTest, ACopyAloneFallsBackAndStandInsAreJudgedByWhatTheyDo) {
  fs::create_directories(folder / "bin");
  fs::copy_file(kBuiltProgram, folder / "bin/quorbelui");
  const std::string program = (folder / "bin/quorbelui").string();

  const ChildResult summary = run(program, {"discover", kSwiftApp, "--summary"});
  EXPECT_EQ(summary.status, 0);
  EXPECT_EQ(summary.err, kNoProgramNotice);
  EXPECT_THAT(summary.out, HasSubstr("UNCOVERED swiftui-view  SettingsView  Sources/App/SettingsView.swift:12  "
                                     "(needs data)\n"));
  EXPECT_THAT(summary.out, EndsWith("\n1 of 9 views covered (lexical scan; every view, helpers included, not only "
                                    "top-level screens)\n"));
  ChildResult json = run(program, {"discover", kSwiftApp, "--pretty"});
  EXPECT_EQ(json.status, 0);
  json.out.replace(json.out.find(kSwiftApp), kSwiftApp.size(), "<root>");
  EXPECT_THAT(json.out, MatchesGolden("cli/tests/fixtures/golden/discover-swift-app.json"));

  const std::vector<std::string> emit{"discover", kSwiftApp, "--emit-subjects", "Gen/Subjects.swift",
                                      "--import", "App",     "--summary"};
  const ChildResult emitted = run(program, emit);
  EXPECT_EQ(emitted.status, 0);
  const fs::path subjects = fs::canonical(folder.path()) / "Gen/Subjects.swift";
  EXPECT_EQ(emitted.out, "wrote 1 subject(s) to " + subjects.string() +
                             "; skipped 4 (needs data: 2, not an identifier: 0, not visible from the runner: 2, in a "
                             "module not imported: 0)\ninternal views are listed with --testable-import <module> "
                             "(debug builds) or when made public\n");
  const std::string written = foundation::readFile(subjects);
  EXPECT_THAT(written, MatchesGolden("cli/tests/fixtures/golden/discover-subjects.swift"));
  EXPECT_EQ(run(program, emit).out, emitted.out);
  EXPECT_EQ(foundation::readFile(subjects), written);

  struct Refusal {
    std::vector<std::string> arguments;
    std::string err;
  };
  for (const Refusal& r : std::vector<Refusal>{
           {{"discover", kSwiftApp, "--emit-subjects", "Other.swift", "--import", "9Lives"},
            "quorbelui: --import \"9Lives\" is not a Swift module name (letters, digits and underscores; not starting "
            "with a digit)\n"},
       }) {
    const ChildResult refused = run(program, r.arguments);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, r.err);
  }
  EXPECT_FALSE(fs::exists(folder / "Other.swift"));
  const ChildResult nope = run(program, {"discover", "nope"});
  EXPECT_EQ(nope.status, 2);
  EXPECT_THAT(nope.err, StartsWith("quorbelui: "));
  EXPECT_THAT(nope.err, HasSubstr("nope"));
  EXPECT_EQ(nope.out, "");

  // Stand-ins beside the copy.
  const std::string at = "quorbelui-discover at " + (folder / "bin/quorbelui-discover").string() + ": ";
  fake("echo partial; echo 'cannot read' >&2; exit 2");
  ChildResult failed = run(program, {"discover", kSwiftApp});
  EXPECT_EQ(failed.status, 2);
  EXPECT_EQ(failed.out, "partial\n");
  EXPECT_EQ(failed.err, "cannot read\n");

  fake("echo boom >&2; exit 3");
  ChildResult boom = run(program, {"discover", kSwiftApp, "--summary"});
  EXPECT_EQ(boom.status, 0);
  EXPECT_EQ(boom.err, noticeFor(at + "it exited 3: boom"));
  EXPECT_EQ(boom.out, summary.out);

  fake("echo not a census");
  ChildResult noReport = run(program, {"discover", kSwiftApp, "--summary"});
  EXPECT_EQ(noReport.err, noticeFor("its output is not a census report"));
  EXPECT_EQ(noReport.out, summary.out);

  fake("echo '{\"path\":\"x\",\"subjects\":[]}'");
  ChildResult notSubjects = run(program, emit);
  EXPECT_EQ(notSubjects.err, noticeFor("its output is not a subjects report"));
  EXPECT_EQ(notSubjects.out, emitted.out);

  fake("echo 'wrote 7 subject(s) by the stand-in'");
  EXPECT_EQ(run(program, emit).out, "wrote 7 subject(s) by the stand-in\n");

  // A link to the copy finds the stand-in beside its target, not beside the link.
  fs::create_directories(folder / "link");
  fs::create_symlink(folder / "bin/quorbelui", folder / "link/quorbelui");
  foundation::writeFileAtomically(folder / "link/quorbelui-discover", "#!/bin/sh\nexit 9\n", 0755);
  fake("echo from-target >&2; exit 4");
  EXPECT_EQ(run((folder / "link/quorbelui").string(), {"discover", kSwiftApp, "--summary"}).err,
            noticeFor(at + "it exited 4: from-target"));

  fake("echo never run >&2; exit 5", 0644);
  EXPECT_EQ(run(program, {"discover", kSwiftApp, "--summary"}).err, kNoProgramNotice);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli::testing
