#include "cli/commands/baseline_command.hpp"

#include <gtest/gtest.h>

#include "engine/documents/tree_document.hpp"
#include "engine/wire/compact_tree.hpp"
#include "engine/wire/compact_tree_json.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "platform/foundation/json_error.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace quorbelui::testing;

TEST(BaselineCommandTest, TheRemedyNamesTheTreeFileAsOneShellWord) {
  const std::string suggestion = "re-record the baseline with `quorbelui baseline card --update --accept`";
  EXPECT_EQ(namingTreeFile(suggestion, "tree.json"),
            "re-record the baseline with `quorbelui baseline card --tree tree.json --update --accept`");
  EXPECT_EQ(namingTreeFile(suggestion, "my tree.json"),
            "re-record the baseline with `quorbelui baseline card --tree 'my tree.json' --update --accept`");
  EXPECT_EQ(namingTreeFile("a --update --accept` b --update --accept`", "-"),
            "a --tree - --update --accept` b --tree - --update --accept`");
  EXPECT_EQ(namingTreeFile("no remedy here --update --accept", "t"), "no remedy here --update --accept");
}

TEST(TreeDocumentTest, AFullACompactAndAWrappedCompactTreeDecodeAlike) {
  const SemanticNode tree = screen({button("save", Rect{10, 10, 96, 32})});
  const std::string compact = foundation::jsonText(CompactTree(tree));
  for (const std::string& document : {writeSemanticNode(tree), compact, R"({"other":1,"tree":)" + compact + "}"})
    EXPECT_EQ(decodeTreeDocument(document), tree) << document;
}

TEST(TreeDocumentTest, InconsistentOrMalformedDocumentsAreRefused) {
  for (const std::string& document :
       std::vector<std::string>{R"({"ids":["a"],"roleIDs":[],"textIDs":[],"frames":[],"parents":[],)"
                                R"("strings":[],"textMetrics":[],"structuralPaths":[],"truncated":false})",
                                "[1,2]", "{\"tree\": 3"})
    EXPECT_THROW(decodeTreeDocument(document), foundation::JsonError) << document;
}

TEST(TreeDocumentTest, AFailedDecodingReportsTheFullTreesError) {
  const std::string full = writeSemanticNode(screen({button("save", Rect{10, 10, 96, 32})}));
  for (const std::string& document : std::vector<std::string>{
           R"({"tree":)" + full + "}", R"({"ids":["a"],"roleIDs":[],"textIDs":[],"frames":[],"parents":[],)"
                                       R"("strings":[],"textMetrics":[],"structuralPaths":[],"truncated":false})"}) {
    std::string fullError;
    try {
      const foundation::JsonDocument parsed = foundation::parseJson(document);
      semanticNodeFromJson(parsed.root(), {});
    } catch (const foundation::JsonError& error) {
      fullError = error.what();
    }
    ASSERT_FALSE(fullError.empty()) << document;
    try {
      decodeTreeDocument(document);
      ADD_FAILURE() << "decoded " << document;
    } catch (const foundation::JsonError& error) {
      EXPECT_EQ(error.what(), fullError) << document;
    }
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
