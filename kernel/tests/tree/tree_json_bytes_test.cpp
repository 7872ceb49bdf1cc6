// What the JSON forms of trees and quorbels read and write, byte for byte:
// malformed and hostile input with its exact errors, lenient input that reads,
// strings and numbers at the edges, and a tree holding every key compared
// with golden files.

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/build_paths.hpp"
#include "kernel/lint/quorbel_json.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "platform/foundation/file_io.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace std::string_literals;
using foundation::JsonError;
using C = JsonError::Case;

C caseOf(const JsonError& e) { return e.errorCase(); }

std::string fixture(const std::string& name) {
  return foundation::readFile(quorbelui::testing::sourceDir() + "/kernel/tests/fixtures/" + name);
}

struct Failure {
  C errorCase;
  std::string what;
  std::string codingPath;
};

template <class Read>
Failure failureOf(Read read) {
  try {
    read();
  } catch (const JsonError& e) {
    return Failure{caseOf(e), e.what(), e.codingPath()};
  }
  ADD_FAILURE() << "read without error";
  return {};
}

void expectFailure(const Failure& actual, C errorCase, const std::string& what, const std::string& codingPath) {
  EXPECT_EQ(actual.errorCase, errorCase);
  EXPECT_EQ(actual.what, what);
  EXPECT_EQ(actual.codingPath, codingPath);
}

TEST(TreeJsonBytes, TreeWithEveryKeyMatchesTheGoldenFiles) {
  // Non-NFC text, invalid UTF-8, escapes, duplicate and unknown keys, nulls
  // for absent fields, and numbers at the edges of what a double holds.
  SemanticNode tree = readSemanticNode(fixture("edge_tree_source.json"));
  std::string compact = fixture("edge_tree.json");
  std::string pretty = fixture("edge_tree_pretty.json");
  EXPECT_EQ(writeSemanticNode(tree), compact);
  EXPECT_EQ(writeSemanticNode(tree, foundation::JsonStyle::pretty), pretty);
  EXPECT_EQ(readSemanticNode(compact), tree);
  EXPECT_EQ(readSemanticNode(pretty), tree);
}

