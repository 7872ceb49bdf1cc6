#include "live/runtime/live_services.hpp"

#include <gtest/gtest.h>

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(LiveServicesTest, TheScriptInterpreterIsTheNamedOneElseTheSystems) {
  const std::string system(witness::AppleScriptRunner::defaultInterpreter);
  const struct {
    std::map<std::string, std::string> environment;
    std::string interpreter;
  } cases[] = {
      {{}, system},
      {{{"QUORBELUI_OS_SCRIPT_INTERPRETER", ""}}, system},
      {{{"QUORBELUI_OS_SCRIPT_INTERPRETER", "/opt/stand-in"}}, "/opt/stand-in"},
      {{{"quorbelui_os_script_interpreter", "/opt/stand-in"}}, system},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LiveServices::scriptRunnerOptions(c.environment).interpreter, c.interpreter) << c.interpreter;
  // The script never sees the setting.
  EXPECT_TRUE(witness::AppleScriptRunner::sanitizedEnvironment({{"QUORBELUI_OS_SCRIPT_INTERPRETER", "/x"}}).empty());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
