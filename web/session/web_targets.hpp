#pragma once
// The checks and look-ups that web operations share: the URL the browser may
// be sent to, the expected text of a verification, the node an action
// targets and its browser identity, whether a text shows in a tree, the
// findings on an action's outcome, and the frames a DOM snapshot covers.
// Failures are invalidWebOperation errors.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/lint/quorbel.hpp"
#include "kernel/tree/semantic_node.hpp"
#include "web/devtools/cdp_value.hpp"

namespace quorbelui::web {

// http, https or file (any case) without a user or password part.
void validateNavigationURL(std::string_view url);
// Width and height each 100 to 8192 CSS pixels.
void validateViewport(int width, int height);
// None passes; a text must hold more than blanks and be at most 4096 bytes.
void validateExpectedText(const std::optional<std::string>& expected);
// The first node in pre-order whose id or structural path is `nodeID`; not
// the root, not hidden, not disabled.
const SemanticNode& resolveTargetNode(const SemanticNode& tree, std::string_view nodeID);
// The nodes of the tree whose structural paths are named, by path; paths no node has are left out.
std::map<std::string_view, const SemanticNode*> nodesNamed(const SemanticNode& tree,
                                                           const std::set<std::string>& paths);
// "web.backendID" as a positive integer.
std::int64_t backendNodeID(const SemanticNode& node);
// Whether a visible node's text or accessibility label holds the text.
bool treeContainsVisibleText(std::string_view expected, const SemanticNode& tree);
// Nothing for a text that appeared; a warning for one that was there before
// the input; an error when no outcome was asserted.
std::vector<Finding> outcomeFindings(const std::optional<std::string>& expected, bool preHeld,
                                     const std::string& nodeID);
// The frame ids named by the documents of a DOM snapshot result.
std::set<std::string> snapshotFrameIDs(const CDPValue::Object& snapshot);

}  // namespace quorbelui::web