TEST(TreeJsonBytes, MalformedTextFailsWithTheParserMessage) {
  struct Case {
    std::string text;
    std::string message;
  };
  const std::vector<Case> cases{
      {"",
       R"(parse error at line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal)"},
      {R"(   )",
       R"(parse error at line 1, column 4: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal)"},
      {"\n\n  \n",
       R"(parse error at line 4, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal)"},
      {R"({)",
       R"(parse error at line 1, column 2: syntax error while parsing object key - unexpected end of input; expected string literal)"},
      {R"({"id":"a",)",
       R"(parse error at line 1, column 11: syntax error while parsing object key - unexpected end of input; expected string literal)"},
      {R"([1,2)",
       R"(parse error at line 1, column 5: syntax error while parsing array - unexpected end of input; expected ']')"},
      {R"({"a":})",
       R"(parse error at line 1, column 6: syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal)"},
      {R"({"a" 1})",
       R"(parse error at line 1, column 6: syntax error while parsing object separator - unexpected number literal; expected ':')"},
      {R"({"a":1,})",
       R"(parse error at line 1, column 8: syntax error while parsing object key - unexpected '}'; expected string literal)"},
      {R"({1:2})",
       R"(parse error at line 1, column 2: syntax error while parsing object key - unexpected number literal; expected string literal)"},
      {R"({,})",
       R"(parse error at line 1, column 2: syntax error while parsing object key - unexpected ','; expected string literal)"},
      {R"({"a":1 "b":2})",
       R"(parse error at line 1, column 10: syntax error while parsing object - unexpected string literal; expected '}')"},
      {R"([1 2])",
       R"(parse error at line 1, column 4: syntax error while parsing array - unexpected number literal; expected ']')"},
      {R"([1,])",
       R"(parse error at line 1, column 4: syntax error while parsing value - unexpected ']'; expected '[', '{', or a literal)"},
      {R"([,1])",
       R"(parse error at line 1, column 2: syntax error while parsing value - unexpected ','; expected '[', '{', or a literal)"},
      {R"(])",
       R"(parse error at line 1, column 1: syntax error while parsing value - unexpected ']'; expected '[', '{', or a literal)"},
      {R"(})",
       R"(parse error at line 1, column 1: syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal)"},
      {R"(:)",
       R"(parse error at line 1, column 1: syntax error while parsing value - unexpected ':'; expected '[', '{', or a literal)"},
      {R"(,)",
       R"(parse error at line 1, column 1: syntax error while parsing value - unexpected ','; expected '[', '{', or a literal)"},
      {R"(tru)",
       R"(parse error at line 1, column 4: syntax error while parsing value - invalid literal; last read: 'tru')"},
      {R"(nul)",
       R"(parse error at line 1, column 4: syntax error while parsing value - invalid literal; last read: 'nul')"},
      {R"(fals)",
       R"(parse error at line 1, column 5: syntax error while parsing value - invalid literal; last read: 'fals')"},
      {R"(nulx)",
       R"(parse error at line 1, column 4: syntax error while parsing value - invalid literal; last read: 'nulx')"},
      {R"(truex)",
       R"(parse error at line 1, column 5: syntax error while parsing value - invalid literal; last read: 'truex'; expected end of input)"},
      {R"({"a":1}x)",
       R"(parse error at line 1, column 8: syntax error while parsing value - invalid literal; last read: '1}x'; expected end of input)"},
      {R"({"a":1} x)",
       R"(parse error at line 1, column 9: syntax error while parsing value - invalid literal; last read: '1} x'; expected end of input)"},
      {R"([1]])",
       R"(parse error at line 1, column 4: syntax error while parsing value - unexpected ']'; expected end of input)"},
      {R"("abc)",
       R"(parse error at line 1, column 5: syntax error while parsing value - invalid string: missing closing quote; last read: '"abc')"},
      {R"("\x")",
       R"(parse error at line 1, column 3: syntax error while parsing value - invalid string: forbidden character after backslash; last read: '"\x')"},
      {R"("\u12")",
       R"(parse error at line 1, column 6: syntax error while parsing value - invalid string: '\u' must be followed by 4 hex digits; last read: '"\u12"')"},
      {R"("\u12G4")",
       R"(parse error at line 1, column 6: syntax error while parsing value - invalid string: '\u' must be followed by 4 hex digits; last read: '"\u12G')"},
      {R"("\ud800")",
       R"(parse error at line 1, column 8: syntax error while parsing value - invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF; last read: '"\ud800"')"},
      {R"("\udc00")",
       R"(parse error at line 1, column 7: syntax error while parsing value - invalid string: surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF; last read: '"\udc00')"},
      {R"("\ud800\u0041")",
       R"(parse error at line 1, column 13: syntax error while parsing value - invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF; last read: '"\ud800\u0041')"},
      {R"("\ud800x")",
       R"(parse error at line 1, column 8: syntax error while parsing value - invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF; last read: '"\ud800x')"},
      {R"("\ud800\")",
       R"(parse error at line 1, column 9: syntax error while parsing value - invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF; last read: '"\ud800\"')"},
      {R"("\ud800\udbff")",
       R"(parse error at line 1, column 13: syntax error while parsing value - invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF; last read: '"\ud800\udbff')"},
      {"\"a\x01"
       "b\"",
       R"(parse error at line 1, column 3: syntax error while parsing value - invalid string: control character U+0001 (SOH) must be escaped to \u0001; last read: '"a<U+0001>')"},
      {"\"tab\there\"",
       R"(parse error at line 1, column 5: syntax error while parsing value - invalid string: control character U+0009 (HT) must be escaped to \u0009 or \t; last read: '"tab<U+0009>')"},
      {"[\n\"a\nb\"]",
       R"(parse error at line 3, column 0: syntax error while parsing value - invalid string: control character U+000A (LF) must be escaped to \u000A or \n; last read: '"a<U+000A>')"},
      {"[\r\n1,\r\n2,\n x]",
       R"(parse error at line 4, column 2: syntax error while parsing value - invalid literal; last read: '2,<U+000A> x')"},
      {"\"\x00\""s,
       R"(parse error at line 1, column 2: syntax error while parsing value - invalid string: control character U+0000 (NUL) must be escaped to \u0000; last read: '"<U+0000>')"},
      {R"(01)",
       R"(parse error at line 1, column 2: syntax error while parsing value - unexpected number literal; expected end of input)"},
      {R"(-)",
       R"(parse error at line 1, column 2: syntax error while parsing value - invalid number; expected digit after '-'; last read: '-')"},
      {R"(-a)",
       R"(parse error at line 1, column 2: syntax error while parsing value - invalid number; expected digit after '-'; last read: '-a')"},
      {R"(1.)",
       R"(parse error at line 1, column 3: syntax error while parsing value - invalid number; expected digit after '.'; last read: '1.')"},
      {R"(.5)",
       R"(parse error at line 1, column 1: syntax error while parsing value - invalid literal; last read: '.')"},
      {R"(1e)",
       R"(parse error at line 1, column 3: syntax error while parsing value - invalid number; expected '+', '-', or digit after exponent; last read: '1e')"},
      {R"(1e+)",
       R"(parse error at line 1, column 4: syntax error while parsing value - invalid number; expected digit after exponent sign; last read: '1e+')"},
      {R"(1.5e-x)",
       R"(parse error at line 1, column 6: syntax error while parsing value - invalid number; expected digit after exponent sign; last read: '1.5e-x')"},
      {R"(+1)",
       R"(parse error at line 1, column 1: syntax error while parsing value - invalid literal; last read: '+')"},
      {R"(0x10)",
       R"(parse error at line 1, column 2: syntax error while parsing value - invalid literal; last read: '0x'; expected end of input)"},
      {R"(1.5.2)",
       R"(parse error at line 1, column 4: syntax error while parsing value - invalid literal; last read: '1.5.'; expected end of input)"},
      {R"(--1)",
       R"(parse error at line 1, column 2: syntax error while parsing value - invalid number; expected digit after '-'; last read: '--')"},
      {R"(-01)",
       R"(parse error at line 1, column 3: syntax error while parsing value - unexpected number literal; expected end of input)"},
      {R"(1e400)", R"(number overflow parsing '1e400')"},
      {R"(-1e400)", R"(number overflow parsing '-1e400')"},
      {R"([1,2,1e999])", R"(number overflow parsing '1e999')"},
      {R"({"x":2e308})", R"(number overflow parsing '2e308')"},
      {"\xEF\xBB\xBF",
       R"(parse error at line 1, column 4: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal)"},
      {"\xEF\xBB{}",
       "parse error at line 1, column 2: syntax error while parsing value - invalid BOM; must be 0xEF 0xBB 0xBF if "
       "given; last read: '\xEF\xBF'"},
      {"\xFF{}",
       "parse error at line 1, column 2: syntax error while parsing value - invalid BOM; must be 0xEF 0xBB 0xBF if "
       "given; last read: '\xEF\xBF'"},
      {"\xC3{}",
       "parse error at line 1, column 2: syntax error while parsing value - invalid BOM; must be 0xEF 0xBB 0xBF if "
       "given; last read: '\xEF\xBF'"},
      {"\xC3\xA9{}",
       "parse error at line 1, column 1: syntax error while parsing value - invalid literal; last read: '\xC3'"},
      {"\xEF\xBB\xBF\xEF\xBB\xBF{}",
       "parse error at line 1, column 4: syntax error while parsing value - invalid literal; last read: "
       "'\xEF\xBB\xBF\xEF'"},
      {"[1\x00]"s,
       R"(parse error at line 1, column 3: syntax error while parsing array - unexpected end of input; expected ']')"},
      {"\x00"s,
       R"(parse error at line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal)"},
      {"{\"id\"\x00"s,
       R"(parse error at line 1, column 6: syntax error while parsing object separator - unexpected end of input; expected ':')"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    expectFailure(failureOf([&] { readSemanticNode(c.text); }), C::dataCorrupted,
                  "JSON text is malformed: " + c.message, "");
  }
}

std::string repeated(const std::string& chunk, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += chunk;
  return out;
}

// A chain of containers `levels` nodes deep, the last one a leaf.
std::string treeChain(int levels) {
  const std::string node = R"("role":"container","frame":{"x":0,"y":0,"width":1,"height":1})";
  return repeated(R"({"id":"",)" + node + R"(,"children":[)", levels - 1) + R"({"id":"x",)" + node + "}" +
         repeated("]}", levels - 1);
}

TEST(TreeJsonBytes, NestingIsBoundedBeforeAndWhileReading) {
  const std::string tooDeep = "JSON text is nested deeper than 2100 levels";
  expectFailure(failureOf([&] { readSemanticNode(repeated("[", 2101) + repeated("]", 2101)); }), C::dataCorrupted,
                tooDeep, "");
  expectFailure(failureOf([&] { readSemanticNode(repeated("{", 2101) + repeated("}", 2101)); }), C::dataCorrupted,
                tooDeep, "");
  expectFailure(failureOf([&] { readSemanticNode(repeated(R"({"a":)", 2101) + "1" + repeated("}", 2101)); }),
                C::dataCorrupted, tooDeep, "");
  // The bound counts brackets before the syntax is checked, and none inside strings.
  expectFailure(failureOf([&] { readSemanticNode("[1,}" + repeated("[", 2101) + repeated("]", 2101)); }),
                C::dataCorrupted, tooDeep, "");
  expectFailure(failureOf([&] { readSemanticNode(repeated("[", 2100) + repeated("]", 2100)); }), C::typeMismatch,
                "expected an object, found array", "");
  expectFailure(failureOf([&] { readSemanticNode(repeated(R"({"a":)", 2100) + "1" + repeated("}", 2100)); }),
                C::keyNotFound, "missing required key 'id'", "id");
  expectFailure(failureOf([&] { readSemanticNode("\"" + repeated("[", 5000) + "\""); }), C::typeMismatch,
                "expected an object, found string", "");
  expectFailure(failureOf([&] { readSemanticNode("[" + repeated("]", 3000)); }), C::dataCorrupted,
                "JSON text is malformed: parse error at line 1, column 3: syntax error while parsing value - "
                "unexpected ']'; expected end of input",
                "");

  SemanticNode deepest = readSemanticNode(treeChain(1000));
  EXPECT_EQ(readSemanticNode(writeSemanticNode(deepest)), deepest);
  std::string where = repeated("children[0].", 1000);
  where.pop_back();
  expectFailure(failureOf([&] { readSemanticNode(treeChain(1001)); }), C::dataCorrupted,
                "semantic tree is nested deeper than 1000 levels", where);
}

TEST(TreeJsonBytes, WrongShapesNameTheirPlace) {
  struct Case {
    std::string text;
    C errorCase;
    std::string what;
    std::string codingPath;
  };
  const std::vector<Case> cases{
      {R"("\udbff\udfff")", C::typeMismatch, R"(expected an object, found string)", ""},
      {R"(1e-400)", C::typeMismatch, R"(expected an object, found number)", ""},
      {R"(null)", C::typeMismatch, R"(expected an object, found null)", ""},
      {R"([])", C::typeMismatch, R"(expected an object, found array)", ""},
      {R"("s")", C::typeMismatch, R"(expected an object, found string)", ""},
      {R"(5)", C::typeMismatch, R"(expected an object, found number)", ""},
      {R"(true)", C::typeMismatch, R"(expected an object, found boolean)", ""},
      {R"({"role":"text","frame":{"x":1,"y":2,"width":3,"height":4}})", C::keyNotFound, R"(missing required key 'id')",
       R"(id)"},
      {R"({"id":5,"role":"text","frame":{"x":1,"y":2,"width":3,"height":4}})", C::typeMismatch,
       R"(expected a string, found number at 'id')", R"(id)"},
      {R"({"id":null,"role":"text","frame":{"x":1,"y":2,"width":3,"height":4}})", C::typeMismatch,
       R"(expected a string, found null at 'id')", R"(id)"},
      {R"({"id":"a","frame":{"x":1,"y":2,"width":3,"height":4}})", C::keyNotFound, R"(missing required key 'role')",
       R"(role)"},
      {R"({"id":"a","role":null,"frame":{"x":1,"y":2,"width":3,"height":4}})", C::typeMismatch,
       R"(expected a string, found null at 'role')", R"(role)"},
      {R"({"id":"a","role":"","frame":{"x":1,"y":2,"width":3,"height":4}})", C::dataCorrupted,
       R"(role identifier is empty)", R"(role)"},
      {R"({"id":"a","role":3,"frame":{"x":1,"y":2,"width":3,"height":4}})", C::typeMismatch,
       R"(expected a string, found number at 'role')", R"(role)"},
      {R"({"id":"a","role":"text"})", C::keyNotFound, R"(missing required key 'frame')", R"(frame)"},
      {R"({"id":"a","role":"text","frame":"x"})", C::typeMismatch, R"(expected an object, found string at 'frame')",
       R"(frame)"},
      {R"({"id":"a","role":"text","frame":{"x":"1","y":2,"width":3,"height":4}})", C::typeMismatch,
       R"(expected a number, found string at 'frame.x')", R"(frame.x)"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":null,"width":3,"height":4}})", C::typeMismatch,
       R"(expected a number, found null at 'frame.y')", R"(frame.y)"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3}})", C::keyNotFound,
       R"(missing required key 'height' at 'frame')", R"(frame.height)"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":[],"height":{}}})", C::typeMismatch,
       R"(expected a number, found array at 'frame.width')", R"(frame.width)"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"text":5})", C::typeMismatch,
       R"(expected a string, found number at 'text')", R"(text)"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"text":false})", C::typeMismatch,
       R"(expected a string, found boolean at 'text')", R"(text)"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"attributes":[]})", C::typeMismatch,
       R"(expected an object, found array at 'attributes')", R"(attributes)"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"attributes":"s"})", C::typeMismatch,
       R"(expected an object, found string at 'attributes')", R"(attributes)"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"attributes":{"k":null}})",
       C::typeMismatch, R"(expected a string, found null at 'attributes.k')", R"(attributes.k)"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"attributes":{"k":[]}})", C::typeMismatch,
       R"(expected a string, found array at 'attributes.k')", R"(attributes.k)"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"attributes":{"k":{}}})", C::typeMismatch,
       R"(expected a string, found object at 'attributes.k')", R"(attributes.k)"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"attributes":{"b":null,"a":[]}})",
       C::typeMismatch, R"(expected a string, found array at 'attributes.a')", R"(attributes.a)"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"attributes":{"z":1,"b":{},"a":true}})",
       C::typeMismatch, R"(expected a string, found object at 'attributes.b')", R"(attributes.b)"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"isVisible":"yes"})", C::typeMismatch,
       R"(expected a boolean, found string at 'isVisible')", R"(isVisible)"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"isVisible":1})", C::typeMismatch,
       R"(expected a boolean, found number at 'isVisible')", R"(isVisible)"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"zIndex":true})", C::typeMismatch,
       R"(expected a number, found boolean at 'zIndex')", R"(zIndex)"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"zIndex":"1"})", C::typeMismatch,
       R"(expected a number, found string at 'zIndex')", R"(zIndex)"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"textMetrics":{"intrinsicWidth":1,"renderedLineCount":1.5,"idealLineCount":1}})",
       C::typeMismatch, R"(expected an integer, found 1.5 at 'textMetrics.renderedLineCount')",
       R"(textMetrics.renderedLineCount)"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"textMetrics":{"intrinsicWidth":1,"renderedLineCount":1e19,"idealLineCount":1}})",
       C::typeMismatch, R"(expected an integer, found 1e+19 at 'textMetrics.renderedLineCount')",
       R"(textMetrics.renderedLineCount)"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"textMetrics":{"intrinsicWidth":1,"renderedLineCount":18446744073709551615,"idealLineCount":1}})",
       C::typeMismatch, R"(expected an integer within the signed 64-bit range at 'textMetrics.renderedLineCount')",
       R"(textMetrics.renderedLineCount)"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"textMetrics":{"intrinsicWidth":1,"renderedLineCount":18446744073709551616,"idealLineCount":1}})",
       C::typeMismatch, R"(expected an integer, found 1.84467e+19 at 'textMetrics.renderedLineCount')",
       R"(textMetrics.renderedLineCount)"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"textMetrics":{"intrinsicWidth":1,"renderedLineCount":9.2233720368547758e18,"idealLineCount":1}})",
       C::typeMismatch, R"(expected an integer, found 9.22337e+18 at 'textMetrics.renderedLineCount')",
       R"(textMetrics.renderedLineCount)"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"textMetrics":{"intrinsicWidth":"w","renderedLineCount":1,"idealLineCount":1}})",
       C::typeMismatch, R"(expected a number, found string at 'textMetrics.intrinsicWidth')",
       R"(textMetrics.intrinsicWidth)"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"textMetrics":{"intrinsicWidth":1,"renderedLineCount":1}})",
       C::keyNotFound, R"(missing required key 'idealLineCount' at 'textMetrics')", R"(textMetrics.idealLineCount)"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"textMetrics":[1,2,3]})", C::typeMismatch,
       R"(expected an object, found array at 'textMetrics')", R"(textMetrics)"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"structuralPath":7})", C::typeMismatch,
       R"(expected a string, found number at 'structuralPath')", R"(structuralPath)"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"children":{}})", C::typeMismatch,
       R"(expected an array, found object at 'children')", R"(children)"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"children":[null]})", C::typeMismatch,
       R"(expected an object, found null at 'children[0]')", R"(children[0])"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"children":[{"id":"b","role":"text","frame":{"x":1,"y":2,"width":3,"height":4}},{"id":"c","frame":{}}]})",
       C::keyNotFound, R"(missing required key 'role' at 'children[1]')", R"(children[1].role)"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"children":[{"id":"b","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"children":[{},{}]}]})",
       C::keyNotFound, R"(missing required key 'id' at 'children[0].children[0]')", R"(children[0].children[0].id)"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"children":[1,{"id":"c"}]})",
       C::typeMismatch, R"(expected an object, found number at 'children[0]')", R"(children[0])"},
      {R"({"id":"a","id":7,"role":"text","frame":{"x":1,"y":2,"width":3,"height":4}})", C::typeMismatch,
       R"(expected a string, found number at 'id')", R"(id)"},
      {R"({"role":7,"id":5,"frame":{"x":1,"y":2,"width":3,"height":4}})", C::typeMismatch,
       R"(expected a string, found number at 'id')", R"(id)"},
      {R"({"frame":{"x":1,"y":2,"width":3,"height":"h"},"role":"","id":"a"})", C::dataCorrupted,
       R"(role identifier is empty)", R"(role)"},
      {"{\"id\":\"\xFF\",\"role\":\"text\",\"frame\":{\"x\":\"\xC3\",\"y\":2,\"width\":3,\"height\":4}}",
       C::typeMismatch, R"(expected a number, found string at 'frame.x')", R"(frame.x)"},
      {"{\"id\":\"\xFF\",\"role\":\"text\",\"frame\":{\"x\":1,\"y\":2,\"width\":3,\"height\":4},\"attributes\":{"
       "\"\xFF\":[]}}",
       C::typeMismatch, "expected a string, found array at 'attributes.\xEF\xBF\xBD'", "attributes.\xEF\xBF\xBD"},
      {"{\"\xFF\":1,\"role\":\"text\",\"frame\":{\"x\":1,\"y\":2,\"width\":3,\"height\":4}}", C::keyNotFound,
       R"(missing required key 'id')", R"(id)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    expectFailure(failureOf([&] { readSemanticNode(c.text); }), c.errorCase, c.what, c.codingPath);
  }
}

