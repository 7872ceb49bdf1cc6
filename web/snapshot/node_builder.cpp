// Builds a document's nodes from its checked model: one backward pass over
// the node indices in which every node hands its contribution (itself, its
// children, or nothing) to its parent.

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>

#include "platform/foundation/unicode.hpp"
#include "web/parse_double.hpp"
#include "web/snapshot/computed_styles.hpp"
#include "web/snapshot/css_geometry.hpp"
#include "web/snapshot/css_selector_steps.hpp"
#include "web/snapshot/document_model.hpp"
#include "web/snapshot/dom_snapshot_assembly.hpp"
#include "web/snapshot/page_places.hpp"
#include "web/snapshot/shape_geometry.hpp"
#include "web/snapshot/slider_thumbs.hpp"
#include "web/snapshot/transformed_shape.hpp"
#include "web/snapshot/web_attribute_keys.hpp"
#include "web/snapshot/web_inline_geometry.hpp"
#include "web/web_redaction.hpp"

namespace quorbelui::web {
namespace {

constexpr std::string_view kInvalidBackendIdentity = "DOM snapshot: invalid parent topology or backend identity";
constexpr std::string_view kMissingInlineFragments = "DOM snapshot: missing inline border fragments";
constexpr std::string_view kInvalidInlineFragments = "DOM snapshot: invalid or oversized inline border fragments";
constexpr std::string_view kUnexpectedInlineIdentity = "DOM snapshot: unexpected inline border fragment identity";

constexpr std::string_view kNodeBuilderMainFrame = "main";
constexpr std::string_view kRedactedValue = "[REDACTED]";
constexpr std::size_t kMaxInlineFragments = 100000;
constexpr double kInlineTolerance = 0.1;
// How far (CSS pixels) the box after a typed space may reach back into it.
constexpr double kTypedSpaceReach = 0.5;

using Kind = Role::Kind;

void put(Attributes& attributes, std::string_view key, AttributeValue value) {
  attributes.insert_or_assign(std::string(key), std::move(value));
}

double asNumber(std::int64_t value) { return static_cast<double>(value); }

// Zero-width characters that e-mail and layout spacers are made of (&zwj;, &zwnj;, &shy; and the like).
bool isZeroWidth(char32_t codePoint) {
  return codePoint == 0x00AD || (codePoint >= 0x200B && codePoint <= 0x200D) || codePoint == 0x2060 ||
         codePoint == 0xFEFF;
}

// Generated content that shows nothing on its line: a ::after whose content is a line break or an empty string,
// no wider than a caret (the end of each line of a code block).
bool isBlankGeneratedContent(const SemanticNode& node) {
  const AttributeValue* tag = node.attribute(keys::tag);
  const std::string* name = tag != nullptr ? tag->stringIf() : nullptr;
  return name != nullptr && name->starts_with("::") && node.children.empty() && !node.text && !(node.frame.width > 0);
}

// White space that no line collapses or breaks at (&nbsp;, the fixed-width spaces): typed to keep a gap.
bool holdsTypedSpace(const std::string& text) {
  for (char32_t codePoint : foundation::codePoints(text))
    if (codePoint == 0x00A0 || (codePoint >= 0x2000 && codePoint <= 0x200A) || codePoint == 0x202F ||
        codePoint == 0x3000)
      return true;
  return false;
}

// White space and zero-width characters only: a text that shows nothing.
bool isBlank(const std::string& text) {
  for (char32_t codePoint : foundation::codePoints(text))
    if (!foundation::isWhitespace(codePoint) && !isZeroWidth(codePoint)) return false;
  return true;
}

// The offset box's size, else the frame's, as the scale from CSS box units to frame units.
std::pair<double, double> boxScale(const Rect& frame, const std::optional<Rect>& offset) {
  double width = offset ? offset->width : frame.width;
  double height = offset ? offset->height : frame.height;
  return {width > 0 ? frame.width / width : 1, height > 0 ? frame.height / height : 1};
}

bool isWithinTolerance(const Rect& measured, const Rect& expected) {
  auto near = [](double a, double b) { return std::fabs(a - b) <= kInlineTolerance; };
  return near(measured.x, expected.x) && near(measured.y, expected.y) && near(measured.width, expected.width) &&
         near(measured.height, expected.height);
}

// Whether the measured fragments lie where the snapshot laid their element out. Both bounding
// boxes skip fragments without area; when no fragment has area (an empty anchor that wraps leaves
// one at the end of a line and one at the start of the next), the snapshot's box is one of them.
bool fragmentsAgreeWithFrame(const std::vector<Rect>& fragments, const Rect& frame) {
  if (std::all_of(fragments.begin(), fragments.end(), [](const Rect& fragment) { return fragment.isEmpty(); }))
    return std::any_of(fragments.begin(), fragments.end(),
                       [&](const Rect& fragment) { return isWithinTolerance(fragment, frame); });
  Rect total = fragments.front();
  for (std::size_t k = 1; k < fragments.size(); ++k) total = unionFragment(total, fragments[k]);
  return isWithinTolerance(total, frame);
}

// The fragments of an element in endless motion, measured a moment after the
// snapshot, moved back with it to where the snapshot laid it out: a bounce or a
// slide carries its lines along unchanged. None when they changed their shape
// rather than their place.
std::optional<std::vector<Rect>> anchoredToFrame(std::vector<Rect> fragments, const Rect& frame) {
  if (fragments.empty() || fragmentsAgreeWithFrame(fragments, frame)) return fragments;
  Rect total = fragments.front();
  for (std::size_t k = 1; k < fragments.size(); ++k) total = unionFragment(total, fragments[k]);
  const double dx = frame.x - total.x;
  const double dy = frame.y - total.y;
  for (Rect& fragment : fragments) fragment = {fragment.x + dx, fragment.y + dy, fragment.width, fragment.height};
  if (!fragmentsAgreeWithFrame(fragments, frame)) return std::nullopt;
  return fragments;
}

class DocumentBuilder {
 public:
  DocumentBuilder(const DocumentModel& model, const std::vector<std::string>& secrets, const Rect& viewport)
      : model_(model),
        secrets_(secrets),
        viewport_(viewport),
        contributions_(model.size() + 1),
        laysBlankText_(model.size(), false),
        selectorSteps_(cssSelectorSteps(model)),
        places_(markedPlaces(model)) {}

