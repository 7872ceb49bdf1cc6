#include "platform/foundation/json.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace quorbelui::foundation {
namespace {

TEST(JsonWriter, SortsKeysLeavesSlashesAndEndsWithNewline) {
  Json value{{"zeta", 1}, {"alpha", "a/b"}, {"Beta", true}};
  EXPECT_EQ(writeJson(value), "{\"Beta\":true,\"alpha\":\"a/b\",\"zeta\":1}\n");
  EXPECT_EQ(writeJsonText(Json{{"k", Json::array()}, {"o", Json::object()}}, JsonStyle::pretty),
            "{\n  \"k\": [],\n  \"o\": {}\n}");
}

TEST(JsonWriter, WritesNumbersAsThePlatformDoes) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {2500.0, "2500"},       {-0.0, "0"},        {0.1, "0.1"},
      {1.5, "1.5"},           {9007199254740992.0, "9007199254740992"},
      {1e20, "1e+20"},        {-3.25, "-3.25"},   {1.0 / 3.0, "0.3333333333333333"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(writeJsonText(Json(c.value)), c.text) << c.value;
    EXPECT_EQ(parseJson(writeJsonText(Json(c.value))).get<double>(), c.value);
  }
}

TEST(JsonWriter, RefusesNonFiniteNumbersAnywhere) {
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    Json nested{{"outer", Json::array({1, Json{{"timing", bad}}})}};
    try {
      writeJson(nested);
      FAIL() << "wrote a non-finite number";
    } catch (const JsonError& e) {
      EXPECT_EQ(e.kind(), JsonErrorKind::invalidValue);
    }
  }
}

TEST(JsonWriter, NeverWritesInvalidUtf8) {
  Json value = std::string("ok\xff\xfe");
  EXPECT_EQ(writeJsonText(value), "\"ok\xEF\xBF\xBD\xEF\xBF\xBD\"");
}

TEST(JsonReader, RepairsInvalidUtf8AndNormalisesStrings) {
  Json value = parseJson("{\"s\":\"a\xC3\x28z\",\"n\":\"e\xCC\x81\"}");
  EXPECT_EQ(readString(value["s"], {}), "a\xEF\xBF\xBD(z");
  EXPECT_EQ(readString(value["n"], {}), "\xC3\xA9");  // e + combining acute becomes U+00E9
}

TEST(JsonReader, RefusesMalformedAndTooDeepText) {
  for (std::string text : {"", "{", "{\"a\":}", "[1,2", "nul", "{\"a\":1}x"}) {
    try {
      parseJson(text);
      FAIL() << "accepted '" << text << "'";
    } catch (const JsonError& e) {
      EXPECT_EQ(e.kind(), JsonErrorKind::dataCorrupted);
      EXPECT_TRUE(std::string(e.what()).starts_with("JSON text is malformed: ")) << e.what();
    }
  }
  std::string deep(kMaxJsonNesting + 1, '[');
  deep += std::string(kMaxJsonNesting + 1, ']');
  EXPECT_THROW(parseJson(deep), JsonError);
  std::string allowed(kMaxJsonNesting, '[');
  allowed += std::string(kMaxJsonNesting, ']');
  EXPECT_NO_THROW(parseJson(allowed));
  // Brackets inside strings do not count.
  EXPECT_NO_THROW(parseJson("\"" + std::string(5000, '[') + "\""));
}

TEST(JsonReader, ReadsIntegersStrictly) {
  Json value = parseJson(R"({"a":3,"b":3.0,"c":2.5,"d":-4,"e":18446744073709551615,"f":"3"})");
  EXPECT_EQ(readInt64(value["a"], {}), 3);
  EXPECT_EQ(readInt64(value["b"], {}), 3);
  EXPECT_EQ(readInt64(value["d"], {}), -4);
  EXPECT_THROW(readInt64(value["c"], {}), JsonError);
  EXPECT_THROW(readInt64(value["e"], {}), JsonError);
  EXPECT_THROW(readInt64(value["f"], {}), JsonError);
}

TEST(JsonReader, NamesWhereAnErrorLies) {
  Json value = parseJson(R"({"children":[{"frame":{}}]})");
  JsonPath root;
  JsonPath children = root.key("children");
  JsonPath first = children.index(0);
  JsonPath frame = first.key("frame");
  try {
    requireMember(value["children"][0]["frame"], "x", frame);
    FAIL();
  } catch (const JsonError& e) {
    EXPECT_EQ(e.kind(), JsonErrorKind::keyNotFound);
    EXPECT_EQ(e.description(), "missing required key 'x' at 'children[0].frame'");
    EXPECT_EQ(e.codingPath(), "children[0].frame.x");
  }
  EXPECT_EQ(optionalMember(parseJson(R"({"a":null})"), "a"), nullptr);
}

}  // namespace
}  // namespace quorbelui::foundation
