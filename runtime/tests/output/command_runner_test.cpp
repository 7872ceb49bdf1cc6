#include "runtime/output/command_runner.hpp"

#include <gtest/gtest.h>

#include "runtime/output/validation_error.hpp"
#include "kernel/tree/semantic_node_json.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(CommandRunnerTest, PassesTheBodysExitCodeOnSilently) {
  CapturedOutput output;
  EXPECT_EQ(CommandRunner::run(output, [] { return ExitCode::quorbelFailed; }), ExitCode::quorbelFailed);
  EXPECT_EQ(CommandRunner::run(output, [] { return ExitCode::pass; }), ExitCode::pass);
  EXPECT_EQ(output.standardError(), "");
}

TEST(CommandRunnerTest, AnEscapingErrorBecomesOneLineAndCouldNotVerify) {
  CapturedOutput output;
  ExitCode code = CommandRunner::run(output, [&]() -> ExitCode {
    output.writeOut("partial");
    throw ValidationError::invalidValue("--value must be a finite number");
  });
  EXPECT_EQ(code, ExitCode::couldNotVerify);
  EXPECT_EQ(output.standardError(), "quorbelui: --value must be a finite number\n");
  EXPECT_EQ(output.standardOutput(), "partial");
}

TEST(CommandRunnerTest, ADecodingErrorShowsTheDecodersDescription) {
  CapturedOutput output;
  CommandRunner::run(output, []() -> ExitCode {
    readSemanticNode(R"({"role": "button", "frame": {"x": 0, "y": 0, "width": 1, "height": 1}})");
    return ExitCode::pass;
  });
  EXPECT_EQ(output.standardError(), "quorbelui: missing required key 'id'\n");
}

TEST(CommandRunnerTest, ControlCharactersQuotedFromTheInputKeepTheErrorOneInertLine) {
  struct Case {
    const char* key;  // as written in the JSON text
    const char* shown;
  } cases[] = {
      {"bad\\nkey\\r", "bad\\nkey\\r"},
      {"\\u001b]0;owned\\u0007\\t\\u009b", "\\u001b]0;owned\\u0007\\u0009\\u009b"},
  };
  for (const Case& c : cases) {
    CapturedOutput output;
    CommandRunner::run(output, [&]() -> ExitCode {
      readSemanticNode(std::string(R"({"id": "a", "role": "container", "frame": {"x": 0, "y": 0, "width": 1,
                                        "height": 1}, "attributes": {")") +
                       c.key + "\": null}}");
      return ExitCode::pass;
    });
    EXPECT_EQ(output.standardError(),
              std::string("quorbelui: expected a string, found null at 'attributes.") + c.shown + "'\n");
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