  std::vector<SemanticNode> build() {
    for (std::size_t i = model_.size(); i-- > 0;) visit(i);
    if (model_.inlineFragments && lookedUp_.size() != model_.inlineFragments->size())
      throw snapshotFailure(kUnexpectedInlineIdentity);
    std::vector<SemanticNode> top = takeContributions(-1);
    for (SemanticNode& node : top) {
      setRectAttribute(keys::documentBounds, model_.bounds, node.attributes);
      setRectAttribute(keys::documentViewport, viewport_, node.attributes);
    }
    return top;
  }

 private:
  // Contributions are collected in reverse document order; this restores it.
  std::vector<SemanticNode> takeContributions(std::int64_t parent) {
    std::vector<SemanticNode>& reversed = contributions_[static_cast<std::size_t>(parent + 1)];
    std::vector<SemanticNode> ordered(std::make_move_iterator(reversed.rbegin()),
                                      std::make_move_iterator(reversed.rend()));
    reversed.clear();
    reversed.shrink_to_fit();
    return ordered;
  }

  void contribute(std::int64_t parent, std::vector<SemanticNode> nodes) {
    std::vector<SemanticNode>& target = contributions_[static_cast<std::size_t>(parent + 1)];
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) target.push_back(std::move(*it));
  }

  void contribute(std::int64_t parent, SemanticNode node) {
    contributions_[static_cast<std::size_t>(parent + 1)].push_back(std::move(node));
  }