TEST(TreeJsonBytes, LenientInputReadsAsBefore) {
  // A byte-order mark, text after a NUL byte, integers beyond 64 bits, the
  // last of duplicate keys, attribute keys equal under NFC, bad UTF-8.
  struct Case {
    std::string text;
    std::string written;
  };
  const std::vector<Case> cases{
      {"\xEF\xBB\xBF{\"id\":\"a\",\"role\":\"text\",\"frame\":{\"x\":1,\"y\":2,\"width\":3,\"height\":4}}",
       R"({"frame":{"height":4,"width":3,"x":1,"y":2},"id":"a","role":"text"})"},
      {"{\"id\":\"a\",\"role\":\"text\",\"frame\":{\"x\":1,\"y\":2,\"width\":3,\"height\":4}}\x00garbage"s,
       R"({"frame":{"height":4,"width":3,"x":1,"y":2},"id":"a","role":"text"})"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"textMetrics":{"intrinsicWidth":1,"renderedLineCount":9223372036854775807,"idealLineCount":-9223372036854775808}})",
       R"({"frame":{"height":4,"width":3,"x":1,"y":2},"id":"a","role":"text","textMetrics":{"idealLineCount":-9223372036854775808,"intrinsicWidth":1,"renderedLineCount":9223372036854775807}})"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"textMetrics":{"intrinsicWidth":1,"renderedLineCount":-9223372036854775809,"idealLineCount":1}})",
       R"({"frame":{"height":4,"width":3,"x":1,"y":2},"id":"a","role":"text","textMetrics":{"idealLineCount":1,"intrinsicWidth":1,"renderedLineCount":-9223372036854775808}})"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"textMetrics":{"intrinsicWidth":1,"renderedLineCount":-9.2233720368547758e18,"idealLineCount":1e2}})",
       R"({"frame":{"height":4,"width":3,"x":1,"y":2},"id":"a","role":"text","textMetrics":{"idealLineCount":100,"intrinsicWidth":1,"renderedLineCount":-9223372036854775808}})"},
      {R"({"id":7,"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4}})",
       R"({"frame":{"height":4,"width":3,"x":1,"y":2},"id":"a","role":"text"})"},
      {R"({"id":"a\u0000b","role":"text","frame":{"x":1e-400,"y":-0,"width":18446744073709551616,"height":-9223372036854775809}})",
       R"({"frame":{"height":-9.223372036854776e+18,"width":1.8446744073709552e+19,"x":0,"y":0},"id":"a\u0000b","role":"text"})"},
      {"{\"id\":\"\xFF\",\"role\":\"te\xC3xt\",\"frame\":{\"x\":1,\"y\":2,\"width\":3,\"height\":4},\"attributes\":{"
       "\"k\xE2\x82\":\"v\xF0\"}}",
       "{\"attributes\":{\"k\xEF\xBF\xBD\xEF\xBF\xBD\":\"v\xEF\xBF\xBD\"},\"frame\":{\"height\":4,\"width\":3,\"x\":1,"
       "\"y\":2},\"id\":\"\xEF\xBF\xBD\",\"role\":\"te\xEF\xBF\xBDxt\"}"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"attributes":{"e\u0301":"d","\u00e9":"c"}})",
       "{\"attributes\":{\"\xC3\xA9\":\"c\"},\"frame\":{\"height\":4,\"width\":3,\"x\":1,\"y\":2},\"id\":\"a\","
       "\"role\":\"text\"}"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"attributes":{"\u00e9":"c","e\u0301":"d"}})",
       "{\"attributes\":{\"\xC3\xA9\":\"c\"},\"frame\":{\"height\":4,\"width\":3,\"x\":1,\"y\":2},\"id\":\"a\","
       "\"role\":\"text\"}"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"attributes":{"k":"1","k":2,"k":true}})",
       R"({"attributes":{"k":true},"frame":{"height":4,"width":3,"x":1,"y":2},"id":"a","role":"text"})"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"attributes":{"k":[],"k":2}})",
       R"({"attributes":{"k":2},"frame":{"height":4,"width":3,"x":1,"y":2},"id":"a","role":"text"})"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"text":"a\u0000b\u001f\u007f"})",
       "{\"frame\":{\"height\":4,\"width\":3,\"x\":1,\"y\":2},\"id\":\"a\",\"role\":\"text\",\"text\":"
       "\"a\\u0000b\\u001f\x7F\"}"},
      {R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},"text":"\ud83d\ude00\uD83D\uDE00"})",
       "{\"frame\":{\"height\":4,\"width\":3,\"x\":1,\"y\":2},\"id\":\"a\",\"role\":\"text\",\"text\":"
       "\"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\"}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(writeSemanticNode(readSemanticNode(c.text)), c.written + "\n");
  }
}

