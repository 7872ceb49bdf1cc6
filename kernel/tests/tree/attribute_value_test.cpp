#include "kernel/tree/attribute_value.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "kernel/tree/semantic_node_json.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using foundation::JsonError;

TEST(AttributeValue, ReadsBooleanThenNumberThenString) {
  auto value = [](const char* text) { return attributeValueFromJson(foundation::parseJson(text).root()); };
  EXPECT_EQ(value("true").boolValue(), true);
  EXPECT_EQ(value("1").numberValue(), 1.0);
  EXPECT_FALSE(value("1").boolValue());
  EXPECT_EQ(value("\"true\"").stringValue(), "true");
  EXPECT_FALSE(value("\"true\"").boolValue());
  EXPECT_EQ(value("1.5").numberValue(), 1.5);
  for (const char* bad : {"null", "[]", "{}"}) EXPECT_THROW(value(bad), JsonError) << bad;

  EXPECT_EQ(AttributeValue(12.0).description(), "12");
  EXPECT_EQ(AttributeValue(0.5).description(), "0.5");
  EXPECT_EQ(AttributeValue("x").description(), "x");
  EXPECT_EQ(AttributeValue(false).description(), "false");
  EXPECT_EQ(AttributeValue(0.0), AttributeValue(-0.0));
  EXPECT_EQ(std::hash<AttributeValue>{}(AttributeValue(0.0)), std::hash<AttributeValue>{}(AttributeValue(-0.0)));
  EXPECT_FALSE(AttributeValue(std::nan("")) == AttributeValue(std::nan("")));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