  void visit(std::size_t i) {
    std::int64_t backendID = model_.backendIDs[i];
    if (backendID < 1 || !seenBackendIDs_.insert(backendID).second) throw snapshotFailure(kInvalidBackendIdentity);
    std::vector<SemanticNode> children = takeContributions(static_cast<std::int64_t>(i));
    std::int64_t parent = model_.parents[i];
    const std::string& name = model_.names[i];
    std::int64_t type = model_.nodeTypes[i];
    const std::optional<LayoutEntry>& layout = model_.layout[i];
    if (type == kElementNode && !layout && (name == "iframe" || name == "frame")) {
      contribute(parent, frameOwnerWithoutLayout(i, std::move(children)));
      return;
    }
    if (!layout || (type != kElementNode && type != kTextNode)) {
      if (type == kElementNode && definesPaintForOthers(name))
        for (SemanticNode& child : children) child = hidingSubtree(std::move(child));
      contribute(parent, std::move(children));
      return;
    }
    buildKept(i, *layout, std::move(children));
  }

  SemanticNode frameOwnerWithoutLayout(std::size_t i, std::vector<SemanticNode> children) {
    SemanticNode node;
    node.isVisible = false;
    for (SemanticNode& child : children) node.children.push_back(hidingSubtree(std::move(child)));
    Attributes& attributes = node.attributes;
    put(attributes, keys::tag, model_.names[i]);
    writeIdentity(i, attributes);
    writeDocumentIndex(i, attributes);
    writeElementID(i, attributes);
    return node;
  }

  // The attributes every built element carries, kept or not: tag aside.
  void writeIdentity(std::size_t i, Attributes& attributes) {
    auto index = static_cast<std::int64_t>(i);
    put(attributes, keys::backendID, asNumber(model_.backendIDs[i]));
    put(attributes, keys::frame, model_.frameID);
    put(attributes, keys::domDepth, asNumber(model_.depths[i]));
    if (const std::optional<PositioningInterval>& interval = model_.positioning[i]) {
      put(attributes, keys::positioningRootDepth, asNumber(interval->positioningRootDepth));
      put(attributes, keys::containingBlockDepth, asNumber(interval->containingBlockDepth));
    }
    put(attributes, keys::isClickable, model_.clickable.count(index) != 0);
    put(attributes, keys::isFocusable, static_cast<bool>(model_.focusable[i]));
    put(attributes, keys::hasInteractiveAncestor, static_cast<bool>(model_.hasInteractiveAncestor[i]));
    put(attributes, keys::interactionMeasured, model_.interactionMeasured);
  }

  void writeDocumentIndex(std::size_t i, Attributes& attributes) {
    auto it = model_.contentDocuments.find(static_cast<std::int64_t>(i));
    if (it != model_.contentDocuments.end()) put(attributes, keys::documentIndex, asNumber(it->second));
  }

  // The element's id and test id, by which selectors name it.
  void writeElementID(std::size_t i, Attributes& attributes) {
    auto it = model_.attributes[i].find("id");
    if (it != model_.attributes[i].end()) put(attributes, keys::elementID, clean(it->second));
    if (selectorSteps_[i]) put(attributes, keys::selectorStep, clean(*selectorSteps_[i]));
    it = model_.attributes[i].find("data-testid");
    if (it != model_.attributes[i].end()) put(attributes, keys::testID, clean(it->second));
  }

  std::string clean(const std::string& text) const { return WebRedaction::clean(text, secrets_); }

  static bool isShownApartFromOpacity(const StyleRow& row) {
    if (row[style::display] == "none") return false;
    if (row[style::visibility] == "hidden" || row[style::visibility] == "collapse") return false;
    return !isClippedAway(row[style::position], row[style::clip], row[style::clipPath]);
  }

  static bool isFullyTransparent(const StyleRow& row) {
    std::optional<double> opacity = parseDouble(row[style::opacity]);
    return opacity && !(*opacity > 0);
  }

  // An opacity between none and full.
  static std::optional<double> partialOpacity(const StyleRow& row) {
    std::optional<double> opacity = parseDouble(row[style::opacity]);
    if (!opacity || !(*opacity > 0) || !(*opacity < 1)) return std::nullopt;
    return opacity;
  }

