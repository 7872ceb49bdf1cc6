#include "engine/pixels/pixel_artifact.hpp"

#include <gtest/gtest.h>

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(PixelArtifactTest, StemsKeepLettersNumbersHyphensAndUnderscoresPerCharacter) {
  struct Row {
    const char* name;
    const char* stem;
  };
  const Row rows[] = {
      {"settings card", "settings-card"},
      {"flows/login", "flows-login"},
      {"v1.2_final-3", "v1-2_final-3"},
      {"\u8A2D\u5B9A \u0645\u0631\u062D\u0628\u0627", "\u8A2D\u5B9A-\u0645\u0631\u062D\u0628\u0627"},
      // "e" with a combining acute accent stays one whole character.
      {"cafe\u0301!", "cafe\u0301-"},
      // A family emoji is one character, so one hyphen.
      {"home\U0001F468\u200D\U0001F469\u200D\U0001F467", "home-"},
      {"\u00BD-\u0663", "\u00BD-\u0663"},
      {"", ""},
  };
  for (const Row& row : rows) EXPECT_EQ(PixelArtifact::stem(row.name), row.stem) << row.name;
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
