// Reading a document in the writer's compact form straight from its text must
// give what reading its parsed form gives, take what the writer writes, and
// decline everything else without reading a byte past the text's end.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "kernel/tree/semantic_node_json.hpp"
#include "kernel/tree/written_form_read.hpp"
#include "platform/foundation/json_reader.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

// A reader's nodes with their parents, each node written out, or its fault.
std::string outcomeOf(PreOrderNodes nodes) {
  std::string outcome;
  for (std::size_t at = 0; at < nodes.size(); ++at) outcome += writeSemanticNode(nodes[at].semanticNode());
  for (std::uint32_t parent : nodes.releaseParents()) outcome += std::to_string(parent) + " ";
  return outcome;
}

std::string parsedOutcome(const std::string& document) {
  try {
    return outcomeOf(readPreOrderNodesParsed(document));
  } catch (const foundation::JsonError& error) {
    return std::string("fault: ") + error.what();
  }
}

// The compact reader on `text` with `after` in the bytes that follow it.
std::optional<PreOrderNodes> readFollowedBy(const std::string& text, const std::string& after) {
  std::string followed = text + after + std::string(foundation::kJsonPadding, '"');
  return readWrittenForm(std::string_view(followed).substr(0, text.size()));
}

SemanticNode writtenTree() {
  SemanticNode tree;
  tree.id = "root";
  tree.frame = Rect{0, 0, 390, 844};
  tree.attributes = Attributes{{"a", true}, {"b", 2.5}, {"c", "x"}, {"caf\u00e9", false}};
  SemanticNode child;
  child.id = "c-\u00e9";
  child.role = Role::custom("AXSheet");
  child.frame = Rect{-1.5, 0.1, 1e-7, 123456789012345680.0};
  child.text = "caf\u00e9 na\u00efve \u65e5\u672c";
  child.isVisible = false;
  child.zIndex = -3;
  child.textMetrics = TextMetrics{12.25, 1, 2};
  child.structuralPath = "root/AXSheet[0]";
  SemanticNode plain;
  plain.id = "p";
  plain.role = Role::Kind::text;
  tree.children = {child, plain, child};
  tree.children[1].children = {SemanticNode{}};
  return tree;
}

TEST(WrittenFormRead, TakesWhatTheWriterWritesAsTheParsedFormReadsIt) {
  const std::string written = writeSemanticNode(writtenTree());
  std::optional<PreOrderNodes> read = readFollowedBy(written, "");
  ASSERT_TRUE(read.has_value()) << written;
  EXPECT_EQ(outcomeOf(std::move(*read)), parsedOutcome(written));
  // Without the writer's final newline, and with more whitespace after the value.
  for (const std::string& text : {written.substr(0, written.size() - 1), written + " \t\r\n"}) {
    std::optional<PreOrderNodes> taken = readFollowedBy(text, "");
    ASSERT_TRUE(taken.has_value()) << text;
    EXPECT_EQ(outcomeOf(std::move(*taken)), parsedOutcome(text));
  }
}

TEST(WrittenFormRead, TakesNumbersOfEveryFormAsTheParsedFormReadsThem) {
  const std::string document =
      R"({"frame":{"height":-0,"width":1e3,"x":9223372036854775808,"y":-9223372036854775808},"id":"n",)"
      R"("role":"text","textMetrics":{"idealLineCount":123456789012345678,)"
      R"("intrinsicWidth":0.1000000000000000055511151231257827021181583404541015625000001,)"
      R"("renderedLineCount":0},"zIndex":1.5E-300})";
  std::optional<PreOrderNodes> read = readFollowedBy(document, "");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(outcomeOf(std::move(*read)), parsedOutcome(document));
}