  static bool isVisible(const StyleRow& row) { return isShownApartFromOpacity(row) && !isFullyTransparent(row); }

  void buildKept(std::size_t i, const LayoutEntry& layout, std::vector<SemanticNode> children) {
    const std::string& name = model_.names[i];
    const ElementAttributes& elementAttributes = model_.attributes[i];
    Role role = webRole(name, elementAttributes);
    if (role.isCustom()) role = Role::custom(clean(std::string(role.identifier())));
    if (model_.textEntry[i]) children.clear();
    std::optional<std::string> label;
    if (model_.accessibleNames[i]) label = clean(*model_.accessibleNames[i]);
    // A shape without geometry, and a definition where it stands, paint nothing and take no pointer, whatever
    // their styles say.
    bool visible = isVisible(layout.styles) && !drawsNoShape(name, elementAttributes) && !definesPaintForOthers(name);
    if (!visible)
      for (SemanticNode& child : children) child = hidingSubtree(std::move(child));
    std::int64_t parent = model_.parents[i];
    if (name == "html" || name == "body") {
      contribute(parent, std::move(children));
      return;
    }
    bool isText = model_.nodeTypes[i] == kTextNode;
    if (isText && (!model_.values[i] || isBlank(*model_.values[i]))) {
      if (parent >= 0 && !layout.rect.isEmpty()) {
        laysBlankText_[static_cast<std::size_t>(parent)] = true;
        if (model_.values[i] && holdsTypedSpace(*model_.values[i])) markTypedSpace(parent, layout.rect);
      }
      return;
    }

    SemanticNode node;
    node.role = role;
    node.frame = layout.rect;
    node.isVisible = visible;
    node.children = std::move(children);
    writeAttributes(i, layout, node, label);
    if (role.kind() != Kind::container) node.id = nodeID(i);
    if (isText)
      node.text = clean(*model_.values[i]);
    else
      node.text = label;
    node.zIndex = parseDouble(layout.styles[style::zIndex]);
    // Text of a drawing is set at its place and never wrapped or cut short by a line, so no line count or width
    // of it can fall short.
    if (!isInDrawing(i)) node.textMetrics = textMetrics(model_.textFragments[i]);
    contribute(parent, std::move(node));
  }

  // Writes a typed space's place on the box that follows it on its line. The parent's later children are built
  // already, the nearest last.
  void markTypedSpace(std::int64_t parent, const Rect& space) {
    std::vector<SemanticNode>& later = contributions_[static_cast<std::size_t>(parent + 1)];
    for (auto it = later.rbegin(); it != later.rend(); ++it) {
      if (it->isVisible == false || it->frame.isEmpty()) continue;
      bool sameLine = std::min(it->frame.maxY(), space.maxY()) > std::max(it->frame.y, space.y);
      bool beside = it->frame.x >= space.maxX() - kTypedSpaceReach || it->frame.maxX() <= space.x + kTypedSpaceReach;
      if (sameLine && beside) setRectAttribute(keys::typedSpace, space, it->attributes);
      return;
    }
  }

  // The basic shapes of SVG, which paint a fill and a stroke.
  static bool isShape(std::string_view name) {
    static constexpr std::array<std::string_view, 7> kShapes = {"rect", "circle", "ellipse", "line",
                                                                "path", "polygon", "polyline"};
    return std::find(kShapes.begin(), kShapes.end(), name) != kShapes.end();
  }

  // Whether the node lies inside an svg element, not in a foreignObject of it (whose content is a page again).
  bool isInDrawing(std::size_t i) const {
    for (std::int64_t at = model_.parents[i]; at >= 0; at = model_.parents[static_cast<std::size_t>(at)]) {
      const std::string& name = model_.names[static_cast<std::size_t>(at)];
      if (name == "svg") return true;
      if (name == "foreignobject") return false;
    }
    return false;
  }

  std::string nodeID(std::size_t i) const {
    std::string id = "web/";
    if (model_.frameID != kNodeBuilderMainFrame) id += model_.frameID + "/";
    return id + std::to_string(model_.backendIDs[i]);
  }

