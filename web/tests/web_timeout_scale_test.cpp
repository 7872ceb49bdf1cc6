#include "web/web_timeout_scale.hpp"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

struct Setting {
  std::optional<std::string> value;
  double scale;
};

TEST(WebTimeoutScaleTest, TakesFiniteValuesFromOneToTenAndOneForAnythingElse) {
  const Setting settings[] = {{std::nullopt, 1}, {"", 1},       {"abc", 1}, {" 2", 1},  {"2 ", 1},   {"2", 2},
                              {"2.5", 2.5},      {"1", 1},      {"10", 10}, {"0", 1},   {"0.5", 1},  {"-3", 1},
                              {"25", 10},        {"1e300", 10}, {"inf", 1}, {"nan", 1}, {"0x10", 10}};
  for (const Setting& setting : settings) {
    SCOPED_TRACE(setting.value.value_or("(unset)"));
    std::map<std::string, std::string, std::less<>> environment = {{"OTHER", "5"}};
    if (setting.value) environment.emplace(std::string(kWebTimeoutScaleVariable), *setting.value);
    EXPECT_EQ(webTimeoutScale(environment), setting.scale);
  }
}

TEST(WebTimeoutScaleTest, TheProcessScaleIgnoresLaterChangesOfTheEnvironment) {
  double first = webTimeoutScale();
  ::setenv(std::string(kWebTimeoutScaleVariable).c_str(), first == 7 ? "3" : "7", 1);
  EXPECT_EQ(webTimeoutScale(), first);
  ::unsetenv(std::string(kWebTimeoutScaleVariable).c_str());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