// Whole numbers of every length from one digit to twenty, as frame sides,
// line counts and z-indices, and followed by a fraction or an exponent: each
// read as the parsed form reads it.
TEST(WrittenFormRead, ReadsWholeNumbersOfEveryLengthAsTheParsedFormReadsThem) {
  const std::string digits = "90817263549081726354";
  for (std::size_t length = 1; length <= digits.size(); ++length) {
    for (const std::string& tail : {std::string(), std::string(".5"), std::string("e2"), std::string("E-1")}) {
      std::string n = digits.substr(0, length) + tail;
      const std::string document = R"({"frame":{"height":)" + n + R"(,"width":)" + n + R"(,"x":0,"y":)" + n +
                                   R"(},"id":"n","role":"text","textMetrics":{"idealLineCount":)" +
                                   digits.substr(0, std::min<std::size_t>(length, 18)) +
                                   R"(,"intrinsicWidth":)" + n + R"(,"renderedLineCount":1},"zIndex":)" + n + "}";
      SCOPED_TRACE(document);
      std::optional<PreOrderNodes> read = readFollowedBy(document, "");
      ASSERT_TRUE(read.has_value());
      EXPECT_EQ(outcomeOf(std::move(*read)), parsedOutcome(document));
    }
  }
}

// Decimals of every length and magnitude the writer writes, as children's
// z-indices and frames: each read as the parsed form reads it, which is the
// value written.
TEST(WrittenFormRead, ReadsDecimalsAsTheParsedFormReadsThem) {
  SemanticNode tree;
  tree.id = "root";
  std::mt19937_64 random(116);
  std::vector<double> values = {0.1, 0.2, 0.30000000000000004, 75.60000000000001, 1.0 / 3, 2.5, -0.5, 1e-7,
                                9007199254740993.0, 0.000123, 123456.789012, 4503599627370497.5, -1e22, 1e23};
  for (int i = 0; i < 2000; ++i) {
    // Mantissas of every length, and decimals of few digits, as measured lengths are.
    double fraction = std::uniform_real_distribution<double>(-1, 1)(random);
    int scale = static_cast<int>(random() % 40) - 20;
    values.push_back(fraction * std::pow(10.0, scale));
    values.push_back(std::round(fraction * 1e6) / std::pow(10.0, static_cast<double>(random() % 8)));
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    SemanticNode child;
    child.id = "c" + std::to_string(i);
    child.frame = Rect{values[i], -values[i], values[(i + 1) % values.size()], 1.5};
    child.zIndex = values[i];
    tree.children.push_back(child);
  }
  const std::string written = writeSemanticNode(tree);
  std::optional<PreOrderNodes> read = readFollowedBy(written, "");
  ASSERT_TRUE(read.has_value());
  for (std::size_t i = 0; i < values.size(); ++i) ASSERT_EQ((*read)[i + 1].zIndex, values[i]) << i;
  EXPECT_EQ(outcomeOf(std::move(*read)), parsedOutcome(written));
}

// Escapes of every kind, decoded as the parser decodes them, in every kind of
// string: texts written with escapes, roles named through one, and those the
// writer escapes itself.
TEST(WrittenFormRead, TakesEscapedStringsAsTheParsedFormReadsThem) {
  const std::string frame = R"("frame":{"height":1,"width":2,"x":3,"y":4})";
  SemanticNode written;
  written.id = "say \"hi\"";
  written.text = "line\nbreak\ttab \\ \x01 caf\u00e9";
  written.attributes = Attributes{{"k", "quote \" here"}};
  const std::vector<std::string> documents = {
      R"({"attributes":{"a":"\u00e9\"","b":"x\/y"},)" + frame +
          R"(,"id":"\"q\"\\\/\b\f\n\r\t","role":"te\u0078t","structuralPath":"p\u0000q",)"
          R"("text":"\ud83d\ude00 e\u0301 \u65e5"})",
      "{" + frame + R"(,"id":"x","role":"Cafe\u0301","text":"caf)" "\xc3\xa9" R"( \"q\""})",
      writeSemanticNode(written),
  };
  for (const std::string& document : documents) {
    SCOPED_TRACE(document);
    std::optional<PreOrderNodes> read = readFollowedBy(document, "");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(outcomeOf(std::move(*read)), parsedOutcome(document));
  }
}

