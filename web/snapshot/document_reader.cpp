// Reads and checks one document's tables into a DocumentModel. The checks
// run in a fixed order so that a snapshot with several faults always reports
// the same first one.

#include <cmath>
#include <unordered_set>

#include "web/snapshot/block_content.hpp"
#include "web/snapshot/clip_path_regions.hpp"
#include "web/snapshot/computed_styles.hpp"
#include "web/snapshot/css_geometry.hpp"
#include "web/snapshot/document_model.hpp"
#include "web/snapshot/focusable_scrollers.hpp"
#include "web/snapshot/key_listeners.hpp"
#include "web/snapshot/line_ellipsis.hpp"
#include "web/snapshot/slider_thumbs.hpp"
#include "web/snapshot/transformed_quads.hpp"

namespace quorbelui::web {
namespace {

constexpr std::string_view kMissingTables = "DOM snapshot: missing node/layout tables";
constexpr std::string_view kMismatchedNodeColumns = "DOM snapshot: mismatched or oversized node columns";
constexpr std::string_view kInvalidParentTopology = "DOM snapshot: invalid parent topology";
constexpr std::string_view kDepthLimit = "DOM snapshot: node hierarchy exceeds depth limit";
constexpr std::string_view kOddAttributeColumn = "DOM snapshot: odd attribute column";
constexpr std::string_view kLayoutIndexColumn = "DOM snapshot: missing or oversized layout index column";
constexpr std::string_view kMismatchedLayoutColumns = "DOM snapshot: mismatched layout columns";
constexpr std::string_view kMissingScrollExtent = "DOM snapshot: missing document scroll extent";
constexpr std::string_view kInvalidLayoutIndex = "DOM snapshot: invalid layout index";
constexpr std::string_view kMissingComputedStyles = "DOM snapshot: missing computed styles";
constexpr std::string_view kLayoutCoordinateOverflow = "DOM snapshot: layout coordinate overflow";
constexpr std::string_view kConflictingLayoutStyles = "DOM snapshot: conflicting layout styles for DOM node";
constexpr std::string_view kTextBoxIndexColumn = "DOM snapshot: missing or oversized text box index column";
constexpr std::string_view kMismatchedTextBoxes = "DOM snapshot: mismatched text boxes";
constexpr std::string_view kInvalidTextBoxIndex = "DOM snapshot: invalid text box index";
constexpr std::string_view kInvalidInlineFragmentTable = "DOM snapshot: invalid inline fragment table";

constexpr std::string_view kDocumentReaderMainFrame = "main";
constexpr std::size_t kMaxNodes = 100000;
constexpr std::size_t kMaxLayoutRows = 100000;
constexpr std::size_t kMaxTextBoxes = 100000;
constexpr std::int64_t kMaxDepth = 256;
constexpr std::size_t kMaxInlineFragmentEntries = 4096;

ElementAttributes attributeDictionary(const CDPValue& value, const StringTable& strings) {
  std::vector<std::int64_t> pairs = integerColumn(&value);
  if (pairs.size() % 2 != 0) throw snapshotFailure(kOddAttributeColumn);
  ElementAttributes attributes;
  for (std::size_t k = 0; k < pairs.size(); k += 2) {
    const std::string& name = snapshotString(pairs[k], strings);
    std::string text = pairs[k + 1] == -1 ? std::string() : snapshotString(pairs[k + 1], strings);
    attributes.insert_or_assign(name, std::move(text));
  }
  return attributes;
}

void readNodeTable(const CDPValue::Object& nodes, const StringTable& strings, DocumentModel& model) {
  model.contentDocuments = sparseIntegerColumn(memberOf(nodes, "contentDocumentIndex"));
  model.parents = integerColumn(memberOf(nodes, "parentIndex"));
  model.nodeTypes = integerColumn(memberOf(nodes, "nodeType"));
  std::vector<std::int64_t> nameIndices = integerColumn(memberOf(nodes, "nodeName"));
  std::vector<std::int64_t> valueIndices = integerColumn(memberOf(nodes, "nodeValue"));
  model.backendIDs = integerColumn(memberOf(nodes, "backendNodeId"));
  std::size_t count = model.parents.size();
  const CDPValue::Array* attributes = arrayMemberOf(nodes, "attributes");
  if (count > kMaxNodes || model.nodeTypes.size() != count || nameIndices.size() != count ||
      valueIndices.size() != count || model.backendIDs.size() != count || !attributes || attributes->size() != count)
    throw snapshotFailure(kMismatchedNodeColumns);
  const CDPValue* clickable = memberOf(nodes, "isClickable");
  model.interactionMeasured = clickable != nullptr;
  model.clickable = clickableIndices(clickable, static_cast<std::int64_t>(count));

  model.depths.assign(count, 0);
  for (std::size_t i = 0; i < count; ++i) {
    std::int64_t parent = model.parents[i];
    if (parent == -1) continue;
    if (parent < 0 || parent >= static_cast<std::int64_t>(i)) throw snapshotFailure(kInvalidParentTopology);
    model.depths[i] = model.depths[static_cast<std::size_t>(parent)] + 1;
    if (model.depths[i] > kMaxDepth) throw snapshotFailure(kDepthLimit);
  }

  model.names = lowercasedSnapshotStrings(nameIndices, strings);
  model.values.resize(count);
  for (std::size_t i = 0; i < count; ++i)
    if (model.nodeTypes[i] == kTextNode && valueIndices[i] != -1)
      model.values[i] = snapshotString(valueIndices[i], strings);
  model.attributes.reserve(count);
  for (const CDPValue& element : *attributes) model.attributes.push_back(attributeDictionary(element, strings));

  model.interactive = elementFlags(count, model.nodeTypes, model.names, model.attributes, isInteractiveElement);
  model.focusable = elementFlags(count, model.nodeTypes, model.names, model.attributes, isKeyboardFocusableElement);
  model.hasInteractiveAncestor.assign(count, false);
  for (std::size_t i = 0; i < count; ++i) {
    if (model.parents[i] < 0) continue;
    auto parent = static_cast<std::size_t>(model.parents[i]);
    // A click listener on the document's root element or body serves the whole page by delegation:
    // it makes no element inside a part of a control.
    bool rootListener = model.names[parent] == "html" || model.names[parent] == "body";
    model.hasInteractiveAncestor[i] = model.hasInteractiveAncestor[parent] ||
                                      (model.clickable.count(static_cast<std::int64_t>(parent)) != 0 && !rootListener) ||
                                      model.interactive[parent];
  }
  model.accessibleNames =
      accessibleNames(NamingTables{model.names, model.nodeTypes, model.values, model.attributes, model.parents});
}

// Records the row's rectangle of a client, offset or scroll column when the browser reported one.
void readBoxColumn(const CDPValue::Object& layout, const std::string& name, std::size_t row,
                   std::optional<Rect>& target) {
  const CDPValue::Array* column = arrayMemberOf(layout, name);
  if (!column || row >= column->size()) return;
  const CDPValue::Array* rect = (*column)[row].get<CDPValue::Array>();
  if (!rect || rect->empty()) return;
  target = snapshotRectangle((*column)[row]);
}

// Which layout rows hold text boxes: the rows of laid-out text rather than of an element's box.
std::vector<bool> rowsWithTextBoxes(const CDPValue::Object& document, std::size_t rows) {
  std::vector<bool> textRows(rows, false);
  const CDPValue* boxesValue = memberOf(document, "textBoxes");
  const CDPValue::Object* boxes = boxesValue ? boxesValue->get<CDPValue::Object>() : nullptr;
  const CDPValue::Array* column = boxes ? arrayMemberOf(*boxes, "layoutIndex") : nullptr;
  if (!column || column->size() > kMaxTextBoxes) return textRows;
  for (std::int64_t row : integerColumn(memberOf(*boxes, "layoutIndex")))
    if (row >= 0 && row < static_cast<std::int64_t>(rows)) textRows[static_cast<std::size_t>(row)] = true;
  return textRows;
}

std::vector<std::int64_t> readLayoutTable(const CDPValue::Object& document, const CDPValue::Object& layout,
                                          const StringTable& strings, DocumentModel& model) {
  const CDPValue::Array* nodeIndexColumn = arrayMemberOf(layout, "nodeIndex");
  if (!nodeIndexColumn || nodeIndexColumn->size() > kMaxLayoutRows) throw snapshotFailure(kLayoutIndexColumn);
  std::vector<std::int64_t> nodeIndex = integerColumn(memberOf(layout, "nodeIndex"));
  std::size_t rows = nodeIndex.size();
  const CDPValue::Array* bounds = arrayMemberOf(layout, "bounds");
  const CDPValue::Array* styles = arrayMemberOf(layout, "styles");
  if (!bounds || !styles || bounds->size() != rows || styles->size() != rows)
    throw snapshotFailure(kMismatchedLayoutColumns);

  std::optional<double> scrollX = numericValue(memberOf(document, "scrollOffsetX"));
  std::optional<double> scrollY = numericValue(memberOf(document, "scrollOffsetY"));
  std::optional<double> contentWidth = numericValue(memberOf(document, "contentWidth"));
  std::optional<double> contentHeight = numericValue(memberOf(document, "contentHeight"));
  if (!scrollX || !scrollY || !contentWidth || !contentHeight) throw snapshotFailure(kMissingScrollExtent);
  model.scrollX = *scrollX;
  model.scrollY = *scrollY;
  model.bounds = validatedScrollRect(-*scrollX, -*scrollY, *contentWidth, *contentHeight);

  std::size_t count = model.size();
  std::vector<bool> textRows = rowsWithTextBoxes(document, rows);
  std::vector<bool> boxed(count, false);  // a row of the node's own box was read
  model.layout.resize(count);
  model.clientRects.resize(count);
  model.offsetRects.resize(count);
  model.scrollRects.resize(count);
  for (std::size_t r = 0; r < rows; ++r) {
    std::int64_t index = nodeIndex[r];
    if (index < 0 || index >= static_cast<std::int64_t>(count)) throw snapshotFailure(kInvalidLayoutIndex);
    auto i = static_cast<std::size_t>(index);
    Rect rect = snapshotRectangle((*bounds)[r]);
    readBoxColumn(layout, "clientRects", r, model.clientRects[i]);
    readBoxColumn(layout, "offsetRects", r, model.offsetRects[i]);
    readBoxColumn(layout, "scrollRects", r, model.scrollRects[i]);
    StyleRow row = snapshotStrings(integerColumn(&(*styles)[r]), strings);
    if (row.empty() && model.nodeTypes[i] == kDocumentNode)
      row.assign(documentNodeStyleDefaults.begin(), documentNodeStyleDefaults.end());
    if (row.size() != kComputedStyleCount) throw snapshotFailure(kMissingComputedStyles);
    Rect moved{rect.x - model.scrollX, rect.y - model.scrollY, rect.width, rect.height};
    if (!std::isfinite(moved.x) || !std::isfinite(moved.y) || !std::isfinite(moved.maxX()) ||
        !std::isfinite(moved.maxY()))
      throw snapshotFailure(kLayoutCoordinateOverflow);
    std::optional<LayoutEntry>& entry = model.layout[i];
    // Generated content's text is laid out in rows of its pseudo-element: the element's frame is its own box
    // (a label sized to nothing stays 0 x 0), and its text only where no row of the box was read.
    bool box = !textRows[r];
    if (entry) {
      if (entry->styles != row) throw snapshotFailure(kConflictingLayoutStyles);
      if (box && !boxed[i])
        entry->rect = moved;
      else if (box || !boxed[i])
        entry->rect = unionFragment(entry->rect, moved);
    } else {
      entry = LayoutEntry{moved, std::move(row)};
    }
    boxed[i] = boxed[i] || box;
  }
  return nodeIndex;
}

void readTextBoxes(const CDPValue::Object& document, const std::vector<std::int64_t>& layoutNodeIndex,
                   DocumentModel& model) {
  model.textFragments.resize(model.size());
  const CDPValue* boxesValue = memberOf(document, "textBoxes");
  const CDPValue::Object* boxes = boxesValue ? boxesValue->get<CDPValue::Object>() : nullptr;
  if (!boxes) return;
  const CDPValue::Array* layoutIndexColumn = arrayMemberOf(*boxes, "layoutIndex");
  if (!layoutIndexColumn || layoutIndexColumn->size() > kMaxTextBoxes) throw snapshotFailure(kTextBoxIndexColumn);
  std::vector<std::int64_t> layoutIndex = integerColumn(memberOf(*boxes, "layoutIndex"));
  const CDPValue::Array* bounds = arrayMemberOf(*boxes, "bounds");
  if (!bounds || bounds->size() != layoutIndex.size()) throw snapshotFailure(kMismatchedTextBoxes);
  for (std::size_t j = 0; j < layoutIndex.size(); ++j) {
    std::int64_t row = layoutIndex[j];
    if (row < 0 || row >= static_cast<std::int64_t>(layoutNodeIndex.size()))
      throw snapshotFailure(kInvalidTextBoxIndex);
    Rect rect = snapshotRectangle((*bounds)[j]);
    auto node = static_cast<std::size_t>(layoutNodeIndex[static_cast<std::size_t>(row)]);
    appendRect(model.textFragments[node], rect.x, rect.y, rect.width, rect.height);
  }
}

// The elements whose content is what a person types: inputs, text areas, and elements given a text entry's role
// (an editable box, a combobox) unless they hold a native one, as a combobox wraps its search field: that field
// and the list beside it are what its content is made of.
std::vector<bool> textEntries(const DocumentModel& model) {
  std::size_t count = model.size();
  std::vector<bool> native(count, false);
  std::vector<bool> holdsNative(count, false);
  for (std::size_t i = count; i-- > 0;) {
    const std::string& name = model.names[i];
    native[i] = model.nodeTypes[i] == kElementNode && model.layout[i] && (name == "input" || name == "textarea");
    if (model.parents[i] >= 0 && (native[i] || holdsNative[i])) holdsNative[static_cast<std::size_t>(model.parents[i])] = true;
  }
  std::vector<bool> entries(count, false);
  for (std::size_t i = 0; i < count; ++i) {
    if (model.nodeTypes[i] != kElementNode || !model.layout[i]) continue;
    entries[i] = native[i] ||
                 (!holdsNative[i] && webRole(model.names[i], model.attributes[i]).kind() == Role::Kind::textField);
  }
  return entries;
}

// The element lies in a drawing: it is an svg element or lies inside one, not in a foreignObject of it (whose content
// is a page again).
bool isInDrawing(const DocumentModel& model, std::size_t i) {
  for (std::int64_t at = static_cast<std::int64_t>(i); at >= 0; at = model.parents[static_cast<std::size_t>(at)]) {
    const std::string& name = model.names[static_cast<std::size_t>(at)];
    if (name == "svg") return true;
    if (name == "foreignobject" && at != static_cast<std::int64_t>(i)) return false;
  }
  return false;
}

// The parts of a drawing that listen for focus take it, and Tab lands on them: the browser makes them focusable.
void markDrawingPartsFocusedByListeners(const CDPValue* listeners, DocumentModel& model) {
  const std::vector<std::int64_t> ids = integerColumn(listeners);
  const std::unordered_set<std::int64_t> listening(ids.begin(), ids.end());
  for (std::size_t i = 0; i < model.size(); ++i)
    if (listening.count(model.backendIDs[i]) && model.nodeTypes[i] == kElementNode &&
        isDrawingPartTakingFocusByListener(model.names[i]) && isInDrawing(model, i))
      model.focusable[i] = true;
}

}  // namespace

DocumentModel readDocument(const CDPValue::Object& document, const StringTable& strings) {
  const CDPValue* nodesValue = memberOf(document, "nodes");
  const CDPValue* layoutValue = memberOf(document, "layout");
  const CDPValue::Object* nodes = nodesValue ? nodesValue->get<CDPValue::Object>() : nullptr;
  const CDPValue::Object* layout = layoutValue ? layoutValue->get<CDPValue::Object>() : nullptr;
  if (!nodes || !layout) throw snapshotFailure(kMissingTables);

  DocumentModel model;
  std::optional<std::int64_t> frameIndex = frameIdIndex(memberOf(document, "frameId"));
  model.frameID = frameIndex ? snapshotString(*frameIndex, strings) : std::string(kDocumentReaderMainFrame);
  readNodeTable(*nodes, strings, model);
  std::vector<std::int64_t> layoutNodeIndex = readLayoutTable(document, *layout, strings, model);
  const std::vector<bool> scrollers = focusableScrollers(model);
  for (std::size_t i = 0; i < scrollers.size(); ++i)
    if (scrollers[i]) model.focusable[i] = true;

  std::size_t count = model.size();
  model.textEntry = textEntries(model);
  model.insideTextEntry.assign(count, false);
  for (std::size_t i = 0; i < count; ++i) {
    if (model.parents[i] < 0) continue;
    auto parent = static_cast<std::size_t>(model.parents[i]);
    model.insideTextEntry[i] = model.insideTextEntry[parent] || model.textEntry[parent];
  }
  model.positioning = positioningIntervals(model.parents, model.nodeTypes, model.depths, model.layout);
  model.inlineContexts = inlineFormattingContexts(model.parents, model.nodeTypes, model.names, model.backendIDs,
                                                  model.layout, model.frameID);
  model.ellipsisBlocks = ellipsisBlocks(model.parents, model.nodeTypes, model.layout);
  model.clipPathRegions = clipPathRegions(model.parents, model.names, model.attributes, model.layout);
  model.margins = outerMargins(model.parents, model.nodeTypes, model.values, model.layout);
  model.blockContent = blockContentHolders(model.parents, model.nodeTypes, model.names, model.layout);
  readTextBoxes(document, layoutNodeIndex, model);

  if (const CDPValue* fragments = memberOf(document, "quorbelInlineFragments")) {
    const CDPValue::Object* table = fragments->get<CDPValue::Object>();
    if (!table || table->size() > kMaxInlineFragmentEntries) throw snapshotFailure(kInvalidInlineFragmentTable);
    model.inlineFragments = table;
  }
  if (const CDPValue* quads = memberOf(document, std::string(TransformedQuads::member)))
    model.transformedQuads = quads->get<CDPValue::Object>();
  if (const CDPValue* thumbs = memberOf(document, std::string(SliderThumbs::member)))
    model.sliderThumbs = thumbs->get<CDPValue::Object>();
  if (const CDPValue* listeners = memberOf(document, std::string(KeyListeners::member)))
    for (std::int64_t id : integerColumn(listeners)) model.keyListeners.insert(id);
  if (const CDPValue* listeners = memberOf(document, std::string(KeyListeners::panMember)))
    for (std::int64_t id : integerColumn(listeners)) model.panListeners.insert(id);
  if (const CDPValue* listeners = memberOf(document, std::string(KeyListeners::focusMember)))
    markDrawingPartsFocusedByListeners(listeners, model);
  return model;
}

}  // namespace quorbelui::web
