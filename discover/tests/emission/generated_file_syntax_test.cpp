// The reviewed subjects file of the shop fixture, read back by the project's
// own Swift lexer: every token known, every bracket paired, and each subject
// line one call with a trailing closure.

#include <gtest/gtest.h>

#include <sstream>

#include "discover/syntax/bracket_table.hpp"
#include "discover/syntax/swift_source.hpp"
#include "testing/golden_file.hpp"

namespace quorbelui::discover {
namespace {
namespace QUORBELUI_TEST_UNIT {

bool isPunctuation(std::string_view source, Token const& token, std::string_view text) {
  return token.kind == TokenKind::punctuation && token.textIn(source) == text;
}

bool isBracket(std::string_view source, Token const& token) {
  if (token.kind != TokenKind::punctuation) return false;
  std::string_view text = token.textIn(source);
  return text == "(" || text == ")" || text == "[" || text == "]" || text == "{" || text == "}";
}

TEST(GeneratedFileSyntax, ReadsBackAsWellFormedSwift) {
  std::string const text = quorbelui::testing::readSourceFile("discover/tests/goldens/shop_subjects.swift");
  std::unique_ptr<SwiftSource> whole = parse(text);
  for (std::size_t i = 0; i < whole->tokens().size(); ++i) {
    Token const& token = whole->tokens()[i];
    EXPECT_NE(token.kind, TokenKind::unknown) << token.textIn(text);
    if (isBracket(text, token)) {
      EXPECT_NE(whole->partnerOf(i), noPartner) << "line " << whole->lineOf(token.begin);
    }
  }

  std::istringstream lines(text);
  std::size_t subjects = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("    AppKitSubject(", 0) != 0) continue;
    ++subjects;
    std::unique_ptr<SwiftSource> one = parse(line);
    std::span<Token const> tokens = one->tokens();
    ASSERT_GE(tokens.size(), 8u) << line;
    EXPECT_EQ(tokens[0].textIn(line), "AppKitSubject");
    std::size_t close = one->partnerOf(1);
    ASSERT_NE(close, noPartner) << line;
    ASSERT_LT(close + 1, tokens.size()) << line;
    EXPECT_EQ(tokens[2].kind, TokenKind::stringLiteral) << line;
    EXPECT_TRUE(isPunctuation(line, tokens[close + 1], "{")) << line;
    std::size_t closureEnd = one->partnerOf(close + 1);
    EXPECT_EQ(closureEnd, tokens.size() - 2) << line;
    EXPECT_TRUE(isPunctuation(line, tokens.back(), ",")) << line;
    EXPECT_EQ(tokens[close + 2].textIn(line), "NSHostingView") << line;
    EXPECT_EQ(one->partnerOf(close + 3), closureEnd - 1) << line;
  }
  EXPECT_EQ(subjects, 10u);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::discover
