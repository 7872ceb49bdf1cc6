// The web forms of the kernel rules that judge a page's structure: each case
// a page pattern that the kernel rule misreads, beside the finding it keeps.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "web/rules/web_arrangement_rules.hpp"
#include "web/rules/web_empty_container_rule.hpp"
#include "web/rules/web_keyboard_focus_rule.hpp"
#include "web/rules/web_tap_targets.hpp"
#include "web/rules/web_zero_size_rule.hpp"
#include "web/tests/rules/web_nodes.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::absolute;
using testing::element;
using testing::page;
using testing::withAttributes;
using testing::withRect;

SemanticNode box(std::string id, Rect frame, std::vector<SemanticNode> children = {}, std::string tag = "div") {
  return element(std::move(id), Role::Kind::container, frame, 3, std::move(tag), std::move(children));
}
SemanticNode words(std::string id, std::string value, Rect frame) {
  SemanticNode node = element(std::move(id), Role::Kind::text, frame, 4, "#text");
  node.text = std::move(value);
  return node;
}
SemanticNode clickable(SemanticNode node) {
  return withAttributes(std::move(node), {{"web.isClickable", true}, {"web.isFocusable", false}});
}
// A clickable element the pointer drags (it listens for the press of the mouse, a pointer or a finger).
SemanticNode dragged(SemanticNode node) { return withAttributes(clickable(std::move(node)), {{"web.handlesPan", true}}); }
// An element whose listeners and focus the capture found none of (a list given an interactive role).
SemanticNode unfocused(SemanticNode node) {
  return withAttributes(std::move(node), {{"web.isClickable", false}, {"web.isFocusable", false}});
}
// A box in the tab order (tabindex="0"), listening for keys of its own or not.
SemanticNode tabStop(SemanticNode node, bool handlesKeys) {
  node = withAttributes(std::move(node), {{"web.isFocusable", true}});
  return handlesKeys ? withAttributes(std::move(node), {{"web.handlesKeys", true}}) : node;
}
// A tab stop that scrolls content `contentWidth` wide in its frame (overflow scroll), listening for no keys itself.
SemanticNode scrollView(std::string id, Rect frame, double contentWidth) {
  return withAttributes(tabStop(box(std::move(id), frame), false),
                        {{"web.scrollBoundsX", frame.x},
                         {"web.scrollBoundsY", frame.y},
                         {"web.scrollBoundsWidth", contentWidth},
                         {"web.scrollBoundsHeight", frame.height},
                         {"web.scrollViewportX", frame.x},
                         {"web.scrollViewportY", frame.y},
                         {"web.scrollViewportWidth", frame.width},
                         {"web.scrollViewportHeight", frame.height}});
}
// A carousel's track "web/1" that the pointer swipes, in a wrapper; the wrapper or the track clips the slides.
SemanticNode swipedTrack(bool wrapperClips, bool trackClips) {
  auto clipping = [](SemanticNode node, bool clips) {
    return clips ? withAttributes(std::move(node), {{"web.overflowX", "hidden"}, {"web.overflowY", "hidden"}}) : node;
  };
  SemanticNode track = box("web/1", {-300, 0, 900, 80},
                           {box("", {-300, 0, 300, 80}, {words("", "One", {-290, 30, 30, 20})}, "li"),
                            box("", {0, 0, 300, 80}, {words("", "Two", {10, 30, 30, 20})}, "li")},
                           "ul");
  return clipping(box("", {0, 0, 300, 80}, {clipping(dragged(std::move(track)), trackClips)}), wrapperClips);
}
// Two clickable slides that take no focus of their own, "web/2" and "web/3".
std::vector<SemanticNode> slides() {
  return {clickable(box("web/2", {0, 0, 100, 80}, {words("", "One", {8, 30, 30, 20})})),
          clickable(box("web/3", {100, 0, 100, 80}, {words("", "Two", {108, 30, 30, 20})}))};
}
// A listbox's two clickable options that take no focus, "web/2" (element id "first") and "web/3".
std::vector<SemanticNode> options() {
  return {withAttributes(clickable(box("web/2", {0, 0, 200, 20}, {words("", "Alpha", {4, 2, 40, 16})})),
                         {{"web.id", "first"}}),
          clickable(box("web/3", {0, 20, 200, 20}, {words("", "Beta", {4, 22, 40, 16})}))};
}
// A text area in the tab order with key listeners of its own, "web/2": a code editor's input when kept out of sight.
SemanticNode keyEntry(Rect frame, bool visible, bool handlesKeys = true) {
  SemanticNode node = element("web/2", Role::Kind::textField, frame, 4, "textarea");
  node.isVisible = visible;
  return withAttributes(std::move(node), {{"web.handlesKeys", handlesKeys}});
}
// A code editor "web/9": its clickable text surface "web/1" beside the given input and any other parts.
SemanticNode editor(SemanticNode input, std::vector<SemanticNode> parts = {}) {
  parts.insert(parts.begin(), clickable(box("web/1", {40, 0, 350, 200}, {words("", "let x = 1;", {44, 2, 80, 14})})));
  parts.insert(parts.begin(), std::move(input));
  return box("web/9", {0, 0, 390, 200}, std::move(parts), "pre");
}
// A box that paints a background of its own (a bar of a chart, a cell's shading, a field's face).
SemanticNode painted(SemanticNode node) { return withAttributes(std::move(node), {{"color.background", "#eeeeee"}}); }
SemanticNode inlined(SemanticNode node) { return withAttributes(std::move(node), {{"web.inlineCandidate", true}}); }
// A button laid on a line like a word, painting its face.
SemanticNode lineButton(std::string id, Rect frame) {
  return painted(withAttributes(box(std::move(id), frame, {}, "button"), {{"web.atomicInline", true}}));
}
SemanticNode link(std::string id, Rect frame) {
  return inlined(element(std::move(id), Role::Kind::button, frame, 5, "a", {words("", "1", frame)}));
}
SemanticNode withText(SemanticNode node, std::string text) {
  node.text = std::move(text);
  return node;
}
SemanticNode hidden(SemanticNode node) {
  node.isVisible = false;
  return node;
}
SemanticNode lineBreak(Rect frame, bool visible = true) {
  SemanticNode node = inlined(element("", Role::Kind::spacer, frame, 4, "br"));
  return visible ? node : hidden(std::move(node));
}
SemanticNode checkbox(std::string id, std::string name, Rect frame, bool visible = true) {
  SemanticNode node = element(std::move(id), Role::Kind::toggle, frame, 4, "input");
  node.text = std::move(name);
  if (!visible) node.isVisible = false;
  return node;
}

// A check box or radio button of the given input type.
SemanticNode choice(std::string id, std::string type, Rect frame) {
  return withAttributes(checkbox(std::move(id), "Choice", frame), {{"web.inputType", std::move(type)}});
}

// A box that clips vertically, with the box inside its paddings and borders.
SemanticNode collapsing(SemanticNode node, Rect contentBox) {
  return withAttributes(std::move(node), {{"web.overflowY", "hidden"},
                                          {"web.contentBoxX", contentBox.x},
                                          {"web.contentBoxY", contentBox.y},
                                          {"web.contentBoxWidth", contentBox.width},
                                          {"web.contentBoxHeight", contentBox.height}});
}
// A submenu panel: a clipping box around items the page hides, as a closed panel's are.
SemanticNode submenu(Rect frame, Rect contentBox) {
  SemanticNode item = hidden(element("", Role::Kind::button, {36, 5, 205, 32}, 5, "a", {words("", "General", {48, 13, 49, 15})}));
  return hidden(collapsing(box("", frame, {std::move(item)}), contentBox));
}

// The body of a table of one row and one cell, that cell holding the given content.
SemanticNode cellIn(Rect frame, std::vector<SemanticNode> content) {
  return box("", frame, {box("", frame, {box("", frame, std::move(content), "td")}, "tr")}, "tbody");
}

// An empty link its author hid from readers and took out of the tab order: the anchor a document generator opens
// each code line with.
SemanticNode withdrawnMark(std::string id, Rect frame) {
  return withAttributes(inlined(element(std::move(id), Role::Kind::button, frame, 5, "a")), {{"web.withdrawn", true}});
}

// Lines of code one under another in a block of the given tag, at the given tops.
SemanticNode codeLines(std::string tag, const std::vector<double>& tops) {
  std::vector<SemanticNode> lines;
  for (double top : tops) lines.push_back(box("web/" + std::to_string(lines.size() + 1), {8, top, 90, 16}, {}, "span"));
  return box("", {0, 0, 300, 120}, {inlined(box("", {8, 0, 90, 120}, std::move(lines), "code"))}, std::move(tag));
}

// Paragraphs 20 pt tall, 16 pt apart, with an emphasised phrase on a line of its own before the last.
std::vector<SemanticNode> paragraphsAround(SemanticNode phrase) {
  return {box("web/1", {0, 0, 300, 20}, {}, "p"), box("web/2", {0, 36, 300, 20}, {}, "p"),
          box("web/3", {0, 72, 300, 20}, {}, "p"), std::move(phrase), box("web/4", {0, 143, 300, 20}, {}, "p")};
}
SemanticNode phrase() {
  return inlined(box("", {0, 108, 280, 19}, {words("", "A phrase between paragraphs.", {0, 108, 280, 19})}, "em"));
}

// A list of items 300 pt wide at the given tops and heights, "web/1" on; those marked hold blocks (paragraphs, a code
// block), the others only lines of text.
SemanticNode listOf(const std::vector<std::pair<double, double>>& rows, const std::vector<bool>& holdingBlocks) {
  std::vector<SemanticNode> items;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SemanticNode item = element("web/" + std::to_string(i + 1), Role::Kind::listRow, {0, rows[i].first, 300, rows[i].second},
                                4, "li");
    items.push_back(holdingBlocks[i] ? withAttributes(std::move(item), {{"web.holdsBlockContent", true}}) : item);
  }
  return element("", Role::Kind::list, {0, 0, 300, 300}, 3, "ul", std::move(items));
}

// The box with the margins it shows its siblings above and below.
SemanticNode margins(SemanticNode node, double top, double bottom) {
  return withAttributes(std::move(node), {{"web.marginTop", top}, {"web.marginBottom", bottom}});
}
SemanticNode floating(SemanticNode node, std::string side) {
  return withAttributes(std::move(node), {{"web.float", std::move(side)}});
}
// A caption whose words run up the page beside a picture, a small link between them; turned a quarter, its
// quad says so.
SemanticNode sidewaysCaption() {
  return box("web/9", {300, 0, 12, 200},
             {words("", "Photo by ", {300, 130, 12, 70}), link("web/1", {301, 100, 8, 30}),
              words("", " on the site", {300, 20, 12, 80})},
             "figcaption");
}
// Two one-letter links, each alone on its line, a line apart.
std::vector<SemanticNode> memberLinks() {
  return {box("", {8, 8, 200, 20}, {link("web/1", {8, 10, 7, 16})}), box("", {8, 28, 200, 20}, {link("web/2", {8, 30, 7, 16})})};
}
// A footer at the given top, 39 pt high, whose floated logo and notice reach 6 pt below it.
SemanticNode footerOfFloats(const Attributes& attributes, double top = 100) {
  return withAttributes(
      box("", {0, top, 390, 39},
          {floating(link("", {0, top + 23, 100, 21}), "left"),
           floating(box("", {115, top + 23, 245, 22}, {words("", "Free software", {115, top + 23, 200, 11})}), "left")}),
      attributes);
}
// An empty box that clears the floats before it: its ::before beside them, its ::after below them.
SemanticNode clearfix(std::string id, Rect frame) {
  return box(std::move(id), frame,
             {box("", {frame.x + 200, frame.y, 0, 0}, {}, "::before"), box("", {frame.x, frame.maxY(), 0, 0}, {}, "::after")});
}
// Items of a menu floated left, side by side at the given offsets, then the last item.
std::vector<SemanticNode> menu(const std::vector<double>& offsets, SemanticNode last) {
  std::vector<SemanticNode> items;
  for (double x : offsets) items.push_back(floating(box("", {x, 0, 50, 20}, {}, "li"), "left"));
  items.push_back(std::move(last));
  return items;
}

// The findings' node ids for the content on a page that also shows a line of text.
std::vector<std::string> ids(const LintRule& rule, std::vector<SemanticNode> content) {
  content.push_back(words("", "Page", {0, 800, 50, 20}));
  std::vector<std::string> out;
  for (const Finding& finding : rule.evaluate(page({box("", {0, 0, 390, 844}, std::move(content))}), LintContext{}))
    out.push_back(finding.nodeID);
  return out;
}