  void writeAttributes(std::size_t i, const LayoutEntry& layout, SemanticNode& node,
                       const std::optional<std::string>& label) {
    const StyleRow& row = layout.styles;
    const ElementAttributes& element = model_.attributes[i];
    Attributes& attributes = node.attributes;
    Kind kind = node.role.kind();
    bool isText = model_.nodeTypes[i] == kTextNode;
    put(attributes, keys::tag, clean(model_.names[i]));
    put(attributes, keys::position, row[style::position]);
    if (!isText && isFullyTransparent(row) && isShownApartFromOpacity(row)) put(attributes, keys::transparent, true);
    if (std::optional<double> opacity = partialOpacity(row); opacity && !isText)
      put(attributes, keys::opacity, *opacity);
    if (std::optional<std::string> background = cssColorToHex(row[style::backgroundColor]))
      put(attributes, keys::colorBackground, *background);
    if (paintsDecoration(row)) put(attributes, keys::decorationPainted, true);
    if (paintsBackgroundPicture(row)) put(attributes, keys::backgroundPicture, true);
    if (paintsOutsideOnly(row)) put(attributes, keys::paintsOutsideOnly, true);
    if (isShape(model_.names[i]) && isInDrawing(i) && paintsNoShapeInk(row))
      put(attributes, keys::shapeUnpainted, true);
    if (paintsOnlyACoverPicture(row)) put(attributes, keys::paintsOnlyCoverPicture, true);
    if (!isText && isAtomicInline(row)) put(attributes, keys::atomicInline, true);
    if (!isText)
      if (std::optional<Rect> inside = unpaintedInterior(node.frame, row))
        setRectAttribute(keys::unpaintedInterior, *inside, attributes);
    if (laysBlankText_[i] && std::all_of(node.children.begin(), node.children.end(), isBlankGeneratedContent))
      put(attributes, keys::blankTextLaidOut, true);
    if (isText || kind == Kind::text || kind == Kind::button || kind == Kind::textField)
      if (std::optional<std::string> foreground = cssColorToHex(row[style::color]))
        put(attributes, keys::colorForeground, *foreground);
    if (isText && isTransparentColor(row[style::color])) put(attributes, keys::glyphsUnpainted, true);
    writeIdentity(i, attributes);
    if (const std::optional<std::string>& context = model_.inlineContexts[i]) {
      put(attributes, keys::inlineFormattingContext, *context);
      put(attributes, keys::fontBoxOnly, isFontBoxOnly(i, node));
    }
    writeInlineFragments(i, node);
    if (i < model_.margins.size()) writeMargins(model_.margins[i], attributes);
    if (i < model_.blockContent.size() && model_.blockContent[i]) put(attributes, keys::holdsBlockContent, true);
    if (row[style::cssFloat] != "none") put(attributes, keys::cssFloat, row[style::cssFloat]);
    if (row[style::position] == "fixed" && transformsShape(row) && model_.offsetRects[i])
      setRectAttribute(keys::layoutBox, *model_.offsetRects[i], attributes);
    if (model_.transformedQuads)
      writeTransformedShape(*model_.transformedQuads, model_.backendIDs[i], node.frame, model_.offsetRects[i],
                            attributes);
    if (model_.sliderThumbs) SliderThumbs::writeSliderThumb(*model_.sliderThumbs, model_.backendIDs[i], attributes);
    if (model_.keyListeners.count(model_.backendIDs[i])) put(attributes, keys::handlesKeys, true);
    if (model_.panListeners.count(model_.backendIDs[i])) put(attributes, keys::handlesPan, true);
    if (isSkippedByTab(element)) put(attributes, keys::skippedByTab, true);
    if (row[style::pointerEvents] == "none") put(attributes, keys::ignoresPointer, true);
    put(attributes, keys::overflowX, row[style::overflowX]);
    put(attributes, keys::overflowY, row[style::overflowY]);
    // What a clip shows of its content lies inside its paddings and borders. A text run has neither: the
    // paddings in its row are its element's, which it already lies inside.
    auto clips = [](const std::string& overflow) { return overflow == "hidden" || overflow == "clip"; };
    if (!isText && (clips(row[style::overflowX]) || clips(row[style::overflowY])))
      if (std::optional<Rect> inside = contentBox(node.frame, row))
        setRectAttribute(keys::contentBox, *inside, attributes);
    put(attributes, keys::scrollX, model_.scrollX);
    put(attributes, keys::scrollY, model_.scrollY);
    put(attributes, keys::fixedContainer, establishesFixedContainingBlock(row));
    writeScrollGeometry(i, node);
    writeDocumentIndex(i, attributes);
    const std::string& name = model_.names[i];
    if (name == "iframe" || name == "frame") writeFrameContent(i, node);
    writeElementID(i, attributes);
    if (name == "label")
      if (auto target = element.find("for"); target != element.end())
        put(attributes, keys::labelFor, clean(target->second));
    if (auto active = element.find("aria-activedescendant"); active != element.end() && !active->second.empty())
      put(attributes, keys::activeDescendant, clean(active->second));
    if (label) put(attributes, keys::accessibilityLabel, *label);
    if (auto shortcuts = element.find("aria-keyshortcuts"); shortcuts != element.end() && !isBlank(shortcuts->second))
      put(attributes, keys::keyShortcuts, clean(shortcuts->second));
    put(attributes, keys::enabled, !element.count("disabled") && !isExactly(element, "aria-disabled", "true"));
    if (isWithdrawn(element)) put(attributes, keys::withdrawn, true);
    if (leadsToMarkedPlace(name, element, places_)) put(attributes, keys::leadsWithinPage, true);
    auto type = element.find("type");
    put(attributes, keys::password, type != element.end() && foundation::toLowerCase(type->second) == "password");
    if (kind == Kind::textField) put(attributes, keys::value, std::string(kRedactedValue));
    if (kind == Kind::toggle)
      put(attributes, keys::isOn, element.count("checked") != 0 || isExactly(element, "aria-checked", "true"));
    if ((kind == Kind::toggle || kind == Kind::slider) && name == "input" && type != element.end())
      put(attributes, keys::inputType, foundation::toLowerCase(type->second));
    writeTextFragments(i, attributes);
    if (const std::optional<std::size_t>& block = model_.ellipsisBlocks[i])
      setRectAttribute(keys::ellipsisBox, model_.layout[*block]->rect, attributes);
    if (i < model_.clipPathRegions.size())
      if (const std::optional<Rect>& region = model_.clipPathRegions[i])
        setRectAttribute(keys::clipPathRegion, *region, attributes);
  }

