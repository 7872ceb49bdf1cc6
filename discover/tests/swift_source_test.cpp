#include "discover/syntax/swift_source.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace quorbelui::discover {
namespace {
namespace QUORBELUI_TEST_UNIT {

constexpr std::string_view sample = R"swift(#!/usr/bin/env swift
import SwiftUI

/* header /* nested */ */
@MainActor
struct Card<each T, let N: Int>: View where T: Sendable {
  @State private var count = 0 // counter
  var title: String { "n=\(count + f("\(x)"))" }
  let raw = #"a\#(b) "q""#
  let r = /a+b/
  var body: some View {
    #if os(iOS)
    Text("""
      many \(lines)
      """)
    #endif
  }
}
extension Card { func go(_ a: Int = 3, b: [Int]...) async throws -> Int? { a } }
)swift";

// Tokens lie in order inside the text, each non-empty; partners point both ways.
void expectWellFormed(SwiftSource const& source) {
  std::size_t previousEnd = 0;
  auto tokens = source.tokens();
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    ASSERT_LT(tokens[i].begin, tokens[i].end);
    ASSERT_LE(previousEnd, tokens[i].begin);
    ASSERT_LE(tokens[i].end, source.text().size());
    previousEnd = tokens[i].end;
    std::size_t partner = source.partnerOf(i);
    if (partner == noPartner) continue;
    ASSERT_LT(partner, tokens.size());
    if (tokens[i].kind != TokenKind::stringMiddle && tokens[partner].kind != TokenKind::stringMiddle) {
      ASSERT_EQ(source.partnerOf(partner), i);
    }
  }
  ASSERT_GE(source.lineOf(source.text().size()), 1u);
}

TEST(SwiftSource, ReadsEveryPrefixOfASampleAndRandomBytes) {
  for (std::size_t length = 0; length <= sample.size(); ++length) {
    SCOPED_TRACE(length);
    expectWellFormed(*parse(std::string(sample.substr(0, length))));
  }
  std::mt19937 random(26);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> pick(0, 15);
  std::string const alphabet = "\"\\()#/*{}[]\n\r`$";
  for (int round = 0; round < 300; ++round) {
    std::string text;
    for (int i = 0; i < 200; ++i) {
      int p = pick(random);
      text += p < 8 ? static_cast<char>(byte(random)) : alphabet[static_cast<std::size_t>(p)];
    }
    expectWellFormed(*parse(text));
  }
}

TEST(SwiftSource, ReadsRandomRunsOfSwiftFragments) {
  std::string_view const fragments[] = {"struct ",
                                        "class ",
                                        "enum ",
                                        "extension ",
                                        "protocol ",
                                        "var ",
                                        "let ",
                                        "init",
                                        "func ",
                                        "case ",
                                        "typealias ",
                                        "static ",
                                        "private(set) ",
                                        "@A ",
                                        "@B(x) ",
                                        "#if X\n",
                                        "#else\n",
                                        "#endif\n",
                                        "#Preview ",
                                        "{",
                                        "}",
                                        "(",
                                        ")",
                                        "[",
                                        "]",
                                        "<",
                                        ">",
                                        ">>",
                                        ",",
                                        ":",
                                        "=",
                                        "->",
                                        "?",
                                        "...",
                                        "where ",
                                        "throws ",
                                        "async ",
                                        "\"s\\(",
                                        "\"",
                                        "//c\n",
                                        "/*",
                                        "*/",
                                        "\n",
                                        "x ",
                                        "T ",
                                        "_ ",
                                        "willSet ",
                                        "get ",
                                        "if ",
                                        "else ",
                                        "do ",
                                        "switch ",
                                        "import ",
                                        "subscript ",
                                        "$0 ",
                                        "/r/ ",
                                        "`q` "};
  std::mt19937 random(103);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(fragments) - 1);
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    for (int i = 0; i < 60; ++i) text += fragments[pick(random)];
    auto source = parse(text);
    expectWellFormed(*source);
    auto valid = [&](TokenSpan span) { return span.first <= span.last && span.last < source->tokens().size(); };
    for (Declaration const& declaration : source->declarations().declarations) {
      for (std::size_t member : declaration.members) ASSERT_LT(member, source->declarations().declarations.size());
      for (TokenSpan span : declaration.attributes) ASSERT_TRUE(valid(span));
      for (TokenSpan span : declaration.inherited) ASSERT_TRUE(valid(span));
      for (Binding const& binding : declaration.bindings) {
        ASSERT_TRUE(valid(binding.pattern));
        ASSERT_TRUE(!binding.type || valid(*binding.type));
        ASSERT_TRUE(!binding.value || valid(*binding.value));
      }
      for (Parameter const& parameter : declaration.parameters) ASSERT_TRUE(!parameter.type || valid(*parameter.type));
    }
  }
}

TEST(SwiftSource, PairsBracketsAndInterpolations) {
  struct Case {
    std::string_view text;
    std::string_view pairs;  // "i-j," for each token i paired with j
  };
  Case const cases[] = {
      {"f(a[b]{c})", "1-9,3-5,5-3,6-8,8-6,9-1,"},
      {"{ ( }", "0-2,2-0,"},                  // the parenthesis stays open
      {"} ] ) {", ""},                        // stray closers pair with nothing
      {"\"\\(a)\\(b)\"", "0-2,2-4,4-2,"},     // head -> middle -> tail, tail back to middle
      {"{ \"\\({)\" }", "0-4,1-3,3-1,4-0,"},  // the brace inside the interpolation stays unpaired
  };
  for (Case const& c : cases) {
    auto source = parse(std::string(c.text));
    std::string pairs;
    for (std::size_t i = 0; i < source->tokens().size(); ++i)
      if (source->partnerOf(i) != noPartner)
        pairs += std::to_string(i) + "-" + std::to_string(source->partnerOf(i)) + ",";
    EXPECT_EQ(pairs, c.pairs) << c.text;
  }
}

TEST(SwiftSource, CountsLinesAfterLfCrAndCrlf) {
  auto source = parse("a\nb\rc\r\nd\n\ne");
  std::size_t const offsets[] = {0, 1, 2, 4, 5, 6, 7, 9, 10, 11, 99};
  std::size_t const lines[] = {1, 1, 2, 3, 3, 3, 4, 5, 6, 6, 6};
  for (std::size_t i = 0; i < std::size(offsets); ++i) EXPECT_EQ(source->lineOf(offsets[i]), lines[i]) << offsets[i];
}

TEST(SwiftSource, TrimmedTextRunsFromFirstToLastTokenWithCommentsKept) {
  auto source = parse("  var x: /* note */ Int  ");
  EXPECT_EQ(source->trimmedText({2, 4}), ": /* note */ Int");
  EXPECT_EQ(source->trimmedText({0, 0}), "var");
  EXPECT_EQ(source->trimmedText({3, 9}), "");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::discover
