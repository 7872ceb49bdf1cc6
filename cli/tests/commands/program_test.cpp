// Runs the built quorbelui program as a child process and checks what it
// prints and how it ends.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "testing/child_run.hpp"
#include "testing/build_paths.hpp"
#include "testing/golden_file.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using quorbelui::testing::MatchesGolden;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using testing::runChild;
using ::testing::StartsWith;

const std::string kProgram = quorbelui::testing::binaryDir() + "/programs/quorbelui";

std::string fixture(const std::string& name) {
  return quorbelui::testing::sourcePath("cli/tests/fixtures/" + name).string();
}
std::string fixtureText(const std::string& name) {
  return quorbelui::testing::readSourceFile("cli/tests/fixtures/" + name);
}

// One JSON document on one line, ending with a line feed.
const auto kOneCompactDocument = MatchesRegex("\\{[^\n]*\\}\n");
// One diagnostic line of a failed command.
const auto kOneErrorLine = MatchesRegex("quorbelui: [^\n]+\n");

using Input = std::function<std::string()>;

Input none() {
  return [] { return std::string(); };
}
Input text(const std::string& name) {
  return [name] { return fixtureText(name); };
}
Input spaces(std::size_t count) {
  return [count] { return std::string(count, ' '); };
}

struct Case {
  const char* title;
  std::vector<std::string> arguments;
  Input input;
  int status;
  ::testing::Matcher<const std::string&> out;
  ::testing::Matcher<const std::string&> err;
  // Where the program's channels go; by default pipes read to their end.
  testing::ChildChannel outChannel = {};
  testing::ChildChannel errChannel = {};
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.title; }

class ProgramTest : public ::testing::TestWithParam<Case> {};

TEST_P(ProgramTest, PrintsAndEndsAsExpected) {
  const Case& c = GetParam();
  testing::ChildResult result = runChild(kProgram, c.arguments, c.input(), c.outChannel, c.errChannel);
  EXPECT_EQ(result.status, c.status);
  EXPECT_THAT(result.out, c.out);
  EXPECT_THAT(result.err, c.err);
}

const std::string kBeyondRootJudgedAtRoot = "outside the 400 x 300 pt viewport";

// Standard output refusing the document.
const testing::ChildChannel kDevFull = testing::ChildChannel::toFile("/dev/full");
const testing::ChildChannel kClosed = testing::ChildChannel::closed();
// The reader goes after 10 bytes, while the writer is still writing.
const testing::ChildChannel kPipeClosedEarly = testing::ChildChannel::pipeClosedAfter(10);
const testing::ChildChannel kPipe = {};
// A scenario name that makes the document far larger than a pipe holds.
const std::string kLongName(120 * 1024, 'n');
const std::string kFullError = "quorbelui: could not write standard output: No space left on device\n";
const std::string kClosedError = "quorbelui: could not write standard output: Bad file descriptor\n";
const std::string kBrokenPipeError = "quorbelui: could not write standard output: Broken pipe\n";

