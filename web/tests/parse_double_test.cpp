#include "web/parse_double.hpp"

#include <clocale>
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

struct Reading {
  std::string text;
  std::optional<double> number;
};

TEST(ParseDoubleTest, ReadsOnlyTextsThatAreExactlyOneNumber) {
  const Reading readings[] = {{"-0.25", -0.25},
                              {"1e3", 1000},
                              {"0x10", 16},
                              {"+2.5", 2.5},
                              {"INF", INFINITY},
                              {"-Infinity", -INFINITY},
                              {"", std::nullopt},
                              {"12px", std::nullopt},
                              {"1,5", std::nullopt},
                              {" 2", std::nullopt},
                              {"\t2", std::nullopt},
                              {"2 ", std::nullopt},
                              {"px", std::nullopt},
                              {std::string("\0"
                                           "2",
                                           2),
                               std::nullopt},
                              {std::string("2\0", 2), std::nullopt}};
  for (const Reading& reading : readings) {
    SCOPED_TRACE("'" + reading.text + "'");
    EXPECT_EQ(parseDouble(reading.text), reading.number);
  }
  std::optional<double> nan = parseDouble("nan");
  ASSERT_TRUE(nan);
  EXPECT_TRUE(std::isnan(*nan));
}

TEST(ParseDoubleTest, UsesAFullStopWhateverTheProcessLocale) {
  const char* german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  if (german == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale installed";
  std::optional<double> dot = parseDouble("1.5");
  std::optional<double> comma = parseDouble("1,5");
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(dot, 1.5);
  EXPECT_EQ(comma, std::nullopt);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