  static void writeMargins(const OuterMargins& margins, Attributes& attributes) {
    for (auto [key, value] : {std::pair{keys::marginTop, margins.top}, std::pair{keys::marginRight, margins.right},
                              std::pair{keys::marginBottom, margins.bottom}, std::pair{keys::marginLeft, margins.left}})
      if (value != 0) put(attributes, key, value);
  }

  static bool isExactly(const ElementAttributes& element, const std::string& name, std::string_view value) {
    auto it = element.find(name);
    return it != element.end() && it->second == value;
  }

  // Hidden from assistive technology and taken out of the tab order, both by the author's hand.
  static bool isWithdrawn(const ElementAttributes& element) {
    return isSkippedByTab(element) && isExactly(element, "aria-hidden", "true");
  }

  static bool fontBoxOnly(const SemanticNode& node) {
    const AttributeValue* value = node.attribute(keys::fontBoxOnly);
    return value && value->boolValue() == true;
  }

  bool isFontBoxOnly(std::size_t i, const SemanticNode& node) const {
    auto index = static_cast<std::int64_t>(i);
    bool quiet = model_.interactionMeasured && !model_.clickable.count(index) && !model_.interactive[i] &&
                 !model_.hasInteractiveAncestor[i];
    if (!quiet) return false;
    if (model_.nodeTypes[i] == kTextNode) return true;
    const StyleRow& row = model_.layout[i]->styles;
    if (row[style::display] != "inline" || node.role.kind() != Kind::container) return false;
    bool someChild = false;
    for (const SemanticNode& child : node.children) {
      bool childOnly = fontBoxOnly(child);
      someChild = someChild || childOnly;
      if (child.role.kind() != Kind::spacer && !childOnly) return false;
    }
    return someChild && paintsNoBox(row);
  }