TEST(QuorbelJsonBytes, NestedFormsNameTheirPlace) {
  const std::string head =
      R"({"schemaVersion":"1.2","scenario":"s","timestamp":"2023-11-14T22:13:20Z","status":"PASS","findings":[])";
  struct Case {
    std::string rest;
    C errorCase;
    std::string what;
    std::string codingPath;
  };
  const std::vector<Case> cases{
      {R"(,"timing":[])", C::typeMismatch, "expected an object, found array at 'timing'", "timing"},
      {R"(,"timing":{"settleMs":"x"})", C::typeMismatch, "expected a number, found string at 'timing.settleMs'",
       "timing.settleMs"},
      {R"(,"tree":{"id":"r","role":"container","frame":{"x":0,"y":0,"width":1,"height":1},"children":[{"id":"a"}]})",
       C::keyNotFound, "missing required key 'role' at 'tree.children[0]'", "tree.children[0].role"},
      {R"(,"delta":{"added":[{"path":["$root"],"index":"1","node":{}}],"removed":[],"moved":[],"changed":[]})",
       C::typeMismatch, "expected an integer, found string at 'delta.added[0].index'", "delta.added[0].index"},
      {R"(,"delta":{"added":[],"removed":[[]],"moved":[],"changed":[]})", C::dataCorrupted, "node path has no segments",
       "delta.removed[0]"},
      {R"(,"delta":{"added":[],"removed":[],"moved":[{"path":["a"],"from":{"x":0,"y":0,"width":1,"height":1},"to":{"x":0}}],"changed":[]})",
       C::keyNotFound, "missing required key 'y' at 'delta.moved[0].to'", "delta.moved[0].to.y"},
      {R"(,"delta":{"added":[],"removed":[],"moved":[],"changed":[{"path":["a"],"changes":[{"key":"k","after":[]}]}]})",
       C::typeMismatch, "expected a string, found array at 'delta.changed[0].changes[0].after'",
       "delta.changed[0].changes[0].after"},
      {R"(,"delta":{"added":[],"removed":[],"moved":[]})", C::keyNotFound, "missing required key 'changed' at 'delta'",
       "delta.changed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rest);
    expectFailure(failureOf([&] { readQuorbel(head + c.rest + "}"); }), c.errorCase, c.what, c.codingPath);
  }
  EXPECT_EQ(writeQuorbel(readQuorbel(head + R"(,"timing":{"evaluateMs":null,"settleMs":1.5}})")),
            R"({"findings":[],"scenario":"s","schemaVersion":"1.2","status":"PASS","timestamp":"2023-11-14T22:13:20Z",)"
            R"("timing":{"settleMs":1.5}})"
            "\n");
  expectFailure(failureOf([&] {
                  readQuorbel(
                      "{\"schemaVersion\":\"1.2\",\"scenario\":\"s\",\"timestamp\":\"2023-11-14T22:13:20Z\","
                      "\"status\":\"P\xFFSS\",\"findings\":[]}");
                }),
                C::dataCorrupted, "'P\xEF\xBF\xBDSS' is not one of \"PASS\", \"FAIL\"", "status");
}

// The text the writer gives a node's text.
std::string writtenText(const std::string& text) {
  SemanticNode node;
  node.text = text;
  std::string written = writeSemanticNode(node);
  std::size_t start = written.find(R"("text":)") + 7;
  return written.substr(start, written.size() - start - 2);
}

TEST(TreeJsonBytes, WriterEscapesAndRepairsStrings) {
  // Control characters escaped, slashes and DEL kept, and each ill-formed
  // UTF-8 sequence replaced by U+FFFD as far as it could be decoded.
  struct Case {
    std::string text;
    std::string written;
  };
  const std::vector<Case> cases{
      {"", "\"\""},
      {"\x00"s, "\"\\u0000\""},
      {"\x01\x1F\x7F", "\"\\u0001\\u001f\x7F\""},
      {"\"\\/", "\"\\\"\\\\/\""},
      {"\x08\x0C\n\r\t", "\"\\b\\f\\n\\r\\t\""},
      {"\xFF", "\"\xEF\xBF\xBD\""},
      {"\xC3", "\"\xEF\xBF\xBD\""},
      {"\xC3(", "\"\xEF\xBF\xBD(\""},
      {"\xE2\x82", "\"\xEF\xBF\xBD\""},
      {"\xE2\x82(", "\"\xEF\xBF\xBD(\""},
      {"\xE0\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"\xE0\xA0", "\"\xEF\xBF\xBD\""},
      {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"\xED\x9F\xBF", "\"\xED\x9F\xBF\""},
      {"\xF0\x9F\x98", "\"\xEF\xBF\xBD\""},
      {"\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
      {"\xF0\x8F\xBF\xBF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"\xF4\x8F\xBF\xBF", "\"\xF4\x8F\xBF\xBF\""},
      {"\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"\xF5\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"\xC1\xBF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"ok\xFF\xFE", "\"ok\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"\xE2\x82\xE2\x82\xAC", "\"\xEF\xBF\xBD\xE2\x82\xAC\""},
      {"\xF0\x9F\xE2\x82\xAC\x98", "\"\xEF\xBF\xBD\xE2\x82\xAC\xEF\xBF\xBD\""},
      {"\xC3\xA9", "\"\xC3\xA9\""},
      {"e\xCC\x81", "\"e\xCC\x81\""},
      {"a/b</script>", "\"a/b</script>\""},
      {"\xEF\xBB\xBF", "\"\xEF\xBB\xBF\""},
      {"\xEF\xBF\xBE\xEF\xBF\xBF", "\"\xEF\xBF\xBE\xEF\xBF\xBF\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(writtenText(c.text), c.written);
  }
}

TEST(TreeJsonBytes, WriterFormatsNumbers) {
  // Whole numbers within 2^53 without a fraction, others in the shortest
  // form that reads back equal.
  struct Case {
    double value;
    std::string written;
  };
  const std::vector<Case> cases{
      {-0.0, "0"},
      {9007199254740992.0, "9007199254740992"},
      {-9007199254740992.0, "-9007199254740992"},
      {9007199254740994.0, "9.007199254740994e+15"},
      {1e-300, "1e-300"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {-1.7976931348623157e308, "-1.7976931348623157e+308"},
      {5e-324, "5e-324"},
      {2.2250738585072014e-308, "2.2250738585072014e-308"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1e21, "1e+21"},
      {1e15, "1000000000000000"},
      {1e16, "1e+16"},
      {123456789012345.6, "123456789012345.6"},
      // Of two shortest forms equally near the exact value, the one with the even last digit.
      {1234567890123456.7, "1.2345678901234568e+15"},
      {1e-5, "1e-05"},
      {0.0001, "0.0001"},
      {0.00012345, "0.00012345"},
      {1.5, "1.5"},
      {-3.25, "-3.25"},
      {1.0 / 3.0, "0.3333333333333333"},
      {4.35, "4.35"},
      {2500.0, "2500"},
      {1e100, "1e+100"},
      {1.5e-7, "1.5e-07"},
      {4.5e15, "4500000000000000"},
      {9.5e15, "9.5e+15"},
      {12345678.875, "12345678.875"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    SemanticNode node;
    node.zIndex = c.value;
    std::string written = writeSemanticNode(node);
    std::size_t start = written.find(R"("zIndex":)") + 9;
    EXPECT_EQ(written.substr(start, written.size() - start - 2), c.written);
    EXPECT_EQ(readSemanticNode(written).zIndex, c.value);
  }
}

TEST(TreeJsonBytes, WriterRefusesNonFiniteNumbersAndEmptyRoles) {
  const double inf = std::numeric_limits<double>::infinity();
  for (auto [value, text] : {std::pair{std::nan(""), "nan"}, {-std::nan(""), "nan"}, {inf, "inf"}, {-inf, "-inf"}}) {
    SemanticNode node;
    node.frame.x = value;
    expectFailure(failureOf([&] { writeSemanticNode(node); }), C::invalidValue,
                  "cannot write the non-finite number "s + text + " as JSON", "");
    Quorbel quorbel("s", {}, std::chrono::system_clock::time_point{});
    quorbel.timing.settleMs = value;
    expectFailure(failureOf([&] { writeQuorbel(quorbel); }), C::invalidValue,
                  "cannot write the non-finite number "s + text + " as JSON", "");
  }
  SemanticNode unnamed;
  unnamed.role = Role::custom("");
  expectFailure(failureOf([&] { writeSemanticNode(unnamed); }), C::invalidValue, "role identifier is empty", "");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