TEST(WebRuleFormsTest, PagePatternsThatTheKernelRulesMisreadAreNotReported) {
  struct Case {
    const char* name;
    const LintRule& rule;
    std::vector<SemanticNode> content;
    std::vector<std::string> expected;
  };
  WebEmptyContainerRule empty;
  WebKeyboardFocusRule keyboard;
  WebMisalignmentRule misalignment;
  WebInconsistentSpacingRule spacing;
  WebZeroSizeRule zeroSize;
  const std::shared_ptr<const LintRule> tapTarget = webTapTargetRule();
  const std::vector<std::pair<double, double>> mixedRows = {{0, 19},    {35, 60},   {111, 60},  {187, 19},
                                                            {214, 19}, {241, 19}, {268, 19}, {295, 19}};
  const LintRule& tap = *tapTarget;
  const Case cases[] = {
      {"an icon drawn by ::before", empty, {box("web/1", {0, 0, 20, 20}, {box("", {0, 0, 16, 16}, {}, "::before")})}, {}},
      {"a progress bar's background",
       empty,
       {box("web/1", {0, 0, 200, 10}, {withAttributes(box("", {0, 0, 80, 10}), {{"color.background", "#4e73df"}})})},
       {}},
      {"a spinner ring drawn by its border",
       empty,
       {box("web/1", {0, 0, 40, 40}, {withAttributes(box("", {0, 0, 40, 40}), {{"web.decorationPainted", true}})})},
       {}},
      {"a spinner's parts around a 0 x 0 anchor",
       empty,
       {box("web/1", {0, 0, 250, 200}, {box("", {120, 100, 0, 0}, {withAttributes(box("", {110, 90, 20, 20}), {{"color.background", "#ffffff"}})})})},
       {}},
      {"a box of no height whose only part with extent is hidden (a drawer slid out of view)",
       empty,
       {box("web/1", {0, 0, 250, 200},
            {link("web/3", {10, 10, 100, 20}),
             box("web/2", {0, 100, 250, 0},
                 {hidden(withAttributes(box("", {300, 0, 100, 200}), {{"color.background", "#ffffff"}}))})})},
       {}},
      {"content inside a 0 x 0 box that clips it",
       empty,
       {box("web/1", {0, 0, 250, 200},
            {withAttributes(box("", {120, 100, 0, 0}, {withAttributes(box("", {110, 90, 20, 20}), {{"color.background", "#ffffff"}})}),
                            {{"web.overflowX", "hidden"}, {"web.overflowY", "hidden"}})})},
       {"web/1"}},
      {"a column cell that holds only a section's permalink, transparent until hovered or focused, beside one whose "
       "transparent link Tab skips and one whose link is hidden otherwise",
       empty,
       {box("web/1", {0, 0, 525, 11},
            {box("", {50, 10, 0, 0},
                 {hidden(withAttributes(element("web/2", Role::Kind::button, {30, 13, 12, 16}, 5, "a"),
                                        {{"web.position", "absolute"}, {"web.transparent", true}}))})}),
        box("web/3", {0, 20, 525, 11},
            {box("", {50, 30, 0, 0},
                 {hidden(withAttributes(
                     element("web/4", Role::Kind::button, {30, 33, 12, 16}, 5, "a"),
                     {{"web.position", "absolute"}, {"web.transparent", true}, {"web.skippedByTab", true}}))})}),
        box("web/5", {0, 40, 525, 11},
            {box("", {50, 50, 0, 0},
                 {hidden(withAttributes(element("web/6", Role::Kind::button, {30, 53, 12, 16}, 5, "a"),
                                        {{"web.position", "absolute"}}))})})},
       {"web/3", "web/5"}},
      {"table cells holding a check box drawn by a bordered box beside its transparent check box of no size, beside "
       "one that paints nothing and one whose check box Tab skips",
       empty,
       {box("web/1", {0, 0, 60, 53},
            {box("", {18, 12, 24, 24},
                 {withAttributes(checkbox("web/2", "Select row 1", {18, 12, 0, 0}, false), {{"web.transparent", true}}),
                  withAttributes(box("", {18, 15, 16, 16}, {box("", {20, 17, 12, 12})}),
                                 {{"web.decorationPainted", true}})},
                 "label")},
            "td"),
        box("web/3", {0, 60, 60, 53},
            {box("", {18, 72, 24, 24},
                 {withAttributes(checkbox("web/4", "Select row 2", {18, 72, 0, 0}, false), {{"web.transparent", true}}),
                  box("", {18, 75, 16, 16}, {box("", {20, 77, 12, 12})})},
                 "label")},
            "td"),
        box("web/5", {0, 120, 60, 53},
            {box("", {18, 132, 24, 24},
                 {withAttributes(checkbox("web/6", "Select row 3", {18, 132, 0, 0}, false),
                                 {{"web.transparent", true}, {"web.skippedByTab", true}}),
                  withAttributes(box("", {18, 135, 16, 16}, {box("", {20, 137, 12, 12})}),
                                 {{"web.decorationPainted", true}})},
                 "label")},
            "td")},
       {"web/3", "web/5"}},
      {"a painted card around a sortable list's empty drop zone, beside a card around an empty list nothing works",
       empty,
       {box("web/1", {0, 0, 200, 222},
            {withAttributes(box("", {40, 0, 160, 222},
                                {withAttributes(element("", Role::Kind::list, {40, 15, 140, 50}, 4, "ul"),
                                                {{"web.handlesPan", true}})}),
                            {{"color.background", "#222222"}})},
            "li"),
        box("web/2", {0, 240, 200, 222},
            {withAttributes(box("", {40, 240, 160, 222}, {element("", Role::Kind::list, {40, 255, 140, 50}, 4, "ul")}),
                            {{"color.background", "#222222"}})},
            "li")},
       {"web/2"}},
      {"a video and an embedded frame", empty,
       {box("web/1", {0, 0, 320, 180}, {box("", {0, 0, 320, 180}, {}, "video")}),
        box("web/2", {0, 200, 320, 180}, {box("", {0, 200, 320, 180}, {}, "iframe")})},
       {}},
      {"a list of colour swatches: items painted by their backgrounds", empty,
       {element("web/1", Role::Kind::list, {0, 0, 40, 20}, 3, "ul",
                {withAttributes(element("", Role::Kind::listRow, {0, 0, 16, 16}, 4, "li"), {{"color.background", "#d54e21"}}),
                 withAttributes(element("", Role::Kind::listRow, {17, 0, 16, 16}, 4, "li"), {{"color.background", "#78a300"}})})},
       {}},
      {"a scroll bar's track holding its thumb, each painted by its background, the thumb around two caps of no "
       "height; beside it the same thumb around caps with extent, and a frame around points of no extent",
       empty,
       {withAttributes(box("web/1", {0, 0, 300, 16},
                           {withAttributes(box("", {0, 0, 200, 16}, {box("", {0, 0, 200, 0}), box("", {0, 16, 200, 0})}),
                                           {{"color.background", "#bbbbdd"}})}),
                       {{"color.background", "#ddddee"}}),
        withAttributes(box("web/2", {0, 20, 300, 16},
                           {withAttributes(box("", {0, 20, 200, 16}, {box("", {0, 20, 200, 8}), box("", {0, 28, 200, 8})}),
                                           {{"color.background", "#bbbbdd"}})}),
                       {{"color.background", "#ddddee"}}),
        // A gallery's column whose bordered work area shrank around the two empty boxes a demo was to fill.
        box("web/3", {0, 40, 16, 300},
            {withAttributes(box("", {1, 41, 14, 14}, {box("", {8, 48, 0, 0}), box("", {8, 48, 0, 0})}),
                            {{"web.decorationPainted", true}})})},
       {"web/2", "web/3"}},
      // The list box draws each option's text itself: the capture holds no box for it.
      {"a list box's group of options scrolled below its rows, beside a box of items that paint nothing", empty,
       {element("", Role::Kind::menu, {0, 0, 200, 45}, 3, "select",
                {box("", {0, 0, 190, 22}, {}, "option"),
                 box("web/1", {0, 45, 190, 44}, {box("", {0, 67, 190, 22}, {}, "option")}, "optgroup")}),
        box("web/2", {0, 100, 200, 40}, {box("", {0, 100, 200, 20}), box("", {0, 120, 200, 20})})},
       {"web/2"}},
      {"a list of items that paint nothing", empty,
       {element("web/1", Role::Kind::list, {0, 0, 40, 20}, 3, "ul",
                {element("", Role::Kind::listRow, {0, 0, 16, 16}, 4, "li"), element("", Role::Kind::listRow, {17, 0, 16, 16}, 4, "li")})},
       {"web/1"}},
      {"a list of hidden rows", empty, {box("web/1", {0, 0, 200, 40}, {box("", {0, 0, 0, 0})})}, {"web/1"}},
      {"an empty block that clears the title and menu floated before it", empty,
       {floating(box("", {0, 20, 200, 95}, {words("", "Title", {0, 20, 200, 60})}), "left"),
        margins(floating(box("", {250, 15, 140, 159}, {link("", {250, 15, 140, 40})}), "right"), 5, 0),
        box("web/1", {0, 10, 390, 164}, {box("", {0, 10, 0, 0}), box("", {0, 174, 0, 0})})},
       {}},
      {"an empty block that reaches below the floats before it, and one with no floats before it", empty,
       {floating(box("", {0, 20, 200, 95}, {words("", "Title", {0, 20, 200, 60})}), "left"),
        box("web/1", {0, 10, 390, 164}, {box("", {0, 10, 0, 0})}),
        box("web/2", {0, 200, 390, 100}, {box("", {0, 200, 0, 0})})},
       {"web/1", "web/2"}},
      {"an empty clearfix after a footer whose floated segments hang out below it, and one after a box whose "
       "floated aside hangs out of the block that holds it",
       empty,
       {footerOfFloats({}), clearfix("web/1", {0, 139, 390, 6}),
        box("", {0, 150, 390, 80},
            {box("", {0, 150, 390, 40}, {floating(box("", {0, 160, 100, 60}, {words("", "Side", {0, 160, 40, 20})}), "left")}),
             clearfix("web/2", {0, 190, 390, 30})})},
       {}},
      {"empty boxes after floats hanging out of a footer: one reaching below them, and one after a footer that clips "
       "them",
       empty,
       {footerOfFloats({}), box("web/1", {0, 139, 390, 30}, {box("", {0, 139, 0, 0}, {}, "::after")}),
        footerOfFloats({{"web.overflowY", "hidden"}}, 200), clearfix("web/2", {0, 239, 390, 6})},
       {"web/1", "web/2"}},
      {"the gutters between stacked and side-by-side panes, holding only their empty drag handles", empty,
       {box("", {0, 0, 390, 200}, {words("", "Top", {0, 0, 40, 20})}),
        box("web/1", {0, 200, 390, 5}, {box("", {0, 195, 390, 15})}),
        box("", {0, 205, 390, 300},
            {box("", {0, 205, 190, 300}, {words("", "Left", {0, 205, 40, 20})}),
             box("web/2", {190, 205, 5, 300}, {box("", {185, 205, 15, 300})}),
             box("", {195, 205, 195, 300}, {words("", "Right", {195, 205, 40, 20})})})},
       {}},
      {"empty boxes between panes that are too thick for a gutter, or do not span the panes, or leave a gap", empty,
       {box("", {0, 0, 390, 200}, {words("", "Top", {0, 0, 40, 20})}),
        box("web/1", {0, 200, 390, 30}, {box("", {0, 200, 390, 15})}),
        box("", {0, 230, 390, 100}, {words("", "Middle", {0, 230, 40, 20})}),
        box("web/2", {0, 330, 200, 5}, {box("", {0, 330, 200, 15})}),
        box("", {0, 335, 390, 100}, {words("", "Lower", {0, 335, 40, 20})}),
        box("web/3", {0, 445, 390, 5}, {box("", {0, 445, 390, 15})}),
        box("", {0, 450, 390, 100}, {words("", "Bottom", {0, 450, 40, 20})})},
       {"web/1", "web/2", "web/3"}},
      {"a blank line of a verse", empty, {box("web/1", {0, 0, 300, 19}, {lineBreak({0, 0, 0, 19})})}, {}},
      {"the end of a page: a paragraph of a non-breaking space and the link targets after it, beside a bordered "
       "box around an empty paragraph",
       empty,
       {withAttributes(box("web/1", {8, 0, 382, 21},
                           {withAttributes(box("", {40, 0, 300, 21}, {}, "p"), {{"web.blankTextLaidOut", true}}),
                            box("", {40, 34, 0, 0}, {}, "a"), box("", {40, 34, 0, 0}, {}, "a")}),
                       {{"web.decorationPainted", true}}),
        withAttributes(box("web/2", {8, 40, 382, 21}, {box("", {40, 40, 300, 21}, {}, "p"), box("", {40, 74, 0, 0}, {}, "a")}),
                       {{"web.decorationPainted", true}})},
       {"web/2"}},
      {"a blank line of a code block: its spaces beside the line's anchor hidden from readers and Tab", empty,
       {box("web/1", {28, 100, 31, 16}, {withdrawnMark("", {28, 100, 0, 15})}, "span")},
       {}},
      {"a line's box around an empty link Tab reaches, and around a hidden-away anchor alone on its line", empty,
       {box("web/1", {28, 100, 31, 16}, {inlined(element("", Role::Kind::button, {28, 100, 0, 15}, 5, "a"))}, "span"),
        box("web/2", {28, 130, 31, 16}, {withdrawnMark("", {28, 130, 0, 0})}, "span")},
       {"web/1", "web/2"}},
      {"a line whose line break is not rendered", empty,
       {box("web/1", {0, 0, 300, 19}, {lineBreak({0, 0, 0, 19}, false)})},
       {"web/1"}},
      {"white space that indents the link beside it",
       empty,
       {box("web/9", {0, 0, 300, 16},
            {inlined(box("web/1", {0, 0, 20, 16}, {hidden(box("", {0, 0, 15, 16}, {}, "::before"))}, "span")),
             link("web/2", {20, 0, 160, 16})},
            "li")},
       {}},
      {"a block whose only content is hidden, beside a link",
       empty,
       {box("web/9", {0, 0, 300, 16},
            {box("web/1", {0, 0, 20, 16}, {hidden(box("", {0, 0, 15, 16}, {}, "::before"))}, "span"),
             link("web/2", {20, 0, 160, 16})},
            "li")},
       {"web/1"}},
      {"a checkbox drawn by its border, its tick hidden until it is checked",
       empty,
       {box("web/9", {0, 0, 280, 34},
            {withAttributes(box("web/1", {0, 8, 16, 16}, {hidden(box("", {3, 10, 8, 8}, {}, "::after"))}),
                            {{"web.decorationPainted", true}})})},
       {}},
      {"a progress track painted by its background around its hidden text", empty,
       {withAttributes(box("web/1", {0, 0, 390, 12}, {hidden(box("", {100, 0, 1, 1}, {hidden(words("", "Loaded", {100, 0, 0, 0}))}, "span"))}),
                       {{"color.background", "#d6dbdf"}})},
       {}},
      // A carousel's tile peeking in at its stage's edge: the clip shows its face and none of its number.
      {"a tile painted by its background whose heading's words a clip hides, and one around an empty heading", empty,
       {box("web/1", {0, 0, 235, 160},
            {withAttributes(box("", {0, 0, 235, 160}, {box("", {16, 16, 203, 32}, {hidden(words("", "11", {16, 19, 29, 26}))}, "h4")}),
                            {{"color.background", "#4dc7a0"}})}),
        box("web/2", {0, 200, 235, 160},
            {withAttributes(box("", {0, 200, 235, 160}, {box("", {16, 216, 203, 32}, {}, "h4")}),
                            {{"color.background", "#4dc7a0"}})})},
       {"web/2"}},
      {"the slot of a label set to paint no glyphs", empty,
       {box("web/1", {0, 0, 18, 18}, {box("", {0, 0, 18, 0}, {words("", "LIVE", {0, 0, 0, 0})})})},
       {}},
      {"a slot around a label squeezed to nothing, and one around hidden words", empty,
       {box("web/1", {0, 0, 18, 18}, {box("", {0, 0, 18, 0}, {words("", "LIVE", {0, 0, 0, 17})})}),
        box("web/2", {0, 20, 18, 18}, {hidden(withAttributes(words("", "LIVE", {0, 20, 0, 0}), {{"web.glyphsUnpainted", true}}))})},
       {"web/1", "web/2"}},
      {"a title band drawn by its border around a table with nothing in it",
       empty,
       {withAttributes(box("web/1", {0, 0, 390, 57}, {box("", {0, 0, 0, 56}, {box("", {0, 0, 0, 56})}, "table")}),
                       {{"web.decorationPainted", true}})},
       {"web/1"}},
      {"a spacer table: a blank cell that keeps the parts of an e-mail apart",
       empty,
       {box("web/1", {0, 0, 11, 22}, {cellIn({2, 2, 7, 18}, {})}, "table")},
       {}},
      {"the number column of a list of questions, blank but for a link target beside each answer",
       empty,
       {box("web/1", {0, 0, 300, 80},
            {cellIn({2, 2, 35, 76}, {box("", {2, 2, 0, 0}, {}, "a")}), cellIn({39, 2, 259, 76}, {words("", "Yes.", {39, 2, 40, 18})})},
            "table")},
       {}},
      {"a row's blank cell whose only content, a fold button, is hidden",
       empty,
       {box("web/1", {0, 0, 24, 24},
            {cellIn({0, 0, 24, 24}, {hidden(element("", Role::Kind::button, {0, 0, 24, 24}, 5, "button"))})}, "table")},
       {}},
      {"a table whose only cell holds an empty box",
       empty,
       {box("web/1", {0, 0, 300, 80}, {cellIn({2, 2, 296, 76}, {box("", {2, 2, 296, 76})})}, "table")},
       {"web/1"}},
      {"a layer placed over the page, empty until it is asked for",
       empty,
       {withAttributes(box("web/1", {0, 0, 390, 844}, {box("", {0, 0, 390, 844})}), {{"web.position", "absolute"}})},
       {}},
      {"an empty layer in a box of the flow that holds nothing else",
       empty,
       {box("web/1", {0, 0, 390, 300},
            {withAttributes(box("", {0, 0, 390, 300}, {box("", {0, 0, 390, 300})}), {{"web.position", "fixed"}})})},
       {"web/1"}},
      {"a closed submenu: its panel's clip folded around its items, its padding kept",
       empty,
       {box("web/1", {0, 0, 233, 8}, {submenu({0, 0, 233, 8}, {36, 4, 205, 0})})},
       {}},
      {"a submenu panel whose clip is open, its items all hidden",
       empty,
       {box("web/1", {0, 0, 233, 40}, {submenu({0, 0, 233, 40}, {36, 4, 205, 32})})},
       {"web/1"}},
      {"a folded panel with nothing in it", empty,
       {box("web/1", {0, 0, 233, 8}, {collapsing(box("", {0, 0, 233, 8}), {36, 4, 205, 0}), box("", {0, 8, 0, 0})})},
       {"web/1"}},
      {"a footnote's back-references between brackets",
       tap,
       {box("web/9", {0, 0, 600, 60},
            {inlined(box("", {8, 0, 43, 19},
                         {words("", "(", {8, 0, 6, 19}), link("web/1", {14, 0, 10, 19}),
                          words("", ", ", {24, 0, 10, 19}), link("web/2", {34, 0, 10, 19}),
                          words("", ")", {44, 0, 6, 19})},
                         "em")),
             box("", {8, 35, 600, 19}, {words("", "A footnote contains body elements.", {8, 35, 400, 19})}, "p")},
            "td")},
       {}},
      {"a one-letter link that opens a sentence, emphasised words after it",
       tap,
       {box("web/9", {0, 0, 300, 38},
            {link("web/1", {0, 0, 10, 19}),
             inlined(box("", {10, 0, 200, 19}, {words("", " is the first letter.", {10, 0, 200, 19})}, "em")),
             box("", {0, 19, 300, 19}, {words("", "Next paragraph", {0, 19, 100, 19})}, "p")},
            "p")},
       {}},
      {"a footnote mark raised above its line", tap,
       {box("web/9", {0, 0, 300, 19},
            {words("", "As the notes say", {0, 0, 120, 19}),
             inlined(box("", {120, -4, 8, 15}, {link("web/1", {120, -4, 8, 15})}, "sup"))},
            "p")},
       {}},
      {"a small link on the line under a paragraph's text, a wider link right beside it",
       tap,
       {box("web/9", {0, 0, 300, 38},
            {words("", "See the notes:", {0, 0, 100, 19}), link("web/1", {0, 19, 10, 19}), link("", {10, 19, 60, 19})},
            "p")},
       {"web/1"}},
      {"a link in a caption turned up the side of a picture",
       tap,
       {withAttributes(sidewaysCaption(), {{"web.quad0", 300.0}, {"web.quad1", 200.0}, {"web.quad2", 300.0},
                                           {"web.quad3", 0.0}, {"web.quad4", 312.0}, {"web.quad5", 0.0},
                                           {"web.quad6", 312.0}, {"web.quad7", 200.0}})},
       {}},
      {"a link in a column of words that is not turned, a button right beside it", tap,
       {sidewaysCaption(), element("", Role::Kind::button, {309, 100, 40, 30}, 4, "button")},
       {"web/1"}},
      {"small links with only links beside them", tap,
       {box("web/9", {0, 0, 300, 19}, {link("web/1", {0, 0, 10, 19}), link("web/2", {11, 0, 10, 19})}, "nav")},
       {"web/1", "web/2"}},
      {"a small button that is not set in the line beside a caption, a wider button right after it", tap,
       {box("web/9", {0, 0, 300, 19},
            {words("", "Close", {0, 0, 40, 19}), element("web/1", Role::Kind::button, {44, 4, 10, 10}, 4, "button"),
             element("", Role::Kind::button, {54, 0, 60, 19}, 4, "button")})},
       {"web/1"}},
      {"a field sized to its caret in the box that takes its clicks, beside the tags it holds", tap,
       {clickable(box("web/9", {0, 0, 300, 34},
                      {box("", {6, 6, 60, 22}, {words("", "awesome", {12, 8, 48, 18})}),
                       element("web/1", Role::Kind::textField, {70, 8, 4, 18}, 4, "input")}))},
       {}},
      {"a field sized to its caret in the box that takes its clicks, beside tags with remove buttons", tap,
       {clickable(box("web/9", {0, 0, 300, 34},
                      {box("", {6, 6, 60, 22},
                           {words("", "awesome", {12, 8, 36, 18}), element("", Role::Kind::button, {50, 7, 14, 20}, 5, "a")}),
                       element("web/1", Role::Kind::textField, {70, 8, 4, 18}, 4, "input")}))},
       {}},
      {"two fields sized to their carets in one box that takes their clicks", tap,
       {clickable(box("web/9", {0, 0, 300, 34},
                      {element("web/1", Role::Kind::textField, {70, 8, 4, 18}, 4, "input"),
                       element("web/2", Role::Kind::textField, {90, 8, 4, 18}, 4, "input")}))},
       {"web/1", "web/2"}},
      {"a small checkbox in the label that names it", tap,
       {box("web/9", {0, 0, 120, 20},
            {checkbox("web/1", "Remember me", {0, 5, 10, 10}), words("", "Remember me", {14, 0, 90, 20})}, "label")},
       {}},
      {"a field sized to its caret in a box that takes no clicks, right after a clickable tag", tap,
       {box("web/9", {0, 0, 300, 34},
            {clickable(box("", {6, 6, 62, 22}, {words("", "awesome", {12, 8, 48, 18})})),
             element("web/1", Role::Kind::textField, {70, 8, 4, 18}, 4, "input")})},
       {"web/1"}},
      {"small dots in a pager that takes the clicks of them all", tap,
       {clickable(box("web/9", {0, 0, 300, 10},
                      {element("web/1", Role::Kind::button, {0, 0, 10, 10}, 4, "a"),
                       element("web/2", Role::Kind::button, {14, 0, 10, 10}, 4, "a")}))},
       {"web/1", "web/2"}},
      {"a small button in a clickable box no bigger than itself, right beside another button", tap,
       {clickable(box("web/9", {0, 0, 10, 10}, {element("web/1", Role::Kind::button, {0, 0, 10, 10}, 4, "button")})),
        element("", Role::Kind::button, {10, 0, 40, 10}, 4, "button")},
       {"web/1"}},
      {"a one-letter link alone in a table cell, the next cell's link well clear of it", tap,
       {box("", {0, 0, 390, 36},
            {cellIn({0, 0, 200, 36}, {box("", {8, 6, 9, 20}, {link("web/1", {8, 8, 8.5, 16})}, "code")}),
             cellIn({210, 0, 180, 36}, {link("", {218, 8, 60, 16})})},
            "table")},
       {}},
      {"a one-letter link alone on its line in a page whose body listens for clicks", tap,
       {clickable(box("", {0, 0, 390, 300},
                      {box("", {8, 8, 200, 20}, {link("web/1", {8, 8, 8.5, 16})}, "p"),
                       box("", {8, 200, 200, 20}, {link("", {8, 200, 60, 16})}, "p")},
                      "body"))},
       {}},
      {"one-letter links down a column in the box that holds the whole page and listens for clicks", tap,
       {clickable(box("", {0, 0, 390, 900}, memberLinks(), "article"))},
       {}},
      {"the same column in a box as tall as the page that listens for clicks, a link of the page outside it", tap,
       {clickable(box("", {0, 0, 390, 900}, memberLinks(), "article")), link("", {8, 880, 60, 16})},
       {"web/1", "web/2"}},
      {"paragraph numbers down the margin in the labels that take their clicks, a line's height apart", tap,
       {box("web/9", {300, 0, 90, 60},
            {box("", {296, 0, 24, 11}, {link("web/1", {300, 0, 19, 11})}, "label"),
             box("", {296, 13, 24, 11}, {link("web/2", {300, 13, 19, 11})}, "label"),
             box("", {296, 40, 24, 11}, {link("web/3", {300, 40, 19, 11})}, "label")})},
       {}},
      {"small links stacked and side by side closer than the minimum", tap,
       {box("web/9", {0, 0, 300, 40},
            {link("web/1", {0, 0, 19, 11}), link("web/2", {0, 11, 19, 11}), link("web/3", {100, 0, 8, 16}),
             link("web/4", {109, 0, 8, 16})},
            "nav")},
       {"web/1", "web/2", "web/3", "web/4"}},
      {"a small button right beside the clickable label that names it, and one beside a wide button", tap,
       {box("web/9", {0, 0, 300, 60},
            {element("web/1", Role::Kind::button, {0, 5, 6, 6}, 4, "button"),
             clickable(box("", {6, 0, 90, 19}, {words("", "Remember me", {6, 0, 90, 19})}, "label")),
             element("web/2", Role::Kind::button, {0, 40, 10, 10}, 4, "button"),
             element("", Role::Kind::button, {10, 35, 80, 20}, 4, "button")})},
       {"web/1", "web/2"}},
      {"a label for a focusable control whose name differs from the label's text",
       keyboard,
       {withAttributes(clickable(box("web/1", {0, 0, 100, 20}, {words("", "Email *", {0, 0, 90, 20})}, "label")),
                       {{"web.labelFor", "email"}}),
        withAttributes(checkbox("web/2", "Your e-mail address", {0, 30, 10, 10}), {{"web.id", "email"}})},
       {}},
      {"a label for a control that takes no focus, beside a focusable control of the same name",
       keyboard,
       {withAttributes(clickable(box("web/1", {0, 0, 100, 20}, {words("", "Remember me", {0, 0, 90, 20})}, "label")),
                       {{"web.labelFor", "remember"}}),
        withAttributes(checkbox("web/2", "Remember me", {0, 30, 10, 10}), {{"web.isFocusable", false}, {"web.id", "remember"}}),
        checkbox("web/3", "Remember me", {0, 60, 10, 10})},
       {"web/1", "web/2"}},
      {"labels for a disabled control, one naming it and one around it",
       keyboard,
       {withAttributes(clickable(box("web/1", {0, 0, 100, 20}, {words("", "Disabled", {0, 0, 90, 20})}, "label")),
                       {{"web.labelFor", "off"}}),
        withAttributes(checkbox("web/2", "Disabled", {0, 30, 10, 10}), {{"web.enabled", false}, {"web.id", "off"}}),
        clickable(box("web/3", {0, 60, 100, 20},
                      {withAttributes(checkbox("web/4", "Disabled", {0, 60, 10, 10}), {{"web.enabled", false}}),
                       words("", "Disabled", {10, 60, 90, 20})},
                      "label"))},
       {}},
      {"a label around a control hidden from sight only",
       keyboard,
       {clickable(box("web/1", {0, 0, 100, 20},
                      {checkbox("web/2", "Remember me", {0, 0, 1, 1}, false), words("", "Remember me", {10, 0, 90, 20})},
                      "label"))},
       {}},
      {"a select drawn by a box beside the field hidden from sight that takes its focus",
       keyboard,
       {box("web/9", {0, 0, 300, 40},
            {clickable(box("web/1", {0, 0, 300, 40}, {words("", "Strawberries", {10, 12, 100, 16})})),
             hidden(element("web/2", Role::Kind::textField, {0, 0, 1, 1}, 4, "input"))})},
       {}},
      {"a clickable box beside a button that lost its size but shows",
       keyboard,
       {box("web/9", {0, 0, 300, 40},
            {clickable(box("web/1", {0, 0, 300, 40}, {words("", "Strawberries", {10, 12, 100, 16})})),
             element("web/2", Role::Kind::button, {290, 20, 0, 0}, 4, "button")})},
       {"web/1"}},
      {"clickable chips beside a button that shows",
       keyboard,
       {box("web/9", {0, 0, 300, 20},
            {clickable(box("web/1", {0, 0, 60, 20}, {words("", "Red", {10, 2, 30, 16})})),
             element("web/2", Role::Kind::button, {70, 0, 60, 20}, 4, "button")})},
       {"web/1"}},
      {"an object showing a drawing of its own document, beside a clickable box that shows nothing else",
       keyboard,
       {withAttributes(clickable(box("web/1", {0, 0, 300, 60}, {element("", Role::Kind::image, {0, 0, 300, 60}, 4, "svg")},
                                      "object")),
                        {{"web.documentIndex", 1.0}}),
        clickable(box("web/2", {0, 80, 300, 60}, {words("", "Open", {10, 90, 40, 16})}))},
       {"web/2"}},
      {"a label whose control is not rendered",
       keyboard,
       {clickable(box("web/1", {0, 0, 100, 20}, {words("", "Getting started", {0, 0, 90, 20})}, "label"))},
       {"web/1"}},
      {"a clickable row holding a link", keyboard,
       {clickable(box("web/1", {0, 0, 300, 20}, {element("web/2", Role::Kind::button, {0, 0, 50, 20}, 4, "a")}))},
       {}},
      {"a pager's item around its disabled link", keyboard,
       {clickable(box("web/1", {0, 0, 85, 35},
                      {withAttributes(box("", {0, 0, 85, 35}, {words("", "Previous", {13, 9, 59, 16})}, "a"),
                                      {{"web.isFocusable", true}, {"web.enabled", false}})},
                      "li"))},
       {}},
      {"a pager's item around a link that takes no focus", keyboard,
       {clickable(box("web/1", {0, 0, 85, 35},
                      {withAttributes(box("", {0, 0, 85, 35}, {words("", "Next", {13, 9, 59, 16})}, "a"),
                                      {{"web.isFocusable", false}, {"web.enabled", true}})},
                      "li"))},
       {"web/1"}},
      {"a drawn switch: its handles and label over the transparent checkbox it works", keyboard,
       {box("", {0, 0, 100, 22},
            {clickable(box("web/1", {0, 0, 50, 22}, {words("", "ON", {15, 3, 20, 16})}, "span")),
             clickable(box("web/2", {39, 0, 22, 22}, {}, "span")),
             checkbox("web/3", "Switch", {0, 0, 59, 22}, false)})},
       {}},
      {"a clickable part beside a checkbox, apart from it", keyboard,
       {box("", {0, 0, 200, 22},
            {clickable(box("web/1", {100, 0, 50, 22}, {words("", "ON", {115, 3, 20, 16})}, "span")),
             checkbox("web/3", "Switch", {0, 0, 59, 22})})},
       {"web/1"}},
      {"a clickable part over a text field", keyboard,
       {box("", {0, 0, 200, 22},
            {element("web/3", Role::Kind::textField, {0, 0, 200, 22}, 4, "input"),
             clickable(box("web/1", {180, 3, 16, 16}, {}, "span"))})},
       {"web/1"}},
      {"a closed popover: hairline borders around a clip with no room, holding nothing", keyboard,
       {clickable(collapsing(box("web/1", {0, 300, 390, 2}), {1, 301, 388, 0}))},
       {}},
      {"a closed panel that keeps its padding", keyboard,
       {clickable(collapsing(box("web/1", {0, 300, 390, 20}), {0, 310, 390, 0}))},
       {"web/1"}},
      {"a closed popover holding a menu shown below it", keyboard,
       {clickable(collapsing(
           box("web/1", {0, 300, 390, 2}, {box("", {0, 302, 100, 40}, {words("", "Today", {8, 310, 40, 20})})}),
           {1, 301, 388, 0}))},
       {"web/1"}},
      {"a menu whose items are links that take focus", keyboard,
       {unfocused(element("web/1", Role::Kind::menu, {0, 0, 200, 40}, 3, "ul",
                          {box("", {0, 0, 100, 40}, {element("web/2", Role::Kind::button, {0, 0, 100, 40}, 5, "a")}, "li"),
                           box("", {100, 0, 100, 40}, {element("web/3", Role::Kind::button, {100, 0, 100, 40}, 5, "a")},
                               "li")}))},
       {}},
      {"a menu whose clickable items take no focus", keyboard,
       {unfocused(element("web/1", Role::Kind::menu, {0, 0, 200, 40}, 3, "ul",
                          {clickable(box("web/2", {0, 0, 100, 40}, {words("", "Open", {8, 10, 40, 20})}, "li")),
                           clickable(box("web/3", {100, 0, 100, 40}, {words("", "Save", {108, 10, 40, 20})}, "li"))}))},
       {"web/2", "web/3"}},
      {"a carousel in the tab order that moves by its own keys: its clickable slides", keyboard,
       {tabStop(box("web/1", {0, 0, 200, 80}, slides()), true)},
       {}},
      // A slider: the track in the tab order, the value bubble in a row beside it, the filled bar and the handle
      // over the track, each dragged by the pointer.
      {"a slider's dragged bubble, bar and handle beside its track that moves by its own keys", keyboard,
       {box("", {0, 0, 300, 40},
            {box("", {0, 0, 300, 12}, {tabStop(box("web/1", {0, 25, 300, 12}), true), dragged(box("web/2", {100, 0, 20, 15}))}),
             dragged(box("web/3", {0, 25, 110, 12})), dragged(box("web/4", {102, 22, 16, 18}))})},
       {}},
      {"the same parts beside a track that only a page-wide key handler moves", keyboard,
       {box("", {0, 0, 300, 40},
            {box("", {0, 0, 300, 12}, {tabStop(box("web/1", {0, 25, 300, 12}), false), dragged(box("web/2", {100, 0, 20, 15}))}),
             dragged(box("web/3", {0, 25, 110, 12})), dragged(box("web/4", {102, 22, 16, 18}))})},
       {"web/2", "web/3", "web/4"}},
      {"a toolbar's buttons that take only clicks, beside an editor that works by its own keys", keyboard,
       {box("", {0, 0, 300, 200},
            {clickable(box("web/2", {0, 0, 20, 20})), clickable(box("web/3", {20, 0, 20, 20})),
             tabStop(box("web/1", {0, 20, 300, 180}), true)})},
       {"web/2", "web/3"}},
      {"a toolbar's buttons whose titles name the keys of their actions, beside an editor", keyboard,
       {box("", {0, 0, 300, 200},
            {withAttributes(clickable(box("web/2", {0, 0, 20, 20})), {{"accessibilityLabel", "Bold (Ctrl+B)"}}),
             withAttributes(clickable(box("web/3", {20, 0, 20, 20})), {{"web.keyShortcuts", "Alt+Shift+Q"}}),
             withAttributes(clickable(box("web/4", {40, 0, 20, 20})), {{"accessibilityLabel", "Bulleted list"}}),
             withAttributes(clickable(box("web/5", {60, 0, 20, 20})), {{"accessibilityLabel", "Shift-click to add"}}),
             tabStop(box("web/1", {0, 20, 300, 180}), true)})},
       {"web/4", "web/5"}},
      // A view whose native scroll bars are hidden, and the thumbs the page draws over its edges instead.
      {"a drawn scroll bar's thumbs beside the view they scroll, a tab stop whose content overflows it", keyboard,
       {box("", {0, 0, 252, 252},
            {box("", {1, 1, 250, 250}, {scrollView("web/1", {1, 1, 250, 250}, 799)}),
             dragged(box("web/2", {3, 244, 77, 7})), dragged(box("web/3", {244, 3, 7, 191}))})},
       {}},
      {"the same thumbs beside a view whose content fits it", keyboard,
       {box("", {0, 0, 252, 252},
            {box("", {1, 1, 250, 250}, {scrollView("web/1", {1, 1, 250, 250}, 250)}),
             dragged(box("web/2", {3, 244, 77, 7})), dragged(box("web/3", {244, 3, 7, 191}))})},
       {"web/2", "web/3"}},
      {"a drawn scroll bar's thumb in the bar's own box, beside the view it scrolls", keyboard,
       {box("", {0, 0, 252, 252},
            {scrollView("web/1", {1, 1, 240, 250}, 799),
             box("", {244, 3, 7, 246}, {dragged(box("web/3", {244, 3, 7, 91}))})})},
       {}},
      {"the same thumb beside a view whose content fits it", keyboard,
       {box("", {0, 0, 252, 252},
            {scrollView("web/1", {1, 1, 240, 250}, 240),
             box("", {244, 3, 7, 246}, {dragged(box("web/3", {244, 3, 7, 91}))})})},
       {"web/3"}},
      {"dragged parts beside two tab stops", keyboard,
       {box("", {0, 0, 300, 40},
            {tabStop(box("web/1", {0, 25, 300, 12}), true), tabStop(box("web/5", {0, 0, 20, 12}), true),
             dragged(box("web/3", {0, 25, 110, 12}))})},
       {"web/3"}},
      // A carousel: its track swiped by the pointer inside a wrapper that clips the slides waiting beside the view, and
      // beside the wrapper its previous and next buttons.
      {"a carousel's swiped track, clipped by its wrapper, beside previous and next buttons", keyboard,
       {box("", {0, 0, 300, 120},
            {swipedTrack(true, false), tabStop(element("web/4", Role::Kind::button, {0, 90, 40, 30}, 4, "button"), false),
             tabStop(element("web/5", Role::Kind::button, {260, 90, 40, 30}, 4, "button"), false)})},
       {}},
      {"the same track in a page that holds a button far from it", keyboard,
       {box("", {0, 0, 390, 844},
            {swipedTrack(true, false), tabStop(element("web/4", Role::Kind::button, {0, 800, 40, 30}, 4, "button"), false)})},
       {"web/1"}},
      {"the same track beside a link to another page", keyboard,
       {box("", {0, 0, 300, 120}, {swipedTrack(true, false), link("web/4", {0, 90, 40, 30})})},
       {"web/1"}},
      {"the same track beside buttons that take clicks but no focus", keyboard,
       {box("", {0, 0, 300, 120},
            {swipedTrack(true, false), clickable(element("web/4", Role::Kind::button, {0, 90, 40, 30}, 4, "div"))})},
       {"web/1", "web/4"}},
      {"a list sorted by dragging, with no clip around it, beside a button", keyboard,
       {box("", {0, 0, 300, 120},
            {swipedTrack(false, false), tabStop(element("web/4", Role::Kind::button, {0, 90, 40, 30}, 4, "button"), false)})},
       {"web/1"}},
      {"a track that clips its slides itself, beside a button", keyboard,
       {box("", {0, 0, 300, 120},
            {swipedTrack(false, true), tabStop(element("web/4", Role::Kind::button, {0, 90, 40, 30}, 4, "button"), false)})},
       {}},
      // The viewport is 390 x 844 pt.
      {"a dialog's backdrop fixed over the viewport, holding the dialog's close button", keyboard,
       {withAttributes(painted(clickable(box("web/1", {0, 0, 390, 844}, {clickable(box("web/2", {350, 10, 30, 30}))}))),
                       {{"web.position", "fixed"}})},
       {"web/2"}},
      {"a layer fixed over the viewport whose words ask for a click anywhere", keyboard,
       {withAttributes(painted(clickable(box("web/1", {0, 0, 390, 844}, {words("", "Click to enter", {150, 400, 90, 20})}))),
                       {{"web.position", "fixed"}})},
       {"web/1"}},
      {"a box fixed over a part of the viewport only", keyboard,
       {withAttributes(painted(clickable(box("web/1", {0, 0, 390, 300}))), {{"web.position", "fixed"}})},
       {"web/1"}},
      {"a carousel whose slides only a page-wide key handler moves, though the carousel takes focus", keyboard,
       {tabStop(box("web/1", {0, 0, 200, 80}, slides()), false)},
       {"web/2", "web/3"}},
      {"a dialog's box kept out of the tab order that listens for Escape", keyboard,
       {withAttributes(tabStop(box("web/1", {0, 0, 200, 80}, slides()), true), {{"web.skippedByTab", true}})},
       {"web/2", "web/3"}},
      {"a strip that listens for keys but takes no focus", keyboard,
       {withAttributes(box("web/1", {0, 0, 200, 80}, slides()), {{"web.handlesKeys", true}})},
       {"web/2", "web/3"}},
      {"slides in a panel that takes focus without keys, inside a carousel with keys", keyboard,
       {tabStop(box("web/1", {0, 0, 200, 80}, {tabStop(box("web/4", {0, 0, 200, 80}, slides()), false)}), true)},
       {"web/2", "web/3"}},
      {"a listbox in the tab order whose active descendant is one of its options", keyboard,
       {withAttributes(tabStop(box("web/1", {0, 0, 200, 40}, options()), false), {{"web.activeDescendant", "first"}})},
       {}},
      {"a listbox in the tab order whose active descendant is no option of its own", keyboard,
       {withAttributes(tabStop(box("web/1", {0, 0, 200, 40}, options()), false), {{"web.activeDescendant", "other"}})},
       {"web/2", "web/3"}},
      {"a carousel with keys around a frame: the frame's document is its own", keyboard,
       {tabStop(box("web/1", {0, 0, 200, 80},
                    {withAttributes(box("web/4", {0, 0, 200, 80}, slides(), "iframe"), {{"web.documentIndex", 1.0}})}),
                true)},
       {"web/2", "web/3"}},
      {"an editor's text surface beside its transparent input that handles keys", keyboard,
       {editor(keyEntry({44, 2, 3, 1}, false))},
       {}},
      {"an editor's text surface beside its input a point thin, that handles keys", keyboard,
       {editor(keyEntry({44, 2, 1, 14}, true))},
       {}},
      {"an editor's text surface beside a transparent input that listens for no keys", keyboard,
       {editor(keyEntry({44, 2, 3, 1}, false, false))},
       {"web/1"}},
      {"an editor's text surface beside its hidden input and a link, both tab stops", keyboard,
       {editor(keyEntry({44, 2, 3, 1}, false), {element("web/3", Role::Kind::button, {0, 180, 40, 20}, 4, "a")})},
       {"web/1"}},
      {"an editor's clickable button beside its hidden input", keyboard,
       {editor(keyEntry({44, 2, 3, 1}, false), {clickable(element("web/3", Role::Kind::button, {0, 180, 40, 20}, 4, "span"))})},
       {"web/3"}},
      {"a form's mouse-only button beside the field that shows and handles keys", keyboard,
       {box("web/9", {0, 0, 390, 60},
            {keyEntry({0, 0, 200, 24}, true), clickable(box("web/1", {0, 30, 80, 24}, {words("", "Send", {8, 34, 40, 16})}))},
            "form")},
       {"web/1"}},
      {"a hidden input in a frame's document beside a clickable box of the page", keyboard,
       {box("web/9", {0, 0, 390, 200},
            {withAttributes(box("web/4", {0, 0, 390, 100}, {keyEntry({4, 4, 3, 1}, false)}, "iframe"),
                            {{"web.documentIndex", 1.0}}),
             clickable(box("web/1", {0, 100, 390, 100}, {words("", "Open", {8, 110, 40, 16})}))})},
       {"web/1"}},
      {"a thin clickable bar that does not clip", keyboard, {clickable(box("web/1", {0, 300, 390, 2}))}, {"web/1"}},
      {"a divider under a block",
       misalignment,
       {box("web/1", {0, 0, 300, 100}), box("web/2", {0, 100, 300, 1}, {}, "hr"), box("web/3", {0, 101, 300, 100})},
       {}},
      {"centred items of different heights",
       misalignment,
       {box("web/1", {0, 10, 40, 40}), box("web/2", {50, 12, 40, 36})},
       {}},
      {"a near miss",
       misalignment,
       {painted(box("web/1", {0, 10, 40, 40})), painted(box("web/2", {50, 12, 40, 40}))},
       {"web/2"}},
      {"the lines of a graph node's label, each set from its own anchor in a drawing, beside such boxes of a page",
       misalignment,
       {box("", {600, 240, 200, 40},
            {painted(box("web/1", {704.5, 248, 115, 14}, {}, "text")), painted(box("web/2", {703.5, 261, 108, 14}, {}, "text"))},
            "a"),
        box("", {0, 240, 200, 40},
            {painted(box("web/3", {4.5, 248, 115, 14})), painted(box("web/4", {3.5, 261, 108, 14}))})},
       {"web/4"}},
      // A spacer in a banner beside its logo, set a little lower: no one sees where it is.
      {"an empty box that paints nothing, a near miss of its neighbour",
       misalignment,
       {painted(box("web/1", {0, 10, 40, 40})), box("web/2", {50, 12, 40, 40})},
       {}},
      // Inline blocks of a toolbar's line: the line sets each one's top by its baseline and what it holds.
      {"slots of a line that paint nothing, one lower for its glyph",
       misalignment,
       {withAttributes(box("web/1", {0, 10, 40, 40}, {}, "li"), {{"web.atomicInline", true}}),
        withAttributes(box("web/2", {50, 12, 40, 40}, {}, "li"), {{"web.atomicInline", true}})},
       {}},
      {"buttons of a line that paint their faces, one lower",
       misalignment,
       {withAttributes(box("web/1", {0, 10, 40, 40}, {}, "li"),
                       {{"web.atomicInline", true}, {"color.background", "#eeeeee"}}),
        withAttributes(box("web/2", {50, 12, 40, 40}, {}, "li"),
                       {{"web.atomicInline", true}, {"color.background", "#eeeeee"}})},
       {"web/2"}},
      // Six buttons wrap onto two lines: the widths before each on its line place it.
      {"buttons that wrap, one on the second line near the edge of one above",
       misalignment,
       {lineButton("web/1", {0, 0, 40, 20}), lineButton("web/2", {50, 0, 80, 20}), lineButton("web/3", {0, 30, 40, 20}),
        lineButton("web/4", {53, 30, 40, 20})},
       {}},
      {"buttons that begin two lines, one off the other",
       misalignment,
       {lineButton("web/1", {0, 0, 40, 20}), lineButton("web/2", {50, 0, 80, 20}), lineButton("web/3", {2, 30, 40, 20}),
        lineButton("web/4", {53, 30, 40, 20})},
       {"web/3"}},
      {"words placed at depths of a 3D scene",
       misalignment,
       {withAttributes(box("web/1", {0, 10, 40, 40}), {{"web.inScene", true}}),
        withAttributes(box("web/2", {50, 12, 40, 40}), {{"web.inScene", true}})},
       {}},
      // Each button of a line starts where the widths before it end: the third large one ends near the fourth
      // small one by chance, and a column of tiles of one width is meant.
      {"buttons of two sizes on lines of their own, and tiles of one width wrapping onto a second line",
       misalignment,
       {box("", {0, 0, 300, 160},
            {lineButton("web/1", {0, 0, 40, 40}), lineButton("web/2", {45, 0, 40, 40}),
             lineButton("web/3", {90, 0, 40, 40}), lineButton("web/4", {135, 0, 40, 40}),
             lineButton("web/5", {0, 100, 56, 56}), lineButton("web/6", {61, 100, 56, 56}),
             lineButton("web/7", {122, 100, 56, 56})}),
        box("", {0, 200, 300, 100},
            {lineButton("web/11", {0, 200, 40, 40}), lineButton("web/12", {50, 200, 40, 40}),
             lineButton("web/13", {100, 200, 40, 40}), lineButton("web/14", {0, 250, 40, 40}),
             lineButton("web/15", {52, 250, 40, 40})})},
       {"web/15"}},
      // Each value follows its term on its line: "Type:" and "Default:" place "boolean" and "true".
      {"values floated after terms of different widths, their far edges near by chance",
       misalignment,
       {floating(painted(box("", {0, 0, 37, 20}, {}, "dt")), "left"),
        floating(painted(box("web/1", {44, 0, 50.5, 20}, {}, "dd")), "left"),
        floating(painted(box("", {0, 20, 56, 20}, {}, "dt")), "left"),
        floating(painted(box("web/2", {63, 20, 29, 20}, {}, "dd")), "left")},
       {}},
      {"values of one width floated after terms, one off the other's column",
       misalignment,
       {floating(painted(box("", {0, 0, 56, 20}, {}, "dt")), "left"),
        floating(painted(box("web/1", {63, 0, 50, 20}, {}, "dd")), "left"),
        floating(painted(box("", {0, 20, 56, 20}, {}, "dt")), "left"),
        floating(painted(box("web/2", {65, 20, 50, 20}, {}, "dd")), "left")},
       {"web/2"}},
      {"bars of a chart whose heights are data",
       misalignment,
       {box("web/1", {0, 60, 20, 40}), box("web/2", {30, 58, 20, 42}), box("web/3", {60, 61, 20, 39})},
       {}},
      {"a bar off the chart's baseline",
       misalignment,
       {painted(box("web/1", {0, 60, 20, 40})), painted(box("web/2", {30, 50, 20, 52}))},
       {"web/2"}},
      {"a table's separator rows between its rows",
       misalignment,
       {box("web/1", {0, 0, 300, 23}, {}, "tr"), box("web/2", {0, 23, 300, 2}, {}, "tr"),
        box("web/3", {0, 25, 300, 23}, {}, "tr")},
       {}},
      // Prose beside code in one row: the code cell is set 5 pt down by its margin, and each is as tall as
      // its content.
      {"cells of a row, one inset by its margin, as tall as their content",
       misalignment,
       {box("web/1", {0, 0, 300, 50}), withAttributes(box("web/2", {310, 5, 300, 43}), {{"web.marginTop", 5.0}})},
       {}},
      {"cells of a row, one set lower than its margin",
       misalignment,
       {painted(box("web/1", {0, 0, 300, 50})),
        painted(withAttributes(box("web/2", {310, 5, 300, 43}), {{"web.marginTop", 3.0}}))},
       {"web/2"}},
      // The strip lies over its sidebar's 1 pt border, the column of links inside it.
      {"a toggle strip pulled by its margin onto its sidebar's border, beside the content inside the border",
       misalignment,
       {box("", {10, 94, 232, 400},
            {painted(box("web/1", {11, 95, 217, 142})),
             painted(withAttributes(box("web/2", {229, 94, 13, 400}), {{"web.marginTop", -1.0}}))})},
       {}},
      {"a box pulled by its margin off its neighbour inside its parent",
       misalignment,
       {box("", {10, 90, 232, 400},
            {painted(box("web/1", {11, 95, 217, 142})),
             painted(withAttributes(box("web/2", {229, 94, 13, 300}), {{"web.marginTop", -1.0}}))})},
       {"web/2"}},
      {"titles as wide as their text, one under another",
       misalignment,
       {box("web/1", {0, 0, 187, 43}, {}, "h2"), box("web/2", {0, 100, 186, 43}, {}, "h2")},
       {}},
      {"items of different kinds",
       misalignment,
       {box("web/1", {0, 0, 300, 30}, {}, "h2"), box("web/2", {2, 40, 300, 20}, {}, "p")},
       {}},
      {"a field off its column",
       misalignment,
       {painted(box("web/1", {0, 0, 200, 30}, {}, "input")), painted(box("web/2", {2, 40, 200, 30}, {}, "input"))},
       {"web/2"}},
      // Each field follows the words of its label on its line: their widths place it.
      {"fields set on lines of text after their labels, and under labels on lines of their own",
       misalignment,
       {box("", {0, 0, 400, 44},
            {words("", "title for remove: ", {0, 2, 120, 18}),
             withAttributes(element("web/1", Role::Kind::textField, {120, 0, 179, 21}, 4, "input"),
                            {{"web.atomicInline", true}, {"color.background", "#ffffff"}}),
             words("", "title for rename: ", {0, 24, 121, 18}),
             withAttributes(element("web/2", Role::Kind::textField, {121.5, 22, 179, 21}, 4, "input"),
                            {{"web.atomicInline", true}, {"color.background", "#ffffff"}})},
            "p"),
        box("", {0, 50, 400, 88},
            {words("", "Remove", {0, 50, 60, 18}),
             withAttributes(element("web/3", Role::Kind::textField, {120, 72, 179, 21}, 4, "input"),
                            {{"web.atomicInline", true}, {"color.background", "#ffffff"}}),
             words("", "Rename", {0, 94, 60, 18}),
             withAttributes(element("web/4", Role::Kind::textField, {121.5, 116, 179, 21}, 4, "input"),
                            {{"web.atomicInline", true}, {"color.background", "#ffffff"}})},
            "p")},
       {"web/4"}},
      // The browser sets a check box 1 px left of a radio button by their default margins.
      {"a check box under radio buttons",
       misalignment,
       {choice("web/1", "radio", {5, 0, 13, 13}), choice("web/2", "radio", {5, 30, 13, 13}),
        choice("web/3", "checkbox", {4, 60, 13, 13})},
       {}},
      {"a radio button off its column",
       misalignment,
       {choice("web/1", "radio", {5, 0, 13, 13}), choice("web/2", "radio", {5, 30, 13, 13}),
        choice("web/3", "radio", {4, 60, 13, 13})},
       {"web/3"}},
      {"check boxes off their column, one of them typed",
       misalignment,
       {checkbox("web/1", "One", {5, 0, 13, 13}), choice("web/2", "checkbox", {4, 30, 13, 13})},
       {"web/2"}},
      {"links ending two lines of a paragraph",
       misalignment,
       {box("web/9", {0, 0, 400, 40},
            {withAttributes(element("web/1", Role::Kind::button, {300, 0, 98, 20}, 4, "a"),
                            {{"web.inlineCandidate", true}}),
             withAttributes(element("web/2", Role::Kind::button, {200, 20, 197, 20}, 4, "a"),
                            {{"web.inlineCandidate", true}})},
            "p")},
       {}},
      // Swatches 5 pt apart, and one group set off from the next by a 1 pt bar its border draws, 5 pt each side.
      {"groups of swatches set apart by a rule laid on their line",
       spacing,
       {lineButton("web/1", {0, 0, 20, 22}), lineButton("web/2", {25, 0, 20, 22}), lineButton("web/3", {50, 0, 20, 22}),
        inlined(withAttributes(box("", {75, 3, 1, 16}, {}, "span"), {{"web.decorationPainted", true}})),
        lineButton("web/4", {81, 0, 20, 22}), lineButton("web/5", {106, 0, 20, 22})},
       {}},
      {"the same gap with nothing in it",
       spacing,
       {lineButton("web/1", {0, 0, 20, 22}), lineButton("web/2", {25, 0, 20, 22}), lineButton("web/3", {50, 0, 20, 22}),
        lineButton("web/4", {81, 0, 20, 22}), lineButton("web/5", {106, 0, 20, 22})},
       {"web/4"}},
      {"a heading under a rule",
       spacing,
       {box("web/1", {0, 0, 300, 20}, {}, "p"), box("web/2", {0, 28, 300, 20}, {}, "p"),
        box("web/3", {0, 56, 300, 20}, {}, "p"), box("web/4", {0, 84, 300, 1}, {}, "hr"),
        box("web/5", {0, 109, 300, 20}, {}, "h2")},
       {}},
      {"events placed out of the flow at their dates along a row",
       spacing,
       {absolute(box("web/1", {0, 0, 50, 20})), absolute(box("web/2", {60, 0, 50, 20})),
        absolute(box("web/3", {120, 0, 50, 20})), absolute(box("web/4", {250, 0, 50, 20}))},
       {}},
      {"boxes laid out along a row with an odd gap",
       spacing,
       {box("web/1", {0, 0, 50, 20}), box("web/2", {60, 0, 50, 20}), box("web/3", {120, 0, 50, 20}),
        box("web/4", {250, 0, 50, 20})},
       {"web/4"}},
      {"an odd gap between paragraphs",
       spacing,
       {box("web/1", {0, 0, 300, 20}, {}, "p"), box("web/2", {0, 28, 300, 20}, {}, "p"),
        box("web/3", {0, 56, 300, 20}, {}, "p"), box("web/4", {0, 100, 300, 20}, {}, "p")},
       {"web/4"}},
      {"paragraphs' margins beside sections that meet",
       spacing,
       {box("web/1", {0, 0, 300, 20}, {}, "p"), box("web/2", {0, 36, 300, 20}, {}, "p"),
        box("web/3", {0, 72, 300, 20}, {}, "p"), box("web/4", {0, 108, 300, 40}), box("web/5", {0, 148, 300, 40})},
       {}},
      {"a page header over rows of content",
       spacing,
       {box("web/1", {0, 0, 300, 30}, {box("", {0, 0, 200, 30}, {}, "h1")}), box("web/2", {0, 54, 300, 40}),
        box("web/3", {0, 94, 300, 40}), box("web/4", {0, 134, 300, 40})},
       {}},
      {"a subheading's margin among siblings of other kinds",
       spacing,
       {box("web/1", {0, 0, 300, 38}, {}, "h3"), box("web/2", {0, 38, 300, 36}), box("web/3", {0, 90, 300, 24}),
        box("web/4", {0, 114, 300, 24}, {}, "p")},
       {}},
      {"an odd gap between sections led by headings",
       spacing,
       {box("web/1", {0, 0, 300, 40}, {box("", {0, 0, 300, 20}, {}, "h2")}),
        box("web/2", {0, 56, 300, 40}, {box("", {0, 56, 300, 20}, {}, "h2")}),
        box("web/3", {0, 112, 300, 40}, {box("", {0, 112, 300, 20}, {}, "h2")}),
        box("web/4", {0, 192, 300, 40}, {box("", {0, 192, 300, 20}, {}, "h2")})},
       {"web/4"}},
      {"a block after a list, the list's bottom margin collapsed into it",
       spacing,
       {margins(box("web/1", {0, 0, 300, 20}), 8, 8), margins(box("web/2", {0, 28, 300, 20}), 8, 8),
        margins(box("web/3", {0, 56, 300, 20}), 8, 8), margins(box("web/4", {0, 84, 300, 20}), 8, 16),
        margins(box("web/5", {0, 120, 300, 20}), 8, 8)},
       {}},
      {"a block set apart from blocks with the same margins",
       spacing,
       {margins(box("web/1", {0, 0, 300, 20}), 8, 8), margins(box("web/2", {0, 28, 300, 20}), 8, 8),
        margins(box("web/3", {0, 56, 300, 20}), 8, 8), margins(box("web/4", {0, 84, 300, 20}), 8, 8),
        margins(box("web/5", {0, 120, 300, 20}), 8, 8)},
       {"web/5"}},
      {"link groups split by empty paragraphs",
       spacing,
       {box("", {0, 0, 300, 140},
            {box("web/1", {0, 0, 300, 20}, {}, "li"), box("web/2", {0, 20, 300, 20}, {}, "li"),
             box("web/3", {0, 40, 300, 20}, {}, "li"), box("web/4", {0, 60, 300, 20}, {}, "li"),
             margins(box("", {0, 90, 300, 0}, {}, "p"), 10, 10), box("web/5", {0, 90, 300, 20}, {}, "li"),
             margins(box("", {0, 120, 300, 0}, {}, "p"), 10, 10), box("web/6", {0, 120, 300, 20}, {}, "li")},
            "ul")},
       {}},
      {"a gap with no empty paragraph in it",
       spacing,
       {box("", {0, 0, 300, 140},
            {box("web/1", {0, 0, 300, 20}, {}, "li"), box("web/2", {0, 20, 300, 20}, {}, "li"),
             box("web/3", {0, 40, 300, 20}, {}, "li"), box("web/4", {0, 60, 300, 20}, {}, "li"),
             box("web/5", {0, 90, 300, 20}, {}, "li"), margins(box("", {0, 120, 300, 0}, {}, "p"), 10, 10),
             box("web/6", {0, 120, 300, 20}, {}, "li")},
            "ul")},
       {"web/5"}},
      // "bold italic &nbsp; - x +": the gap before the second group is a space the author typed to keep.
      {"groups of a toolbar's line set apart by a typed space",
       spacing,
       {box("", {0, 0, 300, 20},
            {lineButton("web/1", {0, 0, 40, 20}), lineButton("web/2", {43.5, 0, 40, 20}),
             lineButton("web/3", {87, 0, 40, 20}),
             withRect(lineButton("web/4", {137.5, 0, 20, 20}), "web.typedSpace", {127, 0, 10.5, 20}),
             lineButton("web/5", {161, 0, 20, 20}), lineButton("web/6", {184.5, 0, 20, 20})})},
       {}},
      {"a button of a toolbar's line set apart with nothing typed before it",
       spacing,
       {box("", {0, 0, 300, 20},
            {lineButton("web/1", {0, 0, 40, 20}), lineButton("web/2", {43.5, 0, 40, 20}),
             lineButton("web/3", {87, 0, 40, 20}), lineButton("web/4", {137.5, 0, 20, 20}),
             lineButton("web/5", {161, 0, 20, 20}), lineButton("web/6", {184.5, 0, 20, 20})})},
       {"web/4"}},
      // A settings page's row: Import and Export at its start, Reset and Save at its end, an empty span of no
      // height stretched between the two pairs.
      {"two pairs of buttons held at a row's two ends by an empty span stretched between them",
       spacing,
       {box("", {18, 629, 1244, 24},
            {lineButton("web/1", {18, 629, 67, 24}), lineButton("web/2", {91, 631, 60, 21}),
             box("", {151, 641, 997, 0}, {}, "span"), lineButton("web/3", {1154, 631, 53, 21}),
             lineButton("web/4", {1213, 631, 49, 21})})},
       {}},
      {"the same row without the span, and paragraphs whose odd gap holds a line of no height", spacing,
       {box("", {18, 629, 1244, 24},
            {lineButton("web/1", {18, 629, 67, 24}), lineButton("web/2", {91, 631, 60, 21}),
             lineButton("web/3", {1154, 631, 53, 21}), lineButton("web/4", {1213, 631, 49, 21})}),
        box("", {0, 700, 300, 200},
            {box("web/5", {0, 700, 300, 20}, {}, "p"), box("web/6", {0, 730, 300, 20}, {}, "p"),
             box("web/7", {0, 760, 300, 20}, {}, "p"), box("", {0, 800, 300, 0}), box("web/8", {0, 820, 300, 20}, {}, "p")})},
       {"web/3", "web/8"}},
      {"code blocks with a loose paragraph between two of them",
       spacing,
       {box("web/1", {0, 0, 300, 40}, {}, "pre"), box("web/2", {0, 53, 300, 40}, {}, "pre"),
        box("web/3", {0, 106, 300, 40}, {}, "pre"), box("web/4", {0, 159, 300, 40}, {}, "pre"),
        words("", "The total edge length", {0, 212, 300, 57}), box("web/5", {0, 282, 300, 40}, {}, "pre")},
       {}},
      {"code blocks set apart with nothing between them",
       spacing,
       {box("web/1", {0, 0, 300, 40}, {}, "pre"), box("web/2", {0, 53, 300, 40}, {}, "pre"),
        box("web/3", {0, 106, 300, 40}, {}, "pre"), box("web/4", {0, 159, 300, 40}, {}, "pre"),
        box("web/5", {0, 282, 300, 40}, {}, "pre")},
       {"web/5"}},
      {"lines of a preformatted code block, a blank line among them", spacing, {codeLines("pre", {0, 18, 36, 72})}, {}},
      {"blocks of a division set apart", spacing, {codeLines("div", {0, 18, 36, 72})}, {"web/4"}},
      {"paragraphs with an emphasised phrase on its own line between two of them", spacing,
       paragraphsAround(phrase()), {}},
      {"paragraphs with a hidden phrase between two of them", spacing, paragraphsAround(hidden(phrase())), {"web/4"}},
      {"paragraphs with a line break between two of them", spacing,
       paragraphsAround(lineBreak({0, 108, 0, 19})), {}},
      {"paragraphs with a line break that is not rendered between two of them", spacing,
       paragraphsAround(lineBreak({0, 108, 0, 19}, false)), {"web/4"}},
      // Items of paragraphs take the paragraphs' margins (16 pt), one-line items sit 8 pt apart.
      {"a list of one-line items and items of paragraphs",
       spacing,
       {listOf(mixedRows, {false, true, true, false, false, false, false, false})},
       {}},
      {"a list of one-line items, three set apart",
       spacing,
       {listOf(mixedRows, std::vector<bool>(8, false))},
       {"web/2", "web/3", "web/4"}},
      {"a list of items of paragraphs, one set apart",
       spacing,
       {listOf({{0, 60}, {76, 60}, {152, 60}, {242, 60}}, {true, true, true, true})},
       {"web/4"}},
      {"a list of one-line items and items of paragraphs, a one-line item set apart",
       spacing,
       {listOf({{0, 19}, {35, 60}, {111, 19}, {138, 19}, {165, 19}, {204, 19}}, {false, true, false, false, false, false})},
       {"web/6"}},
      {"a menu's last item floated to the far end",
       spacing,
       {box("", {0, 0, 800, 20}, menu({0, 50, 100, 150}, floating(box("web/5", {700, 0, 50, 20}, {}, "li"), "right")),
            "ul")},
       {}},
      {"a menu item set apart from items floated alike",
       spacing,
       {box("", {0, 0, 800, 20}, menu({0, 50, 100, 150}, floating(box("web/5", {220, 0, 50, 20}, {}, "li"), "left")),
            "ul")},
       {"web/5"}},
      {"checkboxes on two lines of a paragraph, each before its label",
       spacing,
       {box("", {277, 144, 323, 67},
            {element("web/1", Role::Kind::toggle, {324, 168, 13, 13}, 4, "input"),
             inlined(box("", {340, 170, 101, 14}, {}, "span")),
             element("web/2", Role::Kind::toggle, {448.8, 168, 13, 13}, 4, "input"),
             inlined(box("", {464.8, 170, 90, 14}, {}, "span")),
             element("web/3", Role::Kind::toggle, {339.2, 191, 13, 13}, 4, "input"),
             inlined(box("", {355.2, 193, 101, 14}, {}, "span")),
             element("web/4", Role::Kind::toggle, {464, 191, 13, 13}, 4, "input"),
             inlined(box("", {480, 193, 90, 14}, {}, "span"))},
            "p")},
       {}},
      {"checkboxes on one line, the last set apart",
       spacing,
       {box("", {277, 144, 323, 20},
            {element("web/1", Role::Kind::toggle, {324, 148, 13, 13}, 4, "input"),
             element("web/2", Role::Kind::toggle, {339.2, 148, 13, 13}, 4, "input"),
             element("web/3", Role::Kind::toggle, {354.4, 148, 13, 13}, 4, "input"),
             element("web/4", Role::Kind::toggle, {464, 148, 13, 13}, 4, "input")},
            "p")},
       {"web/4"}},
      {"an anchor of positioned content",
       zeroSize,
       {box("web/1", {100, 100, 0, 0}, {withAttributes(box("web/2", {80, 80, 40, 40}), {{"web.position", "absolute"}})})},
       {}},
      {"a breadcrumb list of no size around the items it floats", zeroSize,
       {element("web/1", Role::Kind::list, {0, 0, 380, 0}, 3, "ul",
                {floating(element("web/2", Role::Kind::listRow, {0, 0, 60, 22}, 4, "li",
                                  {words("", "Home", {4, 2, 52, 16})}), "left")})},
       {}},
      {"a list of no size whose items are squeezed to nothing with it", zeroSize,
       {element("web/1", Role::Kind::list, {0, 0, 380, 0}, 3, "ul",
                {element("web/2", Role::Kind::listRow, {0, 0, 380, 0}, 4, "li", {words("web/3", "Home", {0, 0, 0, 18})})})},
       {"web/1", "web/2", "web/3"}},
      {"an empty link target and a blank token", zeroSize,
       {box("web/1", {100, 100, 0, 0}, {}, "a"), words("web/2", " ", {100, 120, 0, 18})},
       {}},
      {"an empty link in a line of code to its own line, as a code line's anchor", zeroSize,
       {inlined(withAttributes(element("web/1", Role::Kind::button, {186, 100, 0, 15}, 5, "a"),
                               {{"web.leadsWithinPage", true}}))},
       {}},
      {"empty links in a line that Tab stops at: one to another page, one to a place on its own page, and one Tab "
       "skips",
       zeroSize,
       {inlined(withAttributes(element("web/1", Role::Kind::button, {186, 100, 0, 15}, 5, "a"), {{"web.isFocusable", true}})),
        inlined(withAttributes(element("web/2", Role::Kind::button, {186, 120, 0, 15}, 5, "a"),
                               {{"web.isFocusable", true}, {"web.leadsWithinPage", true}})),
        inlined(withAttributes(element("web/3", Role::Kind::button, {186, 140, 0, 15}, 5, "a"),
                               {{"web.isFocusable", true}, {"web.skippedByTab", true}}))},
       {"web/1"}},
      {"a named link in a line of text that shows nothing, one whose own background is squeezed, and an empty link "
       "alone on its line (a share button's placeholder that its script did not fill)",
       zeroSize,
       {inlined(withText(element("web/1", Role::Kind::button, {186, 100, 0, 15}, 5, "a"), "Share")),
        inlined(withAttributes(element("web/2", Role::Kind::button, {186, 120, 0, 15}, 5, "a"),
                               {{"color.background", "#4e73df"}})),
        inlined(element("web/3", Role::Kind::button, {186, 140, 0, 0}, 5, "a"))},
       {"web/1", "web/2", "web/3"}},
      {"a bordered holder of no height around the empty link targets that end a page, and a coloured bar of no "
       "height around words",
       zeroSize,
       {withAttributes(box("web/1", {8, 100, 1249, 0}, {box("", {232, 100, 0, 0}, {}, "a"), box("", {232, 100, 0, 0}, {}, "a")}),
                       {{"web.decorationPainted", true}}),
        withAttributes(box("web/2", {8, 120, 1249, 0}, {box("", {232, 120, 0, 0}, {}, "a"), words("web/3", "End", {232, 120, 0, 18})}),
                       {{"color.background", "#4e73df"}})},
       {"web/2", "web/3"}},
      {"code-line anchors hidden from readers and Tab on blank lines, one alone and one in its line's box", zeroSize,
       {withdrawnMark("web/1", {28, 100, 0, 0}),
        box("web/2", {28, 120, 0, 0}, {withdrawnMark("web/3", {28, 120, 0, 0})}, "span")},
       {}},
      {"an empty link that Tab or a reader still reaches in a line's box of no size, and a hidden-away link that paints "
       "its own background",
       zeroSize,
       {box("web/1", {28, 100, 0, 0}, {inlined(element("web/2", Role::Kind::button, {28, 100, 0, 0}, 5, "a"))}, "span"),
        withAttributes(withdrawnMark("web/3", {28, 120, 0, 0}), {{"color.background", "#4e73df"}})},
       {"web/1", "web/2", "web/3"}},
      {"an empty skip link named for readers, beside empty links that lead elsewhere, that no reader hears a name "
       "for, and that paint a face of their own",
       zeroSize,
       {withAttributes(withText(element("web/1", Role::Kind::button, {0, 0, 0, 0}, 3, "a"), "Skip navigation links"),
                       {{"web.leadsWithinPage", true}}),
        withText(element("web/2", Role::Kind::button, {0, 20, 0, 0}, 3, "a"), "Share"),
        withAttributes(element("web/3", Role::Kind::button, {0, 40, 0, 0}, 3, "a"), {{"web.leadsWithinPage", true}}),
        withAttributes(withText(element("web/4", Role::Kind::button, {0, 60, 0, 0}, 3, "a"), "Back to top"),
                       {{"web.leadsWithinPage", true}, {"web.decorationPainted", true}})},
       {"web/2", "web/3", "web/4"}},
      {"a back-to-top link whose words are set in a font of no size until the page scrolls, beside such links that "
       "lead elsewhere and that paint a face of their own",
       zeroSize,
       {withAttributes(element("web/1", Role::Kind::button, {163, 800, 180, 0}, 3, "a",
                               {words("", "Up you go", {253, 800, 0, 0})}),
                       {{"web.leadsWithinPage", true}, {"web.position", "fixed"}}),
        element("web/2", Role::Kind::button, {163, 820, 180, 0}, 3, "a", {words("", "Share", {253, 820, 0, 0})}),
        withAttributes(
            element("web/3", Role::Kind::button, {163, 840, 180, 0}, 3, "a", {words("", "Up", {253, 840, 0, 0})}),
            {{"web.leadsWithinPage", true}, {"color.background", "#4e73df"}})},
       {"web/2", "web/3"}},
      {"a placeholder as white as the page", zeroSize,
       {withAttributes(box("web/1", {100, 100, 5, 0}), {{"color.background", "#ffffff"}})},
       {}},
      {"a coloured bar squeezed to nothing", zeroSize,
       {withAttributes(box("web/1", {100, 100, 5, 0}), {{"color.background", "#4e73df"}})},
       {"web/1"}},
      // A coverage bar: a bordered chart holding the covered share and the uncovered one, at 100 %.
      {"the empty share of a bar, end to end with the full one, and a slider's range at its minimum, set a pixel "
       "under the track's edge around its hidden name",
       zeroSize,
       {withAttributes(box("", {192, 192, 144, 14},
                           {withAttributes(box("", {193, 193, 142, 12}), {{"color.background", "#4d9221"}}),
                            withAttributes(box("web/1", {335, 193, 0, 12}), {{"color.background", "#fce1e5"}})}),
                       {{"web.decorationPainted", true}, {"web.contentBoxX", 193}, {"web.contentBoxY", 193},
                        {"web.contentBoxWidth", 142}, {"web.contentBoxHeight", 12}}),
        withAttributes(box("", {0, 300, 200, 12},
                           {withAttributes(box("web/2", {-1, 300, 0, 12}, {hidden(words("", "Progress", {-2, 299, 1, 1}))}),
                                           {{"color.background", "#1abc9c"}}),
                            withAttributes(box("", {-9, 297, 18, 18}, {}, "a"), {{"color.background", "#16a085"}})}),
                       {{"color.background", "#ebedef"}})},
       {}},
      {"a coloured strip of no width beside a box of another thickness, and one apart from its neighbour", zeroSize,
       {box("", {0, 100, 300, 40},
            {withAttributes(box("", {0, 100, 100, 40}), {{"color.background", "#4d9221"}}),
             withAttributes(box("web/1", {100, 110, 0, 12}), {{"color.background", "#c21f39"}})}),
        box("", {0, 200, 300, 12},
            {withAttributes(box("", {0, 200, 100, 12}), {{"color.background", "#4d9221"}}),
             withAttributes(box("web/2", {150, 200, 0, 12}), {{"color.background", "#c21f39"}}),
             box("", {200, 200, 100, 12})})},
       {"web/1", "web/2"}},
      {"a progress bar's fill that a transform scales to nothing", zeroSize,
       {withAttributes(box("web/1", {0, 797, 0, 3}), {{"color.background", "#42affa"}, {"web.turnedAway", true}})},
       {}},
      {"text squeezed to nothing", zeroSize, {words("web/1", "Total", {100, 100, 0, 18})}, {"web/1"}},
      {"a link's closing bracket set in a font that gives it no width, beside a link whose only words have none",
       zeroSize,
       {element("web/9", Role::Kind::button, {100, 100, 120, 34}, 3, "a",
                {words("", "Linear algebra (", {100, 100, 110, 17}),
                 box("", {100, 117, 40, 17}, {words("", "scipy", {100, 117, 40, 17})}, "code"),
                 words("web/1", ")", {140, 117, 0, 17})}),
        element("web/8", Role::Kind::button, {100, 200, 120, 17}, 3, "a", {words("web/2", ")", {100, 200, 0, 17})})},
       {"web/2"}},
      {"a badge's count set in a font of no size, and the empty slot of a label so hidden", zeroSize,
       {words("web/1", "1", {100, 100, 0, 0}), box("web/2", {100, 120, 18, 0}, {words("web/3", "LIVE", {100, 120, 0, 0})}),
        box("web/4", {100, 140, 18, 0}, {withAttributes(words("", "LIVE", {100, 140, 30, 17}), {{"web.glyphsUnpainted", true}})})},
       {}},
      {"a box of no size around text that paints", zeroSize,
       {box("web/2", {100, 120, 18, 0}, {words("web/3", "LIVE", {100, 120, 0, 17})})},
       {"web/2", "web/3"}},
      {"a glyph set in a font of no size, kept for readers by a box that draws its own arrow", zeroSize,
       {withAttributes(box("web/9", {100, 100, 38, 38}, {words("web/1", "\u25BE", {119, 100, 0, 0})}),
                       {{"color.background", "#f8f8f8"}})},
       {}},
      {"a control squeezed to nothing", zeroSize,
       {element("web/1", Role::Kind::button, {100, 100, 0, 20}, 3, "button")},
       {"web/1"}},
      {"colour swatches and a chevron button named by text set far below readable", zeroSize,
       {withAttributes(element("web/9", Role::Kind::button, {4, 4, 32, 32}, 3, "button",
                               {words("web/1", "Red", {19.9, 20, 0.1875, 0})}),
                       {{"color.background", "#cc3333"}}),
        withAttributes(element("web/8", Role::Kind::button, {44, 4, 32, 32}, 3, "button",
                               {words("web/2", "Blue", {59.9, 20, 0.22, 0.11})}),
                       {{"color.background", "#3333cc"}}),
        withAttributes(element("web/7", Role::Kind::button, {84, 4, 30, 30}, 3, "button",
                               {words("web/3", "Next page", {99, 19, 0, 0})}),
                       {{"web.decorationPainted", true}})},
       {}},
      {"swatches whose own boxes collapsed to nothing around names set far below readable", zeroSize,
       {withAttributes(element("web/1", Role::Kind::button, {100, 200, 0, 0}, 3, "button",
                               {words("", "Red", {100, 200, 0.19, 0.11})}),
                       {{"color.background", "#cc3333"}}),
        withAttributes(element("web/2", Role::Kind::button, {100, 240, 0, 0}, 3, "button",
                               {words("", "Blue", {100, 240, 0.22, 0})}),
                       {{"color.background", "#3333cc"}})},
       {"web/1", "web/2"}},
      {"an empty table of contents: a navigation named for readers with no entries, in wrappers of no height, beside "
       "one whose entry is squeezed to nothing",
       zeroSize,
       {box("web/1", {1000, 100, 234, 0},
            {box("web/2", {1000, 100, 234, 0},
                 {withText(element("web/3", Role::Kind::navigation, {1000, 100, 234, 0}, 5, "nav"), "Table of contents")})}),
        withText(element("web/4", Role::Kind::navigation, {1000, 200, 234, 0}, 3, "nav",
                         {words("web/5", "Introduction", {1000, 200, 0, 18})}),
                 "Contents")},
       {"web/4", "web/5"}},
      {"a link of no size around the floated picture it shows", zeroSize,
       {element("web/1", Role::Kind::button, {230, 0, 0, 0}, 3, "a",
                {floating(element("", Role::Kind::image, {9, 1, 220, 101}, 4, "img"), "left")})},
       {}},
      {"an inline list item of no size around the floated link it shows", zeroSize,
       {inlined(element("web/1", Role::Kind::listRow, {0, 0, 0, 0}, 3, "li",
                        {floating(element("", Role::Kind::button, {0, 0, 120, 32}, 4, "a", {words("", "Next", {8, 8, 40, 16})}),
                                  "right")}))},
       {}},
      {"a navigation list of no height around its floated items", zeroSize,
       {element("web/1", Role::Kind::navigation, {0, 0, 390, 0}, 3, "nav",
                {element("web/2", Role::Kind::list, {0, 10, 380, 0}, 4, "ul",
                         {floating(element("", Role::Kind::listRow, {0, 10, 80, 24}, 5, "li",
                                           {words("", "Overview", {6, 15, 64, 14})}),
                                   "left")})})},
       {}},
      {"a coloured navigation bar squeezed to nothing, and the links of no size in it", zeroSize,
       {withAttributes(element("web/1", Role::Kind::navigation, {0, 0, 390, 0}, 3, "nav",
                               {floating(element("web/2", Role::Kind::button, {0, 0, 90, 0}, 4, "a"), "left")}),
                       {{"color.background", "#4d7a97"}})},
       {"web/1", "web/2"}},
      {"a list collapsed to no height around its floated swatches", zeroSize,
       {element("web/1", Role::Kind::list, {0, 0, 300, 0}, 3, "ul",
                {floating(withAttributes(element("", Role::Kind::listRow, {120, 0, 16, 16}, 4, "li"),
                                         {{"color.background", "#d54e21"}}),
                          "left")})},
       {}},
      {"a list squeezed to nothing with its items", zeroSize,
       {element("web/1", Role::Kind::list, {0, 0, 300, 0}, 3, "ul",
                {withAttributes(element("web/2", Role::Kind::listRow, {0, 0, 300, 0}, 4, "li"),
                                {{"color.background", "#d54e21"}})})},
       {"web/1", "web/2"}},
      {"a link of no size around a hidden picture", zeroSize,
       {element("web/1", Role::Kind::button, {230, 0, 0, 0}, 3, "a",
                {hidden(element("", Role::Kind::image, {9, 1, 220, 101}, 4, "img"))})},
       {"web/1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ids(c.rule, c.content), c.expected) << c.name;
}

// A document of the given width and 800 pt high, seen through a 1280 x 800 pt viewport.
SemanticNode desktopDocument(double width, std::vector<SemanticNode> children) {
  return withAttributes(box("", {0, 0, width, 800}, std::move(children), "main"),
                        {{"web.documentBoundsX", 0.0},
                         {"web.documentBoundsY", 0.0},
                         {"web.documentBoundsWidth", width},
                         {"web.documentBoundsHeight", 800.0},
                         {"web.documentViewportX", 0.0},
                         {"web.documentViewportY", 0.0},
                         {"web.documentViewportWidth", 1280.0},
                         {"web.documentViewportHeight", 800.0}});
}

TEST(WebRuleFormsTest, AnEmptyBoxParkedFarOutsideItsDocumentIsNotJudged) {
  struct Case {
    const char* name;
    double x;
    std::vector<std::string> expected;
  };
  // A slide overview kept at left: -100000px until it opens, and one that slipped just past the edge.
  const Case cases[] = {{"parked far away", -100000, {}}, {"just past the edge", -300, {"web/1"}}, {"on the page", 0, {"web/1"}}};
  for (const Case& c : cases) {
    SemanticNode overview = withAttributes(
        box("web/1", {c.x, 100, 475, 600}, {box("web/2", {c.x + 24, 100, 428, 600}, {box("", {c.x + 24, 220, 0, 0})})},
            "article"),
        {{"color.background", "#000a28cc"}});
    SemanticNode document = desktopDocument(1280, {overview, words("", "Slides", {0, 0, 50, 20})});
    std::vector<std::string> found;
    for (const Finding& finding : WebEmptyContainerRule().evaluate(page({document}, {0, 0, 1280, 800}), LintContext{}))
      found.push_back(finding.nodeID);
    EXPECT_EQ(found, c.expected) << c.name;
  }
}

TEST(WebRuleFormsTest, ASlideAlongAScrollingTrackIsJudgedInItsTrack) {
  struct Case {
    const char* name;
    bool titleShown;
    std::vector<std::string> expected;
  };
  // The ninth slide of a track scrolled to its start: scrolling brings it and its title into view, however
  // far beyond the document they lie now. A slide whose title is hidden is empty wherever it lies.
  const Case cases[] = {{"a titled slide", true, {}}, {"a slide with its title hidden", false, {"web/9"}}};
  for (const Case& c : cases) {
    SemanticNode title = words("", "Slide 9", {2626, 234, 146, 48});
    SemanticNode slide = box("web/9", {2550, 8, 300, 300}, {c.titleShown ? title : hidden(title)});
    SemanticNode first = box("", {150, 8, 300, 300}, {words("", "Slide 1", {226, 234, 146, 48})});
    SemanticNode track = withAttributes(box("", {150, 8, 997, 300}, {first, slide}),
                                        {{"web.overflowX", "auto"},
                                         {"web.overflowY", "hidden"},
                                         {"web.scrollBoundsX", 150.0},
                                         {"web.scrollBoundsY", 8.0},
                                         {"web.scrollBoundsWidth", 4800.0},
                                         {"web.scrollBoundsHeight", 300.0}});
    SemanticNode document = desktopDocument(1288, {words("", "Demos", {0, 0, 60, 20}), track});
    std::vector<std::string> found;
    for (const Finding& finding : WebEmptyContainerRule().evaluate(page({document}, {0, 0, 1280, 800}), LintContext{}))
      found.push_back(finding.nodeID);
    EXPECT_EQ(found, c.expected) << c.name;
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
