// Reading a document's nodes by walking its text must give exactly what
// reading its parsed form gives: the same nodes and parents for every
// document that reads, the same fault for every one that does not. The walk
// may decline a document (the parsed form then reads it), but it must take
// the documents that writers produce.

#include <gtest/gtest.h>

#include "kernel/tree/pre_order_walk.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "platform/foundation/json_reader.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

// What a reader made of a document: its nodes and parents, or its fault.
struct Outcome {
  std::vector<SemanticNode> nodes;
  std::vector<std::uint32_t> parents;
  std::string fault;

  friend bool operator==(const Outcome&, const Outcome&) = default;
  friend void PrintTo(const Outcome& outcome, std::ostream* out) {
    if (!outcome.fault.empty()) *out << "fault: " << outcome.fault;
    for (std::size_t at = 0; at < outcome.nodes.size(); ++at)
      *out << "\n  under " << (at == 0 ? std::string("none") : std::to_string(outcome.parents[at])) << ": "
           << writeSemanticNode(outcome.nodes[at]);
  }
};

Outcome outcomeOf(PreOrderNodes nodes) {
  Outcome outcome;
  for (std::size_t at = 0; at < nodes.size(); ++at) outcome.nodes.push_back(nodes[at].semanticNode());
  outcome.parents = nodes.releaseParents();
  return outcome;
}

template <typename Read>
Outcome outcomeOf(Read read) {
  try {
    return outcomeOf(read());
  } catch (const foundation::JsonError& error) {
    return Outcome{{}, {}, error.what()};
  }
}

std::string padded(std::string text) {
  text.reserve(text.size() + foundation::kJsonPadding);
  return text;
}

const std::string kFrame = R"("frame":{"height":1,"width":2,"x":3,"y":4})";

std::string leaf(const std::string& id, const std::string& more = "") {
  return R"({"id":")" + id + R"(","role":"text",)" + kFrame + more + "}";
}

// A tree `levels` nodes deep, one node a level.
std::string chain(int levels) {
  std::string text;
  for (int level = 1; level < levels; ++level) text += R"({"children":[)";
  text += leaf("bottom");
  for (int level = 1; level < levels; ++level) text += R"(],"id":"","role":"container",)" + kFrame + "}";
  return text;
}

// A list of rows, each holding a leaf with one of the frames, with enough of
// the document after each frame that it lies far from the document's end.
std::string framed(const std::vector<std::string>& frames) {
  const std::string far = std::string(160, 'p');
  std::string rows;
  for (const std::string& frame : frames)
    rows += (rows.empty() ? "" : ",") + std::string(R"({"children":[{"frame":)") + frame +
            R"(,"id":"f","role":"text","structuralPath":")" + far + R"("}],"frame":{"height":1,"width":2,"x":3,"y":4},)"
            R"("id":"row","role":"listRow","structuralPath":")" + far + R"("})";
  return R"({"children":[)" + rows + R"(],"frame":{"height":9,"width":9,"x":0,"y":0},"id":"list","role":"list"})";
}

struct Case {
  std::string name;
  std::string document;
  bool walked;  // the walk takes it rather than declining it
};

