#include "kernel/tree/role.hpp"

#include <gtest/gtest.h>

#include "kernel/tree/semantic_node_json.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using foundation::JsonError;

TEST(Role, IdentifiersAndCustomRoles) {
  EXPECT_EQ(Role::fromIdentifier("textField"), Role(Role::Kind::textField));
  Role custom = Role::fromIdentifier("Button");
  EXPECT_TRUE(custom.isCustom());
  EXPECT_EQ(custom.identifier(), "Button");
  EXPECT_FALSE(custom.isInteractive());
  EXPECT_FALSE(custom.isTextBearing());
  EXPECT_NE(Role::custom("menu"), Role(Role::Kind::menu));
  auto readRole = [](const std::string& text) { return roleFromJson(foundation::parseJson(text).root()); };
  EXPECT_EQ(readRole(foundation::jsonText(Role::custom("menu"))), Role(Role::Kind::menu));
  EXPECT_TRUE(Role(Role::Kind::menu).isInteractive());
  EXPECT_TRUE(Role(Role::Kind::button).isTextBearing());

  try {
    readRole(R"("")");
    FAIL();
  } catch (const JsonError& e) {
    EXPECT_EQ(e.description(), "role identifier is empty");
  }
  try {
    foundation::jsonText(Role::custom(""));
    FAIL();
  } catch (const JsonError& e) {
    EXPECT_EQ(e.description(), "role identifier is empty");
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