// Each document differs from the compact form in one place; the full readers
// read or report it (their own tests hold them to the parsed form).
TEST(WrittenFormRead, DeclinesEveryOtherForm) {
  const std::string frame = R"("frame":{"height":1,"width":2,"x":3,"y":4})";
  const std::string node = "{" + frame + R"(,"id":"r","role":"text")";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"space after a brace", "{ " + frame + R"(,"id":"r","role":"text"})"},
      {"space before the value", R"({"frame": {"height":1,"width":2,"x":3,"y":4},"id":"r","role":"text"})"},
      {"whitespace before the document", " " + node + "}"},
      {"keys out of order", R"({"id":"r",)" + frame + R"(,"role":"text"})"},
      {"frame sides out of order", R"({"frame":{"height":1,"x":3,"width":2,"y":4},"id":"r","role":"text"})"},
      {"unknown key", node + R"(,"extra":1})"},
      {"key given twice", node + R"(,"role":"text"})"},
      {"key that begins as a known one", node + R"(,"texts":"a"})"},
      {"null for an absent member", node + R"(,"text":null})"},
      {"lone high surrogate", node + R"(,"text":"a\ud83d b"})"},
      {"lone low surrogate", node + R"(,"text":"a\ude00"})"},
      {"high surrogate before another escape", node + R"(,"text":"\ud83d\n"})"},
      {"unknown escape", node + R"(,"text":"a\x41"})"},
      {"escape of too few digits", node + R"(,"text":"\u41"})"},
      {"escaped attribute key", R"({"attributes":{"\u0061":1},)" + frame + R"(,"id":"r","role":"text"})"},
      {"escaped member name", R"({)" + frame + R"(,"\u0069d":"r","role":"text"})"},
      {"control character in a text", node + ",\"text\":\"a\tb\"}"},
      {"ill-formed UTF-8", node + ",\"text\":\"a\xff" "b\"}"},
      {"surrogate in UTF-8", node + ",\"text\":\"\xed\xa0\x80\"}"},
      {"line count with a fraction",
       node + R"(,"textMetrics":{"idealLineCount":1.0,"intrinsicWidth":1,"renderedLineCount":1}})"},
      {"negative line count",
       node + R"(,"textMetrics":{"idealLineCount":-1,"intrinsicWidth":1,"renderedLineCount":1}})"},
      {"number out of range", node + R"(,"zIndex":1e400})"},
      {"number with a leading zero", node + R"(,"zIndex":01})"},
      {"number without digits after its point", node + R"(,"zIndex":1.})"},
      {"number without exponent digits", node + R"(,"zIndex":1e+})"},
      {"empty role", "{" + frame + R"(,"id":"r","role":""})"},
      {"attribute keys out of order", R"({"attributes":{"b":1,"a":2},)" + frame + R"(,"id":"r","role":"text"})"},
      {"attribute value null", R"({"attributes":{"a":null},)" + frame + R"(,"id":"r","role":"text"})"},
      {"too deep a tree", [] {
         std::string text;
         for (int level = 0; level < kMaxTreeDepth; ++level) text += R"({"children":[)";
         text += R"({"frame":{"height":1,"width":2,"x":3,"y":4},"id":"","role":"text"})";
         for (int level = 0; level < kMaxTreeDepth; ++level)
           text += R"(],"frame":{"height":1,"width":2,"x":3,"y":4},"id":"","role":"text"})";
         return text;
       }()},
      {"trailing value", node + "} 1"},
      {"trailing brace", node + "}}"},
  };
  for (const auto& [name, document] : cases) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(readFollowedBy(document, "").has_value()) << document;
  }
}

// Cut short anywhere, with the rest of the document in the bytes after the
// cut, a document is declined (or, cut in the whitespace after it, read as
// the parsed form reads it): nothing past the end is read.
TEST(WrittenFormRead, ReadsNothingPastTheTextsEnd) {
  const std::string written = writeSemanticNode(writtenTree());
  for (std::size_t size = 0; size < written.size() - 1; ++size) {
    std::optional<PreOrderNodes> read = readFollowedBy(written.substr(0, size), written.substr(size));
    EXPECT_FALSE(read.has_value()) << "cut at " << size;
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