  void writeInlineFragments(std::size_t i, SemanticNode& node) {
    if (!isInlineCandidate(model_, i)) return;
    put(node.attributes, keys::inlineCandidate, true);
    if (!model_.inlineFragments) return;
    std::string key = std::to_string(model_.backendIDs[i]);
    auto entry = model_.inlineFragments->find(key);
    if (entry == model_.inlineFragments->end()) throw snapshotFailure(kMissingInlineFragments);
    lookedUp_.insert(key);
    if (entry->second.isNull()) {
      put(node.attributes, keys::inlineNonHTML, true);
      return;
    }
    const CDPValue::Array* moving = WebInlineGeometry::movingFragments(entry->second);
    const CDPValue::Array* list = moving ? moving : entry->second.get<CDPValue::Array>();
    if (!list || inlineFragmentsRead_ + list->size() > kMaxInlineFragments)
      throw snapshotFailure(kInvalidInlineFragments);
    std::optional<std::vector<Rect>> measured = snapshotRectangles(*list);
    inlineFragmentsRead_ += measured->size();
    if (moving) measured = anchoredToFrame(std::move(*measured), node.frame);
    // An element without fragments lays out no box of its own: there is nothing to agree with its frame.
    if (!measured || (!measured->empty() && !fragmentsAgreeWithFrame(*measured, node.frame)))
      throw snapshotFailure(DOMSnapshotAssembly::inlineGeometryChanged);
    const std::vector<Rect>& fragments = *measured;
    put(node.attributes, keys::inlineFragmentCount, static_cast<double>(fragments.size()));
    for (std::size_t k = 0; k < fragments.size(); ++k)
      setRectAttribute(std::string(keys::inlineFragment) + std::to_string(k), fragments[k], node.attributes);
  }

  // An element scrolls its content when its overflow asks for it and it is laid out as a box of its own: an
  // inline box (a `kbd` styled `overflow: auto`) never scrolls, and the browser reports it no scroll area. An
  // element that hides its overflow scrolls too, by script or when focus moves into it, though it shows no
  // scrollbar: its scroll area is written apart, and only when its content reaches past its box.
  void writeScrollGeometry(std::size_t i, SemanticNode& node) {
    const StyleRow& row = model_.layout[i]->styles;
    auto scrolls = [](const std::string& overflow) { return overflow == "auto" || overflow == "scroll"; };
    bool hides = row[style::overflowX] == "hidden" || row[style::overflowY] == "hidden";
    bool shown = scrolls(row[style::overflowX]) || scrolls(row[style::overflowY]);
    if (!shown && !hides) return;
    const std::string& name = model_.names[i];
    if (row[style::display] == "inline" && name != "html" && name != "body") return;
    const std::optional<Rect>& client = model_.clientRects[i];
    const std::optional<Rect>& scroll = model_.scrollRects[i];
    if (!client || !scroll) return;
    if (!shown && !(scroll->width > client->width || scroll->height > client->height)) return;
    const Rect& frame = node.frame;
    auto [scaleX, scaleY] = boxScale(frame, model_.offsetRects[i]);
    Rect bounds =
        validatedScrollRect(frame.x + (client->x - scroll->x) * scaleX, frame.y + (client->y - scroll->y) * scaleY,
                            scroll->width * scaleX, scroll->height * scaleY);
    if (!shown) {
      setRectAttribute(keys::hiddenScrollBounds, bounds, node.attributes);
      return;
    }
    Rect viewport = validatedScrollRect(frame.x + client->x * scaleX, frame.y + client->y * scaleY,
                                        client->width * scaleX, client->height * scaleY);
    setRectAttribute(keys::scrollBounds, bounds, node.attributes);
    setRectAttribute(keys::scrollViewport, viewport, node.attributes);
  }