INSTANTIATE_TEST_SUITE_P(
    CommandLine, ProgramTest,
    ::testing::Values(
        Case{"version", {"--version"}, none(), 0, "1.9.0 (schema 1.2)\n", ""},
        Case{"help", {"--help"}, none(), 0, MatchesGolden("cli/tests/fixtures/help/root.txt"), ""},
        Case{"judge help", {"judge", "--help"}, none(), 0, MatchesGolden("cli/tests/fixtures/help/judge.txt"), ""},
        Case{"daemon help", {"daemon", "--help"}, none(), 0, MatchesGolden("cli/tests/fixtures/help/daemon.txt"), ""},
        Case{
            "inspect help", {"inspect", "--help"}, none(), 0, MatchesGolden("cli/tests/fixtures/help/inspect.txt"), ""},
        Case{
            "capture help", {"capture", "--help"}, none(), 0, MatchesGolden("cli/tests/fixtures/help/capture.txt"), ""},
        Case{"sweep help", {"sweep", "--help"}, none(), 0, MatchesGolden("cli/tests/fixtures/help/sweep.txt"), ""},
        Case{"init help", {"init", "--help"}, none(), 0, MatchesGolden("cli/tests/fixtures/help/init.txt"), ""},
        Case{"discover help",
             {"discover", "--help"},
             none(),
             0,
             MatchesGolden("cli/tests/fixtures/help/discover.txt"),
             ""},
        Case{"unknown subcommand", {"frobnicate"}, none(), 2, "", "Error: unknown subcommand 'frobnicate'\n"},
        Case{"unknown option",
             {"judge", "--bogus", fixture("clean.json")},
             none(),
             2,
             "",
             MatchesRegex("Error: [^\n]+\n")},
        Case{"viewport that is not a number",
             {"judge", "--viewport-width", "wide", fixture("clean.json")},
             none(),
             2,
             "",
             MatchesRegex("Error: [^\n]+\n")},
        Case{"clean tree",
             {"judge", fixture("clean.json")},
             none(),
             0,
             AllOf(kOneCompactDocument, HasSubstr("\"status\":\"PASS\""), HasSubstr("\"scenario\":\"judged-tree\""),
                   HasSubstr("\"findings\":[]")),
             ""},
        Case{"failing tree",
             {"judge", fixture("failing.json")},
             none(),
             1,
             AllOf(kOneCompactDocument, HasSubstr("\"status\":\"FAIL\""), HasSubstr("\"rule\":\"tap-target\"")),
             ""},
        Case{"standard input",
             {"judge", "-"},
             text("failing.json"),
             1,
             AllOf(kOneCompactDocument, HasSubstr("\"status\":\"FAIL\"")),
             ""},
        Case{"summary",
             {"judge", "--summary", "--name", "checkout", fixture("failing.json")},
             none(),
             1,
             "FAIL  checkout\n"
             "  [error] tap-target on 'close-button': 'close-button' is 8 x 8 pt, below the 12 x 12 pt minimum hit "
             "size\n"
             "      \u2192 grow the control or add .frame(minWidth: 12, minHeight: 12)\n",
             ""},
        Case{"summary of a tree with control characters",
             {"judge", "--summary", "--name", "shop\x1b]0;owned\x07", fixture("hostile.json")},
             none(),
             1,
             "FAIL  shop\\u001b]0;owned\\u0007\n"
             "  [error] tap-target on 'close\\u001b[2J\\u001b]0;owned\\u0007\\u000a\\u009b31m\\u007f': "
             "'close\\u001b[2J\\u001b]0;owned\\u0007\\u000a\\u009b31m\\u007f' is 8 x 8 pt, below the 12 x 12 pt "
             "minimum hit size\n"
             "      \u2192 grow the control or add .frame(minWidth: 12, minHeight: 12)\n",
             ""},
        Case{"pretty",
             {"judge", "--pretty", fixture("clean.json")},
             none(),
             0,
             AllOf(StartsWith("{\n  \"findings\": [],\n"), HasSubstr("\n  \"status\": \"PASS\",\n")),
             ""},
        Case{"tree without probe ids",
             {"judge", fixture("unprobed.json")},
             none(),
             1,
             HasSubstr("\"rule\":\"vacuous-quorbel\""),
             ""},
        Case{"external tree without probe ids",
             {"judge", "--external", fixture("unprobed.json")},
             none(),
             0,
             AllOf(kOneCompactDocument, HasSubstr("\"findings\":[]")),
             ""},
        Case{"missing file",
             {"judge", fixture("no-such-tree.json")},
             none(),
             2,
             "",
             AllOf(kOneErrorLine, HasSubstr("No such file or directory"))},
        Case{"malformed file",
             {"judge", fixture("malformed.json")},
             none(),
             2,
             "",
             AllOf(kOneErrorLine, HasSubstr("JSON text is malformed"))},
        Case{"truncated file",
             {"judge", fixture("truncated.json")},
             none(),
             2,
             "",
             AllOf(kOneErrorLine, HasSubstr("JSON text is malformed"))},
        Case{"truncated standard input",
             {"judge", "-"},
             text("truncated.json"),
             2,
             "",
             AllOf(kOneErrorLine, HasSubstr("JSON text is malformed"))},
        Case{"empty standard input", {"judge", "-"}, none(), 2, "", kOneErrorLine},
        Case{"compact tree form",
             {"judge", fixture("compact.json")},
             none(),
             2,
             "",
             "quorbelui: missing required key 'id'\n"},
        Case{"standard input over the limit",
             {"judge", "-"},
             spaces(64 * 1024 * 1024 + 1),
             2,
             "",
             "quorbelui: standard input is larger than the limit of 67108864 bytes\n"},
        Case{"no tree", {"judge"}, none(), 2, "", kOneErrorLine},
        Case{"viewport 0",
             {"judge", "--viewport-width", "0", "--viewport-height", "0", fixture("beyond_root.json")},
             none(),
             1,
             HasSubstr(kBeyondRootJudgedAtRoot),
             ""},
        Case{"negative viewport",
             {"judge", "--viewport-width", "-320", "--viewport-height=-1", fixture("beyond_root.json")},
             none(),
             1,
             HasSubstr(kBeyondRootJudgedAtRoot),
             ""},
        Case{"NaN viewport",
             {"judge", "--viewport-width", "nan", "--viewport-height", "nan", fixture("beyond_root.json")},
             none(),
             1,
             HasSubstr(kBeyondRootJudgedAtRoot),
             ""},
        Case{"viewport given",
             {"judge", "--viewport-width", "600", fixture("beyond_root.json")},
             none(),
             0,
             HasSubstr("\"status\":\"PASS\""),
             ""},
        Case{"passing quorbel to a full device", {"judge", fixture("clean.json")}, none(), 2, "", kFullError, kDevFull},
        Case{"failing quorbel to a full device",
             {"judge", fixture("failing.json")},
             none(),
             2,
             "",
             kFullError,
             kDevFull},
        Case{"summary to a full device",
             {"judge", "--summary", fixture("failing.json")},
             none(),
             2,
             "",
             kFullError,
             kDevFull},
        Case{"help to a full device", {"--help"}, none(), 2, "", kFullError, kDevFull},
        Case{"quorbel to a closed output", {"judge", fixture("clean.json")}, none(), 2, "", kClosedError, kClosed},
        Case{"version to a closed output", {"--version"}, none(), 2, "", kClosedError, kClosed},
        Case{"quorbel to a pipe closed early",
             {"judge", "--name", kLongName, fixture("failing.json")},
             none(),
             2,
             "{\"findings",
             kBrokenPipeError,
             kPipeClosedEarly},
        Case{"summary to a pipe closed early",
             {"judge", "--summary", "--name", kLongName, fixture("clean.json")},
             none(),
             2,
             "PASS  nnnn",
             kBrokenPipeError,
             kPipeClosedEarly},
        // The error line has nowhere to go either: still 2, and no hang.
        Case{"error channel full too", {"judge", fixture("failing.json")}, none(), 2, "", "", kDevFull, kDevFull},
        Case{"both channels closed", {"judge", fixture("failing.json")}, none(), 2, "", "", kClosed, kClosed},
        Case{"error pipe closed at once",
             {"judge", "--name", kLongName, fixture("failing.json")},
             none(),
             2,
             "{\"findings",
             "",
             kPipeClosedEarly,
             testing::ChildChannel::pipeClosedAfter(0)}),
    [](const ::testing::TestParamInfo<Case>& info) {
      std::string name;
      for (char c : std::string(info.param.title)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
