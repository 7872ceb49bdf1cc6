#include "web/devtools/cdp_value.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/foundation/json.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using foundation::JsonError;
using Kind = CDPValue::Kind;

CDPValue read(const std::string& text) {
  foundation::JsonDocument document = foundation::parseJson(text);
  return readCDPValue(document.root(), {});
}

std::string written(const CDPValue& value) { return foundation::jsonText(value); }

TEST(CDPValue, ReadsEachJsonValueAsItsCase) {
  struct Row {
    std::string text;
    CDPValue value;
  };
  const Row table[] = {
      {"1", CDPValue(1)},
      {"1.5", CDPValue(1.5)},
      {"true", CDPValue(true)},
      {"false", CDPValue(false)},
      {"null", CDPValue()},
      {R"("1")", CDPValue("1")},
      {"[]", CDPValue(CDPValue::Array{})},
      {"{}", CDPValue(CDPValue::Object{})},
      {"9223372036854775807", CDPValue(std::numeric_limits<std::int64_t>::max())},
      {"-9223372036854775808", CDPValue(std::numeric_limits<std::int64_t>::min())},
      // Beyond the signed range: a number, not a failure.
      {"9223372036854775808", CDPValue(9223372036854775808.0)},
      {"18446744073709551615", CDPValue(18446744073709551615.0)},
      {R"([1,"a",[null]])", CDPValue(CDPValue::Array{1, "a", CDPValue::Array{nullptr}})},
      {R"({"b":{"c":false},"a":null})",
       CDPValue(CDPValue::Object{{"a", nullptr}, {"b", CDPValue::Object{{"c", false}}}})},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.text);
    CDPValue value = read(row.text);
    EXPECT_EQ(value.kind(), row.value.kind());
    EXPECT_EQ(value, row.value);
  }
}

TEST(CDPValue, NullMemberIsAnEntryAndWritesBack) {
  CDPValue value = read(R"({"gone":null})");
  const CDPValue* member = value.member("gone");
  ASSERT_NE(member, nullptr);
  EXPECT_TRUE(member->isNull());
  EXPECT_EQ(value.member("absent"), nullptr);
  EXPECT_EQ(written(value), R"({"gone":null})");
}

TEST(CDPValue, EqualityFollowsCaseAndPayload) {
  EXPECT_FALSE(CDPValue(1) == CDPValue(1.0));
  double nan = std::nan("");
  EXPECT_FALSE(CDPValue(nan) == CDPValue(nan));
  EXPECT_EQ(CDPValue(0.0), CDPValue(-0.0));
  EXPECT_EQ(read(R"({"a":1,"b":[2]})"), read(R"({"b":[2],"a":1})"));
  EXPECT_FALSE(CDPValue(CDPValue::Array{1, 2}) == CDPValue(CDPValue::Array{2, 1}));
  EXPECT_FALSE(CDPValue(CDPValue::Array{1}) == CDPValue(CDPValue::Array{1, 1}));
  EXPECT_FALSE(CDPValue(nullptr) == CDPValue(false));
  EXPECT_FALSE(CDPValue("") == CDPValue(nullptr));
}

TEST(CDPValue, WritesBareJsonThatReadsBackEqual) {
  const std::string texts[] = {
      R"({"a":[1,-2.5,"x\"y",true,null],"b":{},"c":-9223372036854775808})",
      R"([[[]],{"k":{"l":[]}}])",
      R"("\u00e9/\n")",
  };
  for (const std::string& text : texts) {
    CDPValue value = read(text);
    EXPECT_EQ(read(written(value)), value) << text;
  }
  EXPECT_EQ(written(CDPValue::Object{{"b", 2}, {"a", 1.5}}), R"({"a":1.5,"b":2})");
}

TEST(CDPValue, RefusesToWriteANonFiniteNumberAnywhere) {
  const CDPValue values[] = {
      CDPValue(std::nan("")),
      CDPValue(CDPValue::Object{{"a", CDPValue::Array{1, CDPValue::Object{{"x", std::nan("")}}}}}),
      CDPValue(CDPValue::Array{std::numeric_limits<double>::infinity()}),
  };
  for (const CDPValue& value : values) EXPECT_THROW(written(value), JsonError);
}

TEST(CDPValue, NestingIsBoundedAtOneThousandLevels) {
  auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
  EXPECT_NO_THROW(read(nested(kMaxCDPNesting)));
  EXPECT_THROW(read(nested(kMaxCDPNesting + 1)), JsonError);
  std::string objects;
  for (int i = 0; i <= kMaxCDPNesting; ++i) objects += R"({"a":)";
  objects += "1" + std::string(kMaxCDPNesting + 1, '}');
  EXPECT_THROW(read(objects), JsonError);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
