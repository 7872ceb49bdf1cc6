#include "kernel/lint/message_template.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

// A template split where it is declared fills as the text filled directly does.
TEST(MessageTemplate, FillsAsTheTextDoes) {
  struct Case {
    std::string_view pattern;
    std::string expected;
  } cases[] = {
      {"'{name}' is {w} x {h} pt", "'ok' is 4 x 2.5 pt"},
      {"{w}{h}{w}", "42.54"},
      {"{unknown} stays", "{unknown} stays"},
      {"{name} {", "ok {"},
      {"open { then {name}", "open { then {name}"},  // the first brace runs to the next closing one
      {"} {name}", "} ok"},
      {"{empty}|", "|"},
      {"no placeholders", "no placeholders"},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::initializer_list<TemplateValue> values = {{"name", "ok"}, {"w", "4"}, {"h", "2.5"}, {"empty", ""}};
    EXPECT_EQ(fillTemplate(c.pattern, values), c.expected) << c.pattern;
    EXPECT_EQ(MessageTemplate(c.pattern).fill(values), c.expected) << c.pattern;
  }
}

// Texts are filled on the stack up to a bound and measured first beyond it:
// filled texts of every length around the bound, and far past it, are whole.
TEST(MessageTemplate, FillsLongValuesWhole) {
  constexpr MessageTemplate kText{"'{name}' is {w} pt"};
  for (std::size_t length : {0, 490, 500, 501, 502, 503, 504, 505, 506, 507, 508, 509, 510, 520, 5000}) {
    std::string name(length, 'n');
    std::string expected = "'" + name + "' is 4 pt";
    EXPECT_EQ(kText.fill({{"name", name}, {"w", "4"}}), expected) << length;
    EXPECT_EQ(fillTemplate(kText.text(), {{"name", name}, {"w", "4"}}), expected) << length;
  }
}

// Pieces are copied by length in a few ways: values and literal runs of
// every length up to a few copies' worth are filled whole, the bytes in order.
TEST(MessageTemplate, FillsPiecesOfEveryShortLength) {
  constexpr MessageTemplate kText{"<{v}>{w}"};
  std::string alphabet;
  for (int i = 0; i < 40; ++i) alphabet += static_cast<char>('A' + i);
  for (std::size_t length = 0; length <= alphabet.size(); ++length) {
    std::string value = alphabet.substr(0, length);
    std::string literal = alphabet.substr(alphabet.size() - length);
    std::string pattern = literal + "{v}" + literal;
    EXPECT_EQ(kText.fill({{"v", value}, {"w", value}}), "<" + value + ">" + value) << length;
    EXPECT_EQ(MessageTemplate(pattern).fill({{"v", value}}), literal + value + literal) << length;
  }
}

// Values given under the template's names in the order they first appear
// are placed without a search: a name used twice takes its one value at both
// places, names alike stay apart, a long value is whole; given otherwise
// (another order, a name left out, added or given twice) they fill as the
// text does.
TEST(MessageTemplate, FillsValuesGivenInTheTemplatesOrderAsTheTextDoes) {
  const std::string longValue(600, 'n');
  struct Case {
    std::string_view pattern;
    std::initializer_list<TemplateValue> values;
    std::string expected;
  } cases[] = {
      {"{w}x{h}x{w}", {{"w", "4"}, {"h", "2.5"}}, "4x2.5x4"},
      {"{wa}|{wb}|{w}", {{"wa", "1"}, {"wb", "2"}, {"w", "3"}}, "1|2|3"},
      {"'{name}' is {w} pt", {{"name", longValue}, {"w", "4"}}, "'" + longValue + "' is 4 pt"},
      {"{a}-{b}", {{"b", "2"}, {"a", "1"}}, "1-2"},
      {"{a}-{b}", {{"a", "1"}}, "1-{b}"},
      {"{a}-{b}", {{"a", "1"}, {"b", "2"}, {"c", "3"}}, "1-2"},
      {"{a}-{b}", {{"a", "1"}, {"a", "3"}}, "3-{b}"},
      {"{a}-{b}", {{"b", "2"}, {"b", "4"}}, "{a}-4"},
      {"{}-{a}", {{"", "e"}, {"a", "1"}}, "e-1"},
      {"no placeholders", {}, "no placeholders"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MessageTemplate(c.pattern).fill(c.values), c.expected) << c.pattern;
    EXPECT_EQ(fillTemplate(c.pattern, c.values), c.expected) << c.pattern;
  }
}

TEST(MessageTemplate, TheValueGivenLastUnderANameCounts) {
  constexpr MessageTemplate kText{"{a}-{b}"};
  EXPECT_EQ(kText.fill({{"a", "1"}, {"b", "2"}, {"a", "3"}}), "3-2");
  EXPECT_EQ(fillTemplate("{a}-{b}", {{"a", "1"}, {"b", "2"}, {"a", "3"}}), "3-2");
  EXPECT_EQ(kText.text(), "{a}-{b}");
}

// Names alike in length and first letter are still told apart, the last of a
// name given twice counts among them, and a list of many values fills too.
TEST(MessageTemplate, FindsEachNameAmongNamesAlike) {
  constexpr MessageTemplate kText{"{wa}|{wb}|{w}|{}|{wab}|{x}"};
  struct Case {
    std::initializer_list<TemplateValue> values;
    std::string expected;
  } cases[] = {
      {{{"wb", "2"}, {"w", "3"}, {"wa", "1"}, {"", "e"}, {"wab", "4"}}, "1|2|3|e|4|{x}"},
      {{{"wa", "1"}, {"wb", "2"}, {"wa", "5"}, {"wb", "6"}}, "5|6|{w}|{}|{wab}|{x}"},
      {{{"a0", ""}, {"a1", ""}, {"a2", ""}, {"a3", ""}, {"a4", ""}, {"a5", ""}, {"a6", ""}, {"a7", ""},
        {"a8", ""}, {"a9", ""}, {"b0", ""}, {"b1", ""}, {"b2", ""}, {"b3", ""}, {"b4", ""}, {"wa", "1"},
        {"x", "7"}, {"wa", "8"}},
       "8|{wb}|{w}|{}|{wab}|7"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kText.fill(c.values), c.expected);
    EXPECT_EQ(fillTemplate(kText.text(), c.values), c.expected);
  }
}

// Names that differ in a single letter, wherever it lies and whatever their
// length, are told apart: each placeholder takes its own name's value, and a
// name not given is kept as written.
TEST(MessageTemplate, TellsApartNamesDifferingInOneLetter) {
  for (std::size_t length = 1; length <= 10; ++length) {
    std::string name(length, 'n');
    for (std::size_t at = 0; at < length; ++at) {
      std::string other = name;
      other[at] = 'o';
      std::string pattern = "{" + name + "}|{" + other + "}";
      SCOPED_TRACE(pattern);
      MessageTemplate text(pattern);
      EXPECT_EQ(text.fill({{name, "1"}, {other, "2"}}), "1|2");
      EXPECT_EQ(text.fill({{other, "2"}, {name, "1"}}), "1|2");
      EXPECT_EQ(text.fill({{other, "2"}}), "{" + name + "}|2");
      EXPECT_EQ(fillTemplate(pattern, {{other, "2"}}), "{" + name + "}|2");
    }
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
