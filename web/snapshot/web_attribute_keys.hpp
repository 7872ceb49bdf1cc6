#pragma once
// The attribute keys that nodes built from a DOM snapshot carry. Rectangle
// attributes are prefixes: the prefix followed by "X", "Y", "Width", "Height".

#include <string_view>

#include "kernel/tree/attribute_keys.hpp"

namespace quorbelui::web::keys {

inline constexpr std::string_view tag = "web.tag";
inline constexpr std::string_view backendID = "web.backendID";
inline constexpr std::string_view frame = "web.frame";
inline constexpr std::string_view position = "web.position";
inline constexpr std::string_view colorBackground = attribute_keys::colorBackground;
inline constexpr std::string_view colorForeground = attribute_keys::colorForeground;
// Written (true) on a box that draws a border, a background image or a shadow:
// a spinner's ring or a gradient paints without a background colour.
inline constexpr std::string_view decorationPainted = "web.decorationPainted";
// Written (true) on a box that paints a picture from a URL as its background (a photo, a sprite's icon).
inline constexpr std::string_view backgroundPicture = "web.backgroundPicture";
// Written (true) on an element whose only content is white space it lays out with extent (a paragraph of a
// non-breaking space, a blank line of a code block that ends each line with a generated line break): a blank line
// the tree keeps no text node for. The spaces between a list's items do not make the list so.
inline constexpr std::string_view blankTextLaidOut = "web.blankTextLaidOut";
// Where white space the author typed to keep lies before a box on its line (a non-breaking space between groups
// of a toolbar's buttons), written on that box: the gap it fills is set apart on purpose (rectangle attribute).
inline constexpr std::string_view typedSpace = "web.typedSpace";
// Written (true) on a box whose only paint is a picture scaled to cover it: cropped to its box by design.
inline constexpr std::string_view paintsOnlyCoverPicture = "web.paintsOnlyCoverPicture";
// Written (true) on a box whose only paint is an outer shadow: it paints nothing within its own box (the hole of
// a spotlight, a glow around an empty box).
inline constexpr std::string_view paintsOutsideOnly = "web.paintsOutsideOnly";
// Written (true) on an SVG shape (rect, circle, ellipse, line, path, polygon, polyline) whose fill and stroke both
// paint nothing: it shows nothing within its box, though it may take the pointer there.
inline constexpr std::string_view shapeUnpainted = "web.shapeUnpainted";
// Written (true) on an element laid on a line as one box, like a word (display inline-block, inline-flex,
// inline-grid or inline-table): the line places it, and its baseline, not its edges, lines up with its neighbours.
inline constexpr std::string_view atomicInline = "web.atomicInline";
// The box inside the borders of an element whose face is only its border: its face paints nothing there, and what
// lies under that part shows through (rectangle attribute).
inline constexpr std::string_view unpaintedInterior = "web.unpaintedInterior";
// Written (true) on text in a fully transparent colour: its glyphs paint nothing (the brackets around a
// disclosure sign, text kept only for assistive technology).
inline constexpr std::string_view glyphsUnpainted = "web.glyphsUnpainted";
// Written (true) on an element whose endless animation moves, resizes or hides
// it (a spinner's parts): its geometry is that of the moment of capture.
inline constexpr std::string_view endlessMotion = "web.endlessMotion";
inline constexpr std::string_view domDepth = "web.domDepth";
inline constexpr std::string_view positioningRootDepth = "web.positioningRootDepth";
inline constexpr std::string_view containingBlockDepth = "web.containingBlockDepth";
inline constexpr std::string_view isClickable = "web.isClickable";
// Written (true) on an element the mouse passes through (pointer-events: none): it never takes a click or a hover.
inline constexpr std::string_view ignoresPointer = "web.ignoresPointer";
inline constexpr std::string_view isFocusable = "web.isFocusable";
// The opacity of an element painted partly transparent (more than 0, less than 1): it and what it holds are blended
// over what lies under them.
inline constexpr std::string_view opacity = "web.opacity";
// Written (true) on an element hidden by nothing but an opacity of zero: it still takes the focus and the pointer
// where it lies (a section's permalink shown on hover or focus).
inline constexpr std::string_view transparent = "web.transparent";
// Written (true) on an element with key listeners of its own (keydown, keyup, keypress): a widget that moves among
// its items by keys. The document's and its html and body elements' listeners are page-wide and make no widget.
inline constexpr std::string_view handlesKeys = "web.handlesKeys";
// Written (true) on an element with wheel or press listeners of its own (wheel, mousewheel, mousedown, pointerdown,
// touchstart): the gestures by which a page drags or wheels a view it pans itself. A click listener is none of
// them. The document's and its html and body elements' listeners are page-wide and pan no element.
inline constexpr std::string_view handlesPan = "web.handlesPan";
// Written (true) on an element a negative tabindex keeps out of the tab order: script and clicks can focus it,
// Tab never lands on it (a dialog's own box, which listens for Escape).
inline constexpr std::string_view skippedByTab = "web.skippedByTab";
// Written (true) on an element its author removed from both the accessibility tree and the tab order
// (aria-hidden="true" and a negative tabindex): no reader announces it and no Tab reaches it.
inline constexpr std::string_view withdrawn = "web.withdrawn";
// Written (true) on a link whose href is a fragment naming a place its own document marks (an element's id, an
// anchor's name): following it moves within the page.
inline constexpr std::string_view leadsWithinPage = "web.leadsWithinPage";
inline constexpr std::string_view hasInteractiveAncestor = "web.hasInteractiveAncestor";
inline constexpr std::string_view interactionMeasured = "web.interactionMeasured";
inline constexpr std::string_view inlineFormattingContext = "web.inlineFormattingContext";
inline constexpr std::string_view fontBoxOnly = "web.fontBoxOnly";
inline constexpr std::string_view inlineCandidate = "web.inlineCandidate";
inline constexpr std::string_view inlineNonHTML = "web.inlineNonHTML";
inline constexpr std::string_view inlineFragmentCount = "web.inlineFragmentCount";
inline constexpr std::string_view inlineFragment = "web.inlineFragment";
// An inline element whose border fragments were left out of the capture: it is not compared for overlap.
inline constexpr std::string_view inlineUnmeasured = "web.inlineUnmeasured";
// The margins an element's box shows its siblings, top and bottom collapsed with its children's as CSS
// collapses them; written when not zero.
inline constexpr std::string_view marginTop = "web.marginTop";
inline constexpr std::string_view marginRight = "web.marginRight";
inline constexpr std::string_view marginBottom = "web.marginBottom";
inline constexpr std::string_view marginLeft = "web.marginLeft";
// Written (true) on an element whose flow holds a block with area (a paragraph, a code block, a nested list), not
// only lines of text and inline boxes: that block's margins set it out.
inline constexpr std::string_view holdsBlockContent = "web.holdsBlockContent";
// The side an element floats to (CSS float); written when it floats.
inline constexpr std::string_view cssFloat = "web.float";
// A transformed element's content quad as the browser reports it: "web.quad0" to "web.quad7" hold x0, y0, ... y3.
inline constexpr std::string_view quad = "web.quad";
// Written (true) on a transformed element that shows no face: seen from behind with its back face hidden or as a
// face of a 3D scene, or turned edge-on (a box with area whose quad has none).
inline constexpr std::string_view turnedAway = "web.turnedAway";
// Written (true) on a transformed element whose parent keeps it in a 3D scene (preserve-3d): it is not flattened
// into its parent's plane.
inline constexpr std::string_view inScene = "web.inScene";
// The size of a range input's thumb, which a person grabs and which may reach past the input's box.
inline constexpr std::string_view sliderThumbWidth = "web.sliderThumbWidth";
inline constexpr std::string_view sliderThumbHeight = "web.sliderThumbHeight";
inline constexpr std::string_view overflowX = "web.overflowX";
inline constexpr std::string_view overflowY = "web.overflowY";
inline constexpr std::string_view scrollX = "web.scrollX";
inline constexpr std::string_view scrollY = "web.scrollY";
inline constexpr std::string_view fixedContainer = "web.fixedContainer";
inline constexpr std::string_view scrollBounds = "web.scrollBounds";
inline constexpr std::string_view scrollViewport = "web.scrollViewport";
// The scroll area of an element that hides its overflow and whose content reaches past its box: a script or
// focus scrolls it into view though no scrollbar shows (rectangle attribute).
inline constexpr std::string_view hiddenScrollBounds = "web.hiddenScrollBounds";
inline constexpr std::string_view documentIndex = "web.documentIndex";
inline constexpr std::string_view contentWidth = "web.contentWidth";
inline constexpr std::string_view contentHeight = "web.contentHeight";
inline constexpr std::string_view contentX = "web.contentX";
inline constexpr std::string_view contentY = "web.contentY";
inline constexpr std::string_view scaleX = "web.scaleX";
inline constexpr std::string_view scaleY = "web.scaleY";
inline constexpr std::string_view elementID = "web.id";
// An element's own part of a CSS selector, and the whole selector of a node that a finding names.
inline constexpr std::string_view selectorStep = "web.selectorStep";
inline constexpr std::string_view selector = "web.selector";
// A label's "for": the element id of the control it labels.
inline constexpr std::string_view labelFor = "web.labelFor";
// An element's aria-activedescendant: the element id of the item its keys make current while it keeps the focus.
inline constexpr std::string_view activeDescendant = "web.activeDescendant";
inline constexpr std::string_view testID = "web.testID";
// An element's aria-keyshortcuts: the keys the page says do its action.
inline constexpr std::string_view keyShortcuts = "web.keyShortcuts";
inline constexpr std::string_view accessibilityLabel = "accessibilityLabel";
inline constexpr std::string_view enabled = "web.enabled";
inline constexpr std::string_view password = "web.password";
// A check box's, radio button's or slider's input type, lowercased ("checkbox", "radio", "range", "number").
inline constexpr std::string_view inputType = "web.inputType";
inline constexpr std::string_view value = "web.value";
inline constexpr std::string_view isOn = "isOn";
inline constexpr std::string_view textFragmentCount = "web.textFragmentCount";
inline constexpr std::string_view textFragment = "web.textFragment";
// The shares of a text's font box, read across its lines from the top of its glyphs, between which its glyphs
// paint, as the browser's metrics of its font and characters give them (numbers a session writes on the texts it
// measured), and the bands of its line fragments that they make ("web.glyphFragment0"..., with a count).
inline constexpr std::string_view glyphTop = "web.glyphTop";
inline constexpr std::string_view glyphBottom = "web.glyphBottom";
inline constexpr std::string_view glyphFragment = "web.glyphFragment";
// For a text set left to right in one run, the shares of its advance at which its ink begins and ends.
inline constexpr std::string_view glyphInkStart = "web.glyphInkStart";
inline constexpr std::string_view glyphInkEnd = "web.glyphInkEnd";
// The cells of a canvas's box that hold painted pixels of its bitmap, as a session read them for an overlap: four
// numbers a cell (x, y, width, height) separated by spaces; empty when the canvas paints nothing.
inline constexpr std::string_view canvasPaint = "web.canvasPaint";
inline constexpr std::string_view documentBounds = "web.documentBounds";
inline constexpr std::string_view documentViewport = "web.documentViewport";
inline constexpr std::string_view input = "web.input";
inline constexpr std::string_view inputScrollX = "web.inputScrollX";
inline constexpr std::string_view inputScrollY = "web.inputScrollY";
inline constexpr std::string_view presentationOnly = "web.presentationOnly";
inline constexpr std::string_view hitTestMeasured = "web.hitTestMeasured";
inline constexpr std::string_view hitTestOccluded = "web.hitTestOccluded";
inline constexpr std::string_view paintClip = "web.paintClip";
// The box inside the paddings and borders of an element that clips its overflow (rectangle attribute).
inline constexpr std::string_view contentBox = "web.contentBox";
// Written on a transformed element fixed to the viewport: its box before its transform (offsetLeft, offsetTop,
// offsetWidth, offsetHeight), where the page lays it out (a message at the viewport's bottom, translated below it
// until it is shown).
inline constexpr std::string_view layoutBox = "web.layoutBox";
// The region an element's clip path lets it and its content paint in (rectangle attribute).
inline constexpr std::string_view clipPathRegion = "web.clipPathRegion";
// The box of the block that ends the text's cut lines in an ellipsis: the text paints nothing past its edges on the
// inline axis (rectangle attribute).
inline constexpr std::string_view ellipsisBox = "web.ellipsisBox";
// Numbered fragments carry their number after the prefix, their count after it with this suffix.
inline constexpr std::string_view countSuffix = "Count";
inline constexpr std::string_view motionReducedMotionRequested = attribute_keys::motionReducedMotionRequested;
inline constexpr std::string_view motionPrefersReducedMotionMatch = attribute_keys::motionPrefersReducedMotionMatch;
inline constexpr std::string_view motionHasActiveAnimation = attribute_keys::motionHasActiveAnimation;

}  // namespace quorbelui::web::keys
