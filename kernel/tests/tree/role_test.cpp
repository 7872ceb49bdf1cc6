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

TEST(Role, FixedKindNamesEachFixedIdentifierAndNothingElse) {
  for (int kind = 0; kind < static_cast<int>(Role::Kind::custom); ++kind) {
    Role role{static_cast<Role::Kind>(kind)};
    SCOPED_TRACE(std::string(role.identifier()));
    EXPECT_EQ(Role::fixedKind(role.identifier()), role.kind());
    EXPECT_EQ(Role::fromIdentifier(role.identifier()), role);
  }
  // Texts of an identifier's length and first letter, or one letter off, name no fixed role.
  for (std::string_view text : {"", "t", "Text", "texts", "tex", "lisT", "mens", "slidex", "spacex", "togglx", "tabbar",
                                "listrow", "containeR", "textfield", "navigatio", "navigation ",
                                "ô"
                                "ext",
                                "â"
                                "utton",
                                "image\n"}) {
    SCOPED_TRACE(std::string(text));
    EXPECT_EQ(Role::fixedKind(text), std::nullopt);
    EXPECT_TRUE(Role::fromIdentifier(text).isCustom());
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
