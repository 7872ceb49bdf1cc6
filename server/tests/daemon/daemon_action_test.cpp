#include "server/vocabulary/daemon_action.hpp"

#include <gtest/gtest.h>

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(DaemonActionTest, KindsTranslateExactlyAndIgnoreFieldsTheyDoNotUse) {
  struct Row {
    DaemonAction action;
    std::string description;
  };
  const std::vector<Row> rows{
      {{"tap", "save", "ignored", 1.5}, "tap(save)"},
      {{"toggle", "switch", std::nullopt, std::nullopt}, "toggle(switch)"},
      {{"setText", "email", "hello", std::nullopt}, "setText(email, \"hello\")"},
      {{"setSlider", "volume", std::nullopt, 3.0}, "setSlider(volume, 3.0)"},
  };
  for (const Row& row : rows) EXPECT_EQ(row.action.probeAction().description(), row.description) << row.action.kind;
}

TEST(DaemonActionTest, UnknownKindsAndMissingArgumentsAreNamed) {
  struct Row {
    DaemonAction action;
    DaemonAction::TranslationError::Case errorCase;
    std::string text;
  };
  const std::vector<Row> rows{
      {{"Tap", "p", std::nullopt, std::nullopt},
       DaemonAction::TranslationError::Case::unknownKind,
       "unknown action 'Tap' \u2014 expected one of: tap, toggle, setText, setSlider"},
      {{"setText", "p", std::nullopt, 2.0},
       DaemonAction::TranslationError::Case::missingArgument,
       "action 'setText' requires a 'text' argument"},
      {{"setSlider", "p", "text", std::nullopt},
       DaemonAction::TranslationError::Case::missingArgument,
       "action 'setSlider' requires a 'value' argument"},
  };
  for (const Row& row : rows) {
    try {
      row.action.probeAction();
      ADD_FAILURE() << row.action.kind << " translated";
    } catch (const DaemonAction::TranslationError& error) {
      EXPECT_EQ(error.errorCase(), row.errorCase);
      EXPECT_EQ(std::string(error.what()), row.text);
    }
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
