#include "discover/syntax/lexer.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quorbelui::discover {
namespace {
namespace QUORBELUI_TEST_UNIT {

// "kind text" per token, joined with " | ".
std::string described(std::string_view text) {
  std::string out;
  for (Token const& token : lexSwift(text)) {
    if (!out.empty()) out += " | ";
    out += std::string(tokenKindName(token.kind)) + " " + std::string(token.textIn(text));
  }
  return out;
}

struct LexCase {
  std::string_view text;
  std::string_view tokens;
};

TEST(Lexer, SplitsSourceIntoKindsAndRanges) {
  LexCase const cases[] = {
      {"let $x = $0 + `my var`",
       "keyword let | identifier $x | operatorSymbol = | anonymousArgument $0 | operatorSymbol + | identifier `my "
       "var`"},
      {"café π_2 open", "identifier café | identifier π_2 | identifier open"},
      {"\"a\\(b + \"c\\(d)\")e\"",
       "stringHead \"a\\( | identifier b | operatorSymbol + | stringHead \"c\\( | identifier d | stringTail )\" | "
       "stringTail )e\""},
      {"\"\\(f(x))\\(y)\"",
       "stringHead \"\\( | identifier f | punctuation ( | identifier x | punctuation ) | stringMiddle )\\( | "
       "identifier y | stringTail )\""},
      {"\"q\\\"\\\\\" x", "stringLiteral \"q\\\"\\\\\" | identifier x"},
      {"#\"a\\(b)\\#(c)\"# d", "stringHead #\"a\\(b)\\#( | identifier c | stringTail )\"# | identifier d"},
      {"##\"a\"#b\"## e", "stringLiteral ##\"a\"#b\"## | identifier e"},
      {"\"\"\"\nx \"y\" \\(z)\n\"\"\"", "stringHead \"\"\"\nx \"y\" \\( | identifier z | stringTail )\n\"\"\""},
      {"let r = /a+\\/b/", "keyword let | identifier r | operatorSymbol = | regexLiteral /a+\\/b/"},
      {"x = a / b / c",
       "identifier x | operatorSymbol = | identifier a | operatorSymbol / | identifier b | operatorSymbol / | "
       "identifier c"},
      {"f(/ab/, #/a/b/#)",
       "identifier f | punctuation ( | regexLiteral /ab/ | punctuation , | regexLiteral #/a/b/# | punctuation )"},
      {"x = /a\ny/",
       "identifier x | operatorSymbol = | operatorSymbol / | identifier a | identifier y | operatorSymbol /"},
      {"/* a /* b */ c */ x // y\nz", "comment /* a /* b */ c */ | identifier x | comment // y | identifier z"},
      {"a+/*c*/b", "identifier a | operatorSymbol + | comment /*c*/ | identifier b"},
      {"#!/usr/bin/swift\nimport A", "shebang #!/usr/bin/swift | keyword import | identifier A"},
      {"\xEF\xBB\xBFstruct S", "keyword struct | identifier S"},
      {"#if os(iOS)\n#elseif DEBUG\n#else\n#endif",
       "conditionDirective #if | identifier os | punctuation ( | identifier iOS | punctuation ) | "
       "conditionDirective #elseif | identifier DEBUG | conditionDirective #else | conditionDirective #endif"},
      {"#Preview(\"x\") { }",
       "poundKeyword #Preview | punctuation ( | stringLiteral \"x\" | punctuation ) | punctuation { | punctuation }"},
      {"0x1p-3 1_000.5e+3 1..<2 x.0",
       "number 0x1p-3 | number 1_000.5e+3 | number 1 | operatorSymbol ..< | number 2 | identifier x | punctuation . | "
       "number 0"},
      {"a?.b -> [Int]?",
       "identifier a | operatorSymbol ? | punctuation . | identifier b | operatorSymbol -> | "
       "punctuation [ | identifier Int | punctuation ] | operatorSymbol ?"},
      {"@State var x: Int",
       "punctuation @ | identifier State | keyword var | identifier x | punctuation : | identifier Int"},
      {"\\Foo.bar", "punctuation \\ | identifier Foo | punctuation . | identifier bar"},
  };
  for (LexCase const& c : cases) EXPECT_EQ(described(c.text), c.tokens) << c.text;
}

TEST(Lexer, RecoversFromMalformedInput) {
  LexCase const cases[] = {
      {std::string_view("a\0b", 3), std::string_view("identifier a | unknown \0 | identifier b", 39)},
      {"a \xFF b ' c", "identifier a | unknown \xFF | identifier b | unknown ' | identifier c"},
      {"\"abc\nlet x", "stringLiteral \"abc | keyword let | identifier x"},
      {"\"abc\\\nlet", "stringLiteral \"abc\\ | keyword let"},
      {"\"a\\(b\nlet c)", "stringHead \"a\\( | identifier b | keyword let | identifier c | punctuation )"},
      {"x /* a /* b */ c", "identifier x | comment /* a /* b */ c"},
      {"\"\"\"\nopen", "stringLiteral \"\"\"\nopen"},
      {"#\"raw\nmore", "stringLiteral #\"raw\nmore"},
      {"#/never", "regexLiteral #/never"},
      {"` a $ #\n`", "unknown ` | identifier a | unknown $ | unknown # | unknown `"},
      {"\"", "stringLiteral \""},
      {"\"\\", "stringLiteral \"\\"},
  };
  for (LexCase const& c : cases) EXPECT_EQ(described(c.text), c.tokens) << c.text;
}

TEST(Lexer, MarksTokensThatStartALine) {
  std::string_view text = "a b\nc\r\nd /* x\n */ e /* y */ f";
  std::string starts;
  for (Token const& token : lexSwift(text))
    if (token.lineBreakBefore) starts += std::string(token.textIn(text)) + ",";
  EXPECT_EQ(starts, "c,d,e,");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::discover