std::vector<Case> cases() {
  const std::string root = R"("id":"r","role":"container",)" + kFrame;
  return {
      // Documents as writers produce them.
      {"written", writeSemanticNode([] {
         SemanticNode tree;
         tree.id = "root";
         tree.frame = Rect{0, 0, 390, 844};
         tree.attributes = Attributes{{"a", true}, {"b", 2.5}, {"c", "x"}};
         SemanticNode child;
         child.id = "c";
         child.role = Role::custom("AXSheet");
         child.text = "caf\u00e9 \"quoted\" \\ \n";
         child.isVisible = false;
         child.zIndex = -3;
         child.textMetrics = TextMetrics{12.5, 1, 2};
         child.structuralPath = "root/AXSheet[0]";
         tree.children = {child, child};
         tree.children[1].children = {SemanticNode{}};
         return tree;
       }()),
       true},
      {"pretty and in another key order",
       "{\n  " + root + ",\n  \"children\" : [ " + leaf("a") + " , " + leaf("b") + " ]\n}\n", true},
      {"NFD texts, keys and roles are normalised",
       R"({"attributes":{"e\u0301":"cafe\u0301","z":"x"},"id":"cafe\u0301","role":"Cafe\u0301",)" + kFrame +
           R"(,"structuralPath":"e\u0301","text":"e\u0301"})",
       true},
      {"roles escaped, in another case and unknown",
       R"({"children":[{"id":"a","role":"te\u0078t",)" + kFrame + R"(},{"id":"b","role":"Text",)" + kFrame +
           R"(},{"id":"c","role":"AXSheet",)" + kFrame + R"(}],"id":"r","role":"listRow",)" + kFrame + "}",
       true},
      {"attribute keys equal under NFC", R"({"attributes":{"e)" "\xcc\x81" R"(":1,")" "\xc3\xa9" R"(":2},)" + root + "}",
       true},
      {"numbers of every form",
       R"({"frame":{"height":-0,"width":1e3,"x":9223372036854775808,"y":-9223372036854775808},"id":"n","role":"text",)"
       R"("textMetrics":{"idealLineCount":2.0,"intrinsicWidth":0.1,"renderedLineCount":-1},"zIndex":1.5e-300})",
       true},
      {"nulls stand for absent members",
       "{" + root +
           R"(,"attributes":null,"children":null,"isVisible":null,"structuralPath":null,"text":null,"textMetrics":null,"zIndex":null})",
       true},
      {"empty members", "{" + root + R"(,"attributes":{},"children":[],"text":""})", true},
      // Texts past sixteen bytes, read in place unless escaped or not ASCII.
      {"long texts, escaped or not ASCII after sixteen bytes",
       R"({"id":"0123456789abcdefgh","role":"text",)" + kFrame +
           R"(,"structuralPath":"0123456789abcdef\"q\\/","text":"0123456789abcdefcaf)" "\xc3\xa9" R"("})",
       true},
      {"short texts, one escaped, one last in the document",
       R"({"id":"a\"b","role":"text",)" + kFrame + R"(,"structuralPath":"\u00e9","text":"end"})", true},
      // Integers read in place, up to the whitespace before the next token.
      {"plain integers around the whitespace and digits the token may hold",
       "{" + root +
           R"(  ,"textMetrics":{"idealLineCount":123456789012345678 ,"intrinsicWidth":0)" "\n"
           R"(,"renderedLineCount":1234567890123456789)" "\t" R"(}, "zIndex": 0 })",
       true},
      {"as deep as a tree may be", chain(kMaxTreeDepth), true},
      // Frames of whole numbers written compactly are read in place when enough of the document follows them.
      // Frames of whole numbers written compactly are read in place when enough of the document follows them.
      {"frames of whole numbers, up to the most digits read in place",
       framed({R"({"height":0,"width":123456789012345678,"x":10,"y":9})",
               R"({"height":1234567890123456789,"width":2,"x":3,"y":4})"}),
       true},
      {"frames in other forms far from the end",
       framed({R"({"height":-1,"width":2.5,"x":3e1,"y":4})", R"({ "height":1,"width":2,"x":3,"y":4})",
               R"({"height":1,"width":2,"x":3,"y":4 })", R"({"height":1,"x":3,"width":2,"y":4})",
               R"({"height":1,"width":2,"y":4,"x":3})"}),
       true},
      {"frame with a side of a leading zero far from the end", framed({R"({"height":1,"width":02,"x":3,"y":4})"}), false},
      {"frame with a side twice far from the end", framed({R"({"height":1,"width":2,"x":3,"y":4,"y":5})"}), false},
      {"frame with a side missing far from the end", framed({R"({"height":1,"width":2,"x":3})"}), false},
      {"frame with a side run into a letter far from the end", framed({R"({"height":1,"width":2,"x":3,"y":4a})"}),
       false},
      {"frame of a text far from the end", framed({R"("{\"height\":1,\"width\":2,\"x\":3,\"y\":4}")"}), false},
      // Documents that read, which the walk leaves to the parsed form.
      {"unknown key", "{" + root + R"(,"extra":[1,{"a":null}]})", false},
      {"key given twice", "{" + root + R"(,"id":"again"})", false},
      {"attribute keys out of order", "{" + root + R"(,"attributes":{"b":1,"a":2,"b":3}})", false},
      {"numbers of many digits",
       R"({"id":"r","role":"text","frame":{"height":0.10000000000000000000001,"width":18446744073709551615,)"
       R"("x":1.79769216666666666666666666666666348623157e308,"y":0.5}})",
       false},
      // After the frame the walk expects "id": keys it begins, or that begin it, are not it.
      {"key that begins as the expected one", "{" + root + R"(,"idx":"r"})", false},
      {"key that begins the expected one", "{" + root + R"(,"i":"r"})", false},
      {"escaped member name", R"({"\u0069d":"r","role":"text",)" + kFrame + "}", false},
      {"bad UTF-8 is repaired", R"({"id":"a)" "\xff" R"(b","role":"text",)" + kFrame + "}", false},
      {"bad UTF-8 in an unknown key", "{" + root + R"(,"x":")" "\xc3" R"("})", false},
      // Documents that do not read.
      {"empty text", "", false},
      {"not an object", "[]", false},
      {"missing id", R"({"role":"text",)" + kFrame + "}", false},
      {"null id", R"({"id":null,"role":"text",)" + kFrame + "}", false},
      {"empty role", R"({"id":"r","role":"",)" + kFrame + "}", false},
      {"frame side missing", R"({"id":"r","role":"text","frame":{"height":1,"width":2,"x":3}})", false},
      {"frame side a string", R"({"id":"r","role":"text","frame":{"height":"1","width":2,"x":3,"y":4}})", false},
      {"children not a list", "{" + root + R"(,"children":{}})", false},
      {"child faulty after good ones", "{" + root + R"(,"children":[)" + leaf("a") + "," + leaf("b", R"(,"text":7)") + "]}",
       false},
      {"attribute value null", "{" + root + R"(,"attributes":{"k":null}})", false},
      {"attribute value a list", "{" + root + R"(,"attributes":{"k":[1]}})", false},
      {"line count with a fraction",
       "{" + root + R"(,"textMetrics":{"idealLineCount":1.5,"intrinsicWidth":1,"renderedLineCount":1}})", false},
      {"line count past 64 bits",
       "{" + root + R"(,"textMetrics":{"idealLineCount":9223372036854775808,"intrinsicWidth":1,"renderedLineCount":1}})",
       false},
      {"number out of range", R"({"id":"r","role":"text","frame":{"height":1e400,"width":2,"x":3,"y":4}})", false},
      {"integer of many digits", R"({"id":"r","role":"text","frame":{"height":123456789012345678901234567890,"width":2,"x":3,"y":4}})",
       false},
      {"integer with a leading zero", R"({"id":"r","role":"text","frame":{"height":01,"width":2,"x":3,"y":4}})", false},
      {"integer run into letters", R"({"id":"r","role":"text","frame":{"height":12a,"width":2,"x":3,"y":4}})", false},
      {"integers parted by a space", R"({"id":"r","role":"text","frame":{"height":1 2,"width":2,"x":3,"y":4}})", false},
      {"text left unclosed before the next key", R"({"id":"r,"role":"text",)" + kFrame + "}", false},
      {"bad literal", "{" + root + R"(,"isVisible":tru})", false},
      {"bad literal in an unknown key", "{" + root + R"(,"extra":[nul]})", false},
      {"unclosed", "{" + root, false},
      {"missing comma", R"({"id":"r" "role":"text",)" + kFrame + "}", false},
      {"trailing value", "{" + root + "} 1", false},
      {"trailing bracket", "{" + root + "}}", false},
      {"too deep a tree", chain(kMaxTreeDepth + 1), false},
      {"nested too deep in an unknown key",
       "{" + root + R"(,"extra":)" + std::string(foundation::kMaxJsonNesting + 1, '[') +
           std::string(foundation::kMaxJsonNesting + 1, ']') + "}",
       false},
  };
}

