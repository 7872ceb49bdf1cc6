#include "discover/synthesis/blocker.hpp"

#include <gtest/gtest.h>

#include "discover/synthesis/swift_string_literal.hpp"
#include "discover/synthesis/synthesis_context.hpp"
#include "platform/foundation/json_error.hpp"

namespace quorbelui::discover {
namespace {
namespace QUORBELUI_TEST_UNIT {

std::string encoded(Blocker const& blocker) {
  foundation::JsonWriter out;
  writeJson(out, blocker);
  out.endDocument();
  return out.take();
}

Blocker decoded(std::string const& text) {
  foundation::JsonDocument document = foundation::parseJson(text);
  return readBlocker(document.root(), foundation::JsonPath());
}

TEST(Blocker, WritesEveryKeyAndReadsItBack) {
  Blocker blocker{"Grid<Item>", "(generic parameter)", "", "a \"quoted\" reason"};
  std::string text = encoded(blocker);
  EXPECT_EQ(text,
            "{\"parameter\":\"(generic parameter)\",\"path\":\"\",\"reason\":\"a \\\"quoted\\\" reason\","
            "\"type\":\"Grid<Item>\"}\n");
  EXPECT_EQ(decoded(text), blocker);
  EXPECT_EQ(decoded("{\"type\":\"T\",\"parameter\":\"p\",\"path\":\"p.q\",\"reason\":\"r\",\"extra\":[1]}"),
            (Blocker{"T", "p", "p.q", "r"}));
}

TEST(Blocker, RefusesMissingOrMistypedKeys) {
  for (std::string text : {"{\"type\":\"T\",\"parameter\":\"p\",\"path\":\"\"}",
                           "{\"type\":\"T\",\"parameter\":\"p\",\"path\":null,\"reason\":\"r\"}",
                           "{\"type\":1,\"parameter\":\"p\",\"path\":\"\",\"reason\":\"r\"}", "[]"})
    EXPECT_THROW(decoded(text), foundation::JsonError) << text;
}

TEST(Blocker, TakesTheParameterFromTheFirstPieceOfThePath) {
  struct Case {
    std::string path;
    std::string parameter;
  };
  for (Case const& c : std::vector<Case>{
           {"config.theme.light", "config"}, {"model", "model"}, {"", ""}, {".lead.x", "lead"}, {"...", "..."}}) {
    Blocker blocker = Blocker::from(BlockedValue{"Theme", c.path, "why", BlockedValue::Kind::cycle});
    EXPECT_EQ(blocker, (Blocker{"Theme", c.parameter, c.path, "why"})) << c.path;
  }
}

TEST(ImportNeeds, MergeTakesTheUnionAndTestableWins) {
  ImportNeeds needs{{"A", false}, {"C", true}};
  mergeNeeds(needs, {{"A", true}, {"B", false}, {"C", false}});
  EXPECT_EQ(needs, (ImportNeeds{{"A", true}, {"B", false}, {"C", true}}));
  ImportNeeds empty;
  mergeNeeds(empty, {});
  EXPECT_TRUE(empty.empty());
}

TEST(SwiftStringLiteral, EscapesWhatWouldEndOrBreakTheLiteral) {
  struct Case {
    std::string text;
    std::string literal;
  };
  for (Case const& c : std::vector<Case>{{"title", "\"title\""},
                                         {"", "\"\""},
                                         {"a\"b\\c", "\"a\\\"b\\\\c\""},
                                         {"line\nnext\r\ttab", "\"line\\nnext\\r\\ttab\""},
                                         {std::string("\x01\x1f\x7f", 3), "\"\\u{1}\\u{1f}\\u{7f}\""},
                                         {"\") ; evil(\"", "\"\\\") ; evil(\\\"\""},
                                         {"caf\xc3\xa9 \\(x)", "\"caf\xc3\xa9 \\\\(x)\""}})
    EXPECT_EQ(swiftStringLiteral(c.text), c.literal) << c.text;
}

TEST(SynthesisContext, FolderOfAPathDropsTheLastComponent) {
  struct Case {
    std::string path;
    std::string folder;
  };
  for (Case const& c : std::vector<Case>{{"/out/Gen/Subjects.swift", "/out/Gen"},
                                         {"Gen/Subjects.swift", "Gen"},
                                         {"Subjects.swift", ""},
                                         {"/Subjects.swift", "/"},
                                         {"/out/Gen/", "/out"},
                                         {"/", "/"},
                                         {"", ""}})
    EXPECT_EQ(deletingLastPathComponent(c.path), c.folder) << c.path;
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::discover
