#pragma once
// One document of a DOM snapshot, read and checked: its node and layout
// tables by node index, and the per-node facts that building its nodes
// needs. readDocument is the checking half of assembleDocument,
// buildDocumentNodes the building half.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "kernel/tree/semantic_node.hpp"
#include "web/devtools/cdp_value.hpp"
#include "web/snapshot/element_semantics.hpp"
#include "web/snapshot/outer_margins.hpp"
#include "web/snapshot/snapshot_readers.hpp"
#include "web/snapshot/style_interpretation.hpp"

namespace quorbelui::web {

struct DocumentModel {
  std::string frameID;
  double scrollX = 0;
  double scrollY = 0;
  Rect bounds;
  // The node table reports clickable nodes at all.
  bool interactionMeasured = false;
  // The measured inline border fragments, by decimal backend id; points into the document object.
  const CDPValue::Object* inlineFragments = nullptr;
  // The measured shapes of transformed elements, by decimal backend id; points into the document object.
  const CDPValue::Object* transformedQuads = nullptr;
  // The measured thumb sizes of range inputs, by decimal backend id; points into the document object.
  const CDPValue::Object* sliderThumbs = nullptr;
  // The backend ids of the nodes with key listeners of their own; empty when they were not asked for.
  std::unordered_set<std::int64_t> keyListeners;
  // The backend ids of the nodes with wheel or press listeners of their own; empty when they were not asked for.
  std::unordered_set<std::int64_t> panListeners;

  std::vector<std::int64_t> parents;
  std::vector<std::int64_t> nodeTypes;
  std::vector<std::string> names;
  std::vector<std::int64_t> backendIDs;
  std::vector<std::int64_t> depths;
  std::vector<std::optional<std::string>> values;
  std::vector<ElementAttributes> attributes;
  std::unordered_set<std::int64_t> clickable;
  // Per node: a control by its tag, attributes or role (isInteractiveElement), and in the keyboard's focus order
  // by itself (isKeyboardFocusableElement, or a scroller the browser makes a tab stop: focusable_scrollers.hpp).
  std::vector<bool> interactive;
  std::vector<bool> focusable;
  std::vector<bool> hasInteractiveAncestor;
  std::vector<std::optional<std::string>> accessibleNames;
  std::vector<bool> textEntry;
  std::vector<bool> insideTextEntry;
  std::vector<std::optional<PositioningInterval>> positioning;
  std::vector<std::optional<std::string>> inlineContexts;
  std::vector<std::optional<std::size_t>> ellipsisBlocks;
  // Per node, the region its clip path lets it paint in (see clip_path_regions.hpp).
  std::vector<std::optional<Rect>> clipPathRegions;
  std::vector<OuterMargins> margins;
  // Per node, whether its flow holds a block with area (see block_content.hpp).
  std::vector<bool> blockContent;
  std::unordered_map<std::int64_t, std::int64_t> contentDocuments;
  // Merged layout rows, in viewport coordinates.
  LayoutByNode layout;
  std::vector<std::optional<Rect>> clientRects;
  std::vector<std::optional<Rect>> offsetRects;
  std::vector<std::optional<Rect>> scrollRects;
  // Text boxes in document coordinates, in text box order.
  std::vector<std::vector<Rect>> textFragments;

  std::size_t size() const { return parents.size(); }
};

DocumentModel readDocument(const CDPValue::Object& document, const StringTable& strings);

// Whether building the document makes node i an inline candidate: a kept
// element other than html and body, displayed inline, no pseudo-element and
// not inside a text entry.
bool isInlineCandidate(const DocumentModel& model, std::size_t i);

std::vector<SemanticNode> buildDocumentNodes(const DocumentModel& model, const std::vector<std::string>& secrets,
                                             const Rect& viewport);

// The document's top-level nodes in document order.
std::vector<SemanticNode> assembleDocument(const CDPValue::Object& document, const StringTable& strings,
                                           const std::vector<std::string>& secrets, const Rect& viewport);

// The node and all its descendants marked invisible.
SemanticNode hidingSubtree(SemanticNode node);

}  // namespace quorbelui::web