  void writeFrameContent(std::size_t i, SemanticNode& node) {
    const Rect& frame = node.frame;
    Rect content = model_.clientRects[i].value_or(Rect{0, 0, frame.width, frame.height});
    auto [scaleX, scaleY] = boxScale(frame, model_.offsetRects[i]);
    Attributes& attributes = node.attributes;
    put(attributes, keys::contentWidth, content.width);
    put(attributes, keys::contentHeight, content.height);
    put(attributes, keys::contentX, frame.x + content.x * scaleX);
    put(attributes, keys::contentY, frame.y + content.y * scaleY);
    put(attributes, keys::scaleX, scaleX);
    put(attributes, keys::scaleY, scaleY);
  }

  void writeTextFragments(std::size_t i, Attributes& attributes) {
    const std::vector<Rect>& fragments = model_.textFragments[i];
    if (fragments.empty()) return;
    put(attributes, keys::textFragmentCount, static_cast<double>(fragments.size()));
    for (std::size_t k = 0; k < fragments.size(); ++k) {
      const Rect& box = fragments[k];
      Rect moved = validatedScrollRect(box.x - model_.scrollX, box.y - model_.scrollY, box.width, box.height);
      setRectAttribute(std::string(keys::textFragment) + std::to_string(k), moved, attributes);
    }
  }

  static std::optional<TextMetrics> textMetrics(const std::vector<Rect>& fragments) {
    if (fragments.empty()) return std::nullopt;
    std::vector<std::int64_t> lines = lineCoordinates(fragments);
    auto distinct = static_cast<std::int64_t>(std::unordered_set<std::int64_t>(lines.begin(), lines.end()).size());
    double width = 0;
    for (const Rect& fragment : fragments) width += fragment.width;
    return TextMetrics{width, distinct, distinct};
  }

  const DocumentModel& model_;
  const std::vector<std::string>& secrets_;
  Rect viewport_;
  // Index parent + 1; slot 0 collects the document's top level.
  std::vector<std::vector<SemanticNode>> contributions_;
  // By node: it lays out blank text with extent (a non-breaking space) among its children, text the tree does not keep.
  std::vector<bool> laysBlankText_;
  std::unordered_set<std::int64_t> seenBackendIDs_;
  std::unordered_set<std::string> lookedUp_;
  std::size_t inlineFragmentsRead_ = 0;
  const std::vector<std::optional<std::string>> selectorSteps_;
  // The ids and anchor names that in-page links can lead to.
  const std::unordered_set<std::string> places_;
};

}  // namespace

bool isInlineCandidate(const DocumentModel& model, std::size_t i) {
  const std::optional<LayoutEntry>& layout = model.layout[i];
  const std::string& name = model.names[i];
  return model.nodeTypes[i] == kElementNode && layout && name != "html" && name != "body" &&
         layout->styles[style::display] == "inline" && !name.starts_with("::") && !model.insideTextEntry[i];
}

SemanticNode hidingSubtree(SemanticNode node) {
  std::vector<SemanticNode*> pending{&node};
  while (!pending.empty()) {
    SemanticNode* current = pending.back();
    pending.pop_back();
    current->isVisible = false;
    for (SemanticNode& child : current->children) pending.push_back(&child);
  }
  return node;
}

std::vector<SemanticNode> buildDocumentNodes(const DocumentModel& model, const std::vector<std::string>& secrets,
                                             const Rect& viewport) {
  return DocumentBuilder(model, secrets, viewport).build();
}

std::vector<SemanticNode> assembleDocument(const CDPValue::Object& document, const StringTable& strings,
                                           const std::vector<std::string>& secrets, const Rect& viewport) {
  return buildDocumentNodes(readDocument(document, strings), secrets, viewport);
}

}  // namespace quorbelui::web