TEST(PreOrderWalk, ReadsExactlyWhatTheParsedFormReads) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    Outcome parsed = outcomeOf([&] { return readPreOrderNodesParsed(c.document); });
    EXPECT_EQ(outcomeOf([&] { return readPreOrderNodes(c.document); }), parsed);
    // A text followed by padding of its own (a mapped file's), whose bytes are not the document's.
    std::string followed = c.document + std::string(foundation::kJsonPadding, '"');
    EXPECT_EQ(outcomeOf([&] { return readPaddedPreOrderNodes(std::string_view(followed).substr(0, c.document.size())); }),
              parsed);
    std::optional<PreOrderNodes> walked = walkPreOrderNodes(padded(c.document));
    ASSERT_EQ(walked.has_value(), c.walked);
    if (walked) {
      ASSERT_TRUE(parsed.fault.empty()) << parsed.fault;
      EXPECT_EQ(outcomeOf(std::move(*walked)), parsed);
    }
  }
}

TEST(PreOrderWalk, ReadsTheNodesOfTheNestedTree) {
  SemanticNode tree;
  tree.id = "root";
  for (int i = 0; i < 3; ++i) {
    SemanticNode child;
    child.id = "c" + std::to_string(i);
    child.children.resize(static_cast<std::size_t>(i));
    tree.children.push_back(child);
  }
  Outcome walked = outcomeOf(*walkPreOrderNodes(padded(writeSemanticNode(tree))));
  std::vector<std::string> ids;
  for (const SemanticNode& node : walked.nodes) {
    EXPECT_TRUE(node.children.empty());
    ids.push_back(node.id);
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"root", "c0", "c1", "", "c2", "", ""}));
  EXPECT_EQ(walked.parents, (std::vector<std::uint32_t>{PreOrderNodes::noParent, 0, 0, 2, 0, 4, 4}));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
