#include "web/snapshot/element_semantics.hpp"

#include <gtest/gtest.h>

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using Kind = Role::Kind;

TEST(ElementSemantics, RoleFromRoleAttributeEditabilityAndTag) {
  struct Case {
    const char* tag;
    ElementAttributes attributes;
    Role role;
  };
  const Case cases[] = {
      {"div", {{"role", "Button"}}, Role::custom("web.Button")},
      {"div", {{"role", "  tab list"}}, Kind::button},
      {"div", {{"role", "banner"}}, Role::custom("web.banner")},
      {"div", {{"role", "presentation"}}, Kind::container},
      {"h1", {{"role", "heading"}}, Kind::text},
      {"div", {{"role", ""}, {"contenteditable", ""}}, Kind::textField},
      {"div", {{"contenteditable", "false"}}, Kind::container},
      {"div", {{"contenteditable", "False"}}, Kind::textField},
      {"a", {}, Kind::container},
      {"a", {{"href", ""}}, Kind::button},
      {"input", {}, Kind::textField},
      {"input", {{"type", "hidden"}}, Kind::textField},
      {"input", {{"type", "IMAGE"}}, Kind::button},
      {"input", {{"type", "Checkbox"}}, Kind::toggle},
      {"input", {{"type", "range"}}, Kind::slider},
      {"select", {}, Kind::menu},
      {"svg", {}, Kind::image},
      {"wbr", {}, Kind::spacer},
      {"tr", {}, Kind::listRow},
      {"nav", {}, Kind::navigation},
      {"#text", {}, Kind::text},
      {"section", {}, Kind::container},
  };
  for (const Case& c : cases) EXPECT_EQ(webRole(c.tag, c.attributes), c.role) << c.tag;
}

TEST(ElementSemantics, InteractivityTests) {
  // Focusable: in the keyboard's focus order by itself. Interactive: focusable or claiming an interactive role.
  struct Case {
    const char* tag;
    ElementAttributes attributes;
    bool interactive;
    bool focusable;
  };
  const Case cases[] = {
      {"div", {{"tabindex", "-1"}}, true, true},
      {"div", {{"contenteditable", "false"}}, false, false},
      {"div", {{"contenteditable", "False"}}, false, false},
      {"div", {{"contenteditable", ""}}, true, true},
      {"summary", {}, true, true},
      {"button", {}, true, true},
      {"a", {}, false, false},
      {"a", {{"href", "#x"}}, true, true},
      {"area", {{"href", "#x"}}, true, true},
      {"video", {}, false, false},
      {"audio", {{"controls", ""}}, true, true},
      {"div", {{"role", "region MenuItem"}}, true, false},
      {"div", {{"role", "button"}}, true, false},
      {"li", {{"role", "tab"}}, true, false},
      {"div", {{"role", "button"}, {"tabindex", "0"}}, true, true},
      {"div", {{"role", "region"}}, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isInteractiveElement(c.tag, c.attributes), c.interactive) << c.tag;
    EXPECT_EQ(isKeyboardFocusableElement(c.tag, c.attributes), c.focusable) << c.tag;
  }
  const std::vector<std::int64_t> types = {3, 8, 9, 1};
  const std::vector<std::string> tags = {"#text", "#comment", "#document", "button"};
  const std::vector<ElementAttributes> attributes(4, ElementAttributes{{"tabindex", "0"}});
  EXPECT_EQ(elementFlags(4, types, tags, attributes, isInteractiveElement),
            (std::vector<bool>{false, false, false, true}));
}

TEST(ElementSemantics, NormalizedTextCollapsesUnicodeWhiteSpace) {
  EXPECT_EQ(normalizedText(std::string("  Save \u00a0\n  all\t")), "Save all");
  EXPECT_EQ(normalizedText(std::string(" \n ")), std::nullopt);
  EXPECT_EQ(normalizedText(std::nullopt), std::nullopt);
}

// A document described row by row for the name tables.
struct Row {
  std::int64_t parent;
  std::int64_t type;
  std::string tag;
  ElementAttributes attributes;
  std::optional<std::string> value;
};

std::vector<std::optional<std::string>> namesOf(const std::vector<Row>& rows) {
  std::vector<std::string> tags;
  std::vector<std::int64_t> types, parents;
  std::vector<std::optional<std::string>> values;
  std::vector<ElementAttributes> attributes;
  for (const Row& row : rows) {
    tags.push_back(row.tag);
    types.push_back(row.type);
    parents.push_back(row.parent);
    values.push_back(row.value);
    attributes.push_back(row.attributes);
  }
  return accessibleNames(NamingTables{tags, types, values, attributes, parents});
}

TEST(ElementSemantics, AccessibleNamesFollowTheirSources) {
  const std::vector<Row> rows = {
      /*0*/ {-1, 1, "div", {}, std::nullopt},
      /*1*/ {0, 1, "button", {}, std::nullopt},
      /*2*/ {1, 3, "#text", {}, "  Save  \n all  "},
      /*3*/ {0, 1, "input", {{"type", "submit"}, {"value", "Send"}}, std::nullopt},
      /*4*/ {0, 1, "label", {}, std::nullopt},
      /*5*/ {4, 3, "#text", {}, "Email"},
      /*6*/ {4, 1, "input", {{"value", "typed"}}, std::nullopt},
      /*7*/ {0, 1, "label", {{"for", "q"}}, std::nullopt},
      /*8*/ {7, 3, "#text", {}, "Search"},
      /*9*/ {0, 1, "label", {{"for", "q"}}, std::nullopt},
      /*10*/ {9, 3, "#text", {}, "site"},
      /*11*/ {0, 1, "input", {{"id", "q"}}, std::nullopt},
      /*12*/ {0, 1, "div", {{"aria-labelledby", "missing"}, {"aria-label", " Fallback "}}, std::nullopt},
      /*13*/ {0, 1, "h1", {}, std::nullopt},
      /*14*/ {13, 3, "#text", {}, "Title"},
      /*15*/ {0, 1, "img", {{"alt", ""}, {"title", "Logo"}}, std::nullopt},
      /*16*/ {0, 1, "input", {{"type", "IMAGE"}, {"alt", "Alt"}, {"value", "Go"}}, std::nullopt},
      /*17*/ {0, 1, "div", {{"aria-labelledby", "t1 t2"}}, std::nullopt},
      /*18*/ {0, 1, "span", {{"id", "t1"}}, std::nullopt},
      /*19*/ {18, 3, "#text", {}, "First"},
      /*20*/ {0, 1, "span", {{"id", "t2"}}, std::nullopt},
      /*21*/ {20, 3, "#text", {}, "Second"},
      /*22*/ {0, 1, "input", {{"type", "image"}, {"alt", "Alt"}}, std::nullopt},
  };
  auto names = namesOf(rows);
  EXPECT_EQ(names[1], "Save all");
  EXPECT_EQ(names[3], "Send");
  EXPECT_EQ(names[6], "Email");
  EXPECT_EQ(names[11], "Search site");
  EXPECT_EQ(names[12], "Fallback");
  EXPECT_EQ(names[13], std::nullopt);
  EXPECT_EQ(names[15], "Logo");
  EXPECT_EQ(names[16], "Go");
  EXPECT_EQ(names[17], "First Second");
  EXPECT_EQ(names[22], "Alt");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
