#include "web/rules/web_excessive_wrap_rule.hpp"

#include <set>
#include <string>

#include "platform/foundation/unicode.hpp"
#include "web/rules/tree_walk.hpp"
#include "web/rules/web_attributes.hpp"

namespace quorbelui::web {
namespace {

constexpr double kMinimumBlockWidth = 200;

const std::set<std::string, std::less<>>& blockTags() {
  static const std::set<std::string, std::less<>> tags = {"p",  "li", "blockquote", "figcaption", "dd",
                                                          "pre", "td", "th"};
  return tags;
}

bool hasBlockTag(const SemanticNode& node) {
  const std::string* tag = stringAttribute(node, keys::tag);
  return tag != nullptr && blockTags().count(foundation::toLowerCase(*tag)) > 0;
}

bool isRunningTextBlock(const SemanticNode& node) {
  return hasBlockTag(node) && node.frame.width >= kMinimumBlockWidth;
}

// Whether the walk is inside a running-text block, and whether the nearest box not laid out inline (the box
// whose width the lines fill) is wide enough for running text.
struct InBlock {
  bool value = false;
  bool wideBox = false;
};

bool isTextNode(const SemanticNode& node) {
  const std::string* tag = stringAttribute(node, keys::tag);
  return tag != nullptr && *tag == "#text";
}

}  // namespace

SemanticNode WebExcessiveWrapRule::judgedTree(const SemanticNode& root) {
  return copyTree(
      root, InBlock{},
      [](const SemanticNode& source, SemanticNode& copy, const InBlock& inside) {
        // The lines of a block's text nodes are the block's own, at whatever width; so are the lines of loose
        // text that fills a wide box (prose written straight into the body or a division).
        bool blockText = isTextNode(source) && (inside.value || inside.wideBox);
        if (isRunningTextBlock(source) || blockText) copy.textMetrics.reset();
        bool wideBox = isTrue(source, keys::inlineCandidate) ? inside.wideBox
                                                             : source.frame.width >= kMinimumBlockWidth;
        return InBlock{inside.value || hasBlockTag(source), wideBox};
      },
      [](const SemanticNode&, const SemanticNode&, const InBlock& inside) { return std::optional<InBlock>(inside); });
}

std::vector<Finding> WebExcessiveWrapRule::evaluate(const SemanticNode& root, const LintContext& context) const {
  return ExcessiveWrapRule().evaluate(judgedTree(root), context);
}

}  // namespace quorbelui::web
