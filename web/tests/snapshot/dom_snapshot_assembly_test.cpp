#include "web/snapshot/dom_snapshot_assembly.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "web/rules/collapsed_clips.hpp"
#include "web/snapshot/css_geometry.hpp"
#include "web/snapshot/snapshot_readers.hpp"
#include "web/tests/snapshot/snapshot_fixture.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace testing;
using Kind = Role::Kind;

const Rect kViewport{0, 0, 800, 600};

std::string failureOf(const CDPValue::Object& snapshot) {
  try {
    DOMSnapshotAssembly::assemble(snapshot, kViewport, {});
  } catch (const WebBrowserError& error) {
    EXPECT_EQ(error.errorCase(), WebBrowserError::Case::invalidCDPResponse);
    return error.what();
  }
  return "no failure";
}

double number(const SemanticNode& node, std::string_view key) {
  const AttributeValue* value = node.attribute(key);
  return value && value->numberValue() ? *value->numberValue() : std::nan("");
}

std::string text(const SemanticNode& node, std::string_view key) {
  const AttributeValue* value = node.attribute(key);
  return value && value->stringIf() ? *value->stringIf() : "<absent>";
}

std::optional<bool> flag(const SemanticNode& node, std::string_view key) {
  const AttributeValue* value = node.attribute(key);
  return value ? value->boolValue() : std::nullopt;
}

// body > div#main[ button > "Save", p[" Hi " (two lines), span > "x"], input password,
//   textarea > "typed", iframe without layout, div display none > span ]
struct Page {
  FixtureSnapshot snapshot;
  std::int64_t body, div, button, p, span, input, textarea, iframe, hidden;

  Page() {
    auto& d = snapshot.document();
    d.scrollY = 40;
    body = addPage(d);
    div = d.add(element(body, "DIV", rect(0, 40, 800, 300), styles(), {{"id", "main"}}));
    button = d.add(element(div, "BUTTON", rect(10, 50, 80, 20), styles({{"z-index", "3"}})));
    d.add(textNode(button, "Save", rect(12, 52, 30, 16)));
    p = d.add(element(div, "P", rect(0, 80, 400, 40)));
    FixtureNode hi = textNode(p, " Hi ", rect(0, 80, 100, 40));
    hi.textBoxes = {rect(0, 80, 60, 20), rect(0, 80.2, 10, 20), rect(0, 100, 30, 20)};
    d.add(std::move(hi));
    span = d.add(element(p, "SPAN", rect(100, 80, 10, 20), styles({{"display", "inline"}})));
    d.add(textNode(span, "x", rect(100, 80, 10, 20), styles({{"display", "inline"}, {"color", "rgba(0, 0, 0, 0)"}})));
    input = d.add(element(div, "INPUT", rect(0, 130, 100, 20), styles(), {{"type", "Password"}}));
    textarea = d.add(element(div, "TEXTAREA", rect(0, 160, 100, 40)));
    d.add(textNode(textarea, "typed", rect(0, 160, 50, 20)));
    iframe = d.add(bareNode(div, 1, "IFRAME"));
    hidden = d.add(element(div, "DIV", rect(0, 0, 10, 10), styles({{"display", "none"}}), {{"role", "list"}}));
    d.add(element(hidden, "SPAN", rect(0, 0, 10, 10), styles({{"display", "inline"}})));
  }
};

TEST(DOMSnapshotAssembly, BuildsThePageTreeInViewportCoordinates) {
  Page page;
  SemanticNode root = DOMSnapshotAssembly::assemble(page.snapshot.build(), kViewport, {});
  EXPECT_EQ(root.id, "web/root");
  EXPECT_EQ(root.frame, kViewport);
  EXPECT_EQ(number(root, "web.inputScrollY"), 40);
  EXPECT_EQ(root.structuralPath, "root");
  ASSERT_EQ(root.children.size(), 1u);  // html and body pass their children on

  const SemanticNode& div = root.children[0];
  EXPECT_EQ(div.id, "");
  EXPECT_EQ(div.role, Kind::container);
  EXPECT_EQ(div.frame, (Rect{0, 0, 800, 300}));
  EXPECT_EQ(div.structuralPath, "root/container[0]");
  EXPECT_EQ(text(div, "web.id"), "main");
  EXPECT_EQ(rectAttribute("web.documentBounds", div.attributes), (Rect{0, -40, 800, 600}));
  EXPECT_EQ(rectAttribute("web.documentViewport", div.attributes), kViewport);
  EXPECT_EQ(rectAttribute("web.input", div.attributes), (Rect{0, 0, 800, 300}));
  EXPECT_EQ(number(div, "web.domDepth"), 3);
  ASSERT_EQ(div.children.size(), 6u);

  const SemanticNode& button = div.children[0];
  EXPECT_EQ(button.id, "web/" + std::to_string(page.button + 1));
  EXPECT_EQ(button.role, Kind::button);
  EXPECT_EQ(button.text, "Save");
  EXPECT_EQ(text(button, "accessibilityLabel"), "Save");
  EXPECT_EQ(button.zIndex, 3);
  EXPECT_EQ(button.isVisible, true);
  EXPECT_EQ(text(button, "color.foreground"), "#000000");
  EXPECT_EQ(button.attribute("color.background"), nullptr);
  EXPECT_EQ(flag(button, "web.isFocusable"), true);
  EXPECT_EQ(flag(button, "web.enabled"), true);
  EXPECT_EQ(button.structuralPath, "root/container[0]/button[0]");
  ASSERT_EQ(button.children.size(), 1u);
  EXPECT_EQ(flag(button.children[0], "web.hasInteractiveAncestor"), true);

  const SemanticNode& paragraph = div.children[1];
  EXPECT_EQ(text(paragraph, "web.inlineFormattingContext"), "main/" + std::to_string(page.p + 1));
  ASSERT_EQ(paragraph.children.size(), 2u);
  const SemanticNode& hi = paragraph.children[0];
  EXPECT_EQ(hi.text, " Hi ");
  EXPECT_EQ(hi.textMetrics, (TextMetrics{100, 2, 2}));
  EXPECT_EQ(number(hi, "web.textFragmentCount"), 3);
  EXPECT_EQ(rectAttribute("web.textFragment2", hi.attributes), (Rect{0, 60, 30, 20}));
  EXPECT_EQ(flag(hi, "web.fontBoxOnly"), true);
  const SemanticNode& span = paragraph.children[1];
  EXPECT_EQ(flag(span, "web.inlineCandidate"), true);
  EXPECT_EQ(flag(span, "web.fontBoxOnly"), true);
  // Text in a transparent colour paints no glyphs; text in a colour does.
  ASSERT_EQ(span.children.size(), 1u);
  EXPECT_EQ(flag(span.children[0], "web.glyphsUnpainted"), true);
  EXPECT_EQ(span.children[0].attribute("color.foreground"), nullptr);
  EXPECT_EQ(hi.attribute("web.glyphsUnpainted"), nullptr);

  const SemanticNode& input = div.children[2];
  EXPECT_EQ(input.role, Kind::textField);
  EXPECT_EQ(text(input, "web.value"), "[REDACTED]");
  EXPECT_EQ(flag(input, "web.password"), true);
  const SemanticNode& textarea = div.children[3];
  EXPECT_TRUE(textarea.children.empty());

  const SemanticNode& iframe = div.children[4];
  EXPECT_EQ(iframe.id, "");
  EXPECT_EQ(iframe.frame, (Rect{0, 0, 0, 0}));
  EXPECT_EQ(iframe.isVisible, false);
  EXPECT_EQ(text(iframe, "web.tag"), "iframe");
  EXPECT_EQ(iframe.attribute("web.position"), nullptr);

  const SemanticNode& hidden = div.children[5];
  EXPECT_EQ(hidden.id, "web/" + std::to_string(page.hidden + 1));
  EXPECT_EQ(hidden.isVisible, false);
  ASSERT_EQ(hidden.children.size(), 1u);
  EXPECT_EQ(hidden.children[0].isVisible, false);
}

// Check boxes, radio buttons and sliders keep their input type, lowercased; a text field's type is not kept.
TEST(DOMSnapshotAssembly, KeepsTheInputTypeOfChoicesAndSliders) {
  FixtureSnapshot snapshot;
  auto& d = snapshot.document();
  std::int64_t body = addPage(d);
  d.add(element(body, "INPUT", rect(0, 0, 13, 13), styles(), {{"type", "Radio"}}));
  d.add(element(body, "INPUT", rect(0, 20, 13, 13), styles(), {{"type", "checkbox"}}));
  d.add(element(body, "INPUT", rect(0, 40, 100, 20), styles(), {{"type", "text"}}));
  d.add(element(body, "INPUT", rect(0, 70, 100, 20), styles(), {{"type", "range"}}));
  SemanticNode root = DOMSnapshotAssembly::assemble(snapshot.build(), kViewport, {});
  ASSERT_EQ(root.children.size(), 4u);
  EXPECT_EQ(root.children[0].role, Kind::toggle);
  EXPECT_EQ(text(root.children[0], "web.inputType"), "radio");
  EXPECT_EQ(text(root.children[1], "web.inputType"), "checkbox");
  EXPECT_EQ(root.children[2].attribute("web.inputType"), nullptr);
  EXPECT_EQ(root.children[3].role, Kind::slider);
  EXPECT_EQ(text(root.children[3], "web.inputType"), "range");
}

// What a person types into is one control: its inner parts are not judged. A combobox that wraps its own search
// field is a widget made of that field and its list, which are judged as the page's own.
TEST(DOMSnapshotAssembly, AnEditableBoxKeepsNoChildrenButAComboboxAroundAFieldKeepsThem) {
  FixtureSnapshot snapshot;
  auto& d = snapshot.document();
  std::int64_t body = addPage(d);
  std::int64_t box = d.add(element(body, "DIV", rect(0, 0, 200, 40), styles(), {{"role", "textbox"}}));
  d.add(textNode(box, "typed", rect(4, 4, 40, 16)));
  std::int64_t combobox = d.add(element(body, "DIV", rect(0, 50, 200, 40), styles(), {{"role", "combobox"}}));
  std::int64_t field = d.add(element(combobox, "DIV", rect(0, 50, 200, 20)));
  d.add(element(field, "INPUT", rect(0, 50, 200, 20), styles(), {{"type", "search"}}));
  std::int64_t closed = d.add(element(body, "DIV", rect(0, 100, 200, 40), styles(), {{"role", "combobox"}}));
  d.add(textNode(closed, "Choose", rect(4, 104, 50, 16)));
  SemanticNode root = DOMSnapshotAssembly::assemble(snapshot.build(), kViewport, {});
  ASSERT_EQ(root.children.size(), 3u);
  EXPECT_EQ(root.children[0].role, Kind::textField);
  EXPECT_TRUE(root.children[0].children.empty());
  ASSERT_EQ(root.children[1].children.size(), 1u);
  ASSERT_EQ(root.children[1].children[0].children.size(), 1u);
  EXPECT_EQ(root.children[1].children[0].children[0].role, Kind::textField);
  EXPECT_TRUE(root.children[2].children.empty());
}

TEST(DOMSnapshotAssembly, FrameIdsSecretsAndElementStates) {
  FixtureSnapshot snapshot;
  auto& d = snapshot.document();
  d.frameID = "F1";
  std::int64_t body = addPage(d);
  FixtureNode checkbox = element(body, "INPUT", rect(0, 0, 10, 10), styles(), {{"type", "checkbox"}, {"checked", ""}});
  checkbox.backendID = 42;
  d.add(std::move(checkbox));
  std::int64_t link =
      d.add(element(body, "A", rect(0, 20, 50, 10), styles(),
                    {{"href", "/x"}, {"aria-disabled", "TRUE"}, {"role", "hunter2"}, {"aria-label", "for hunter2"}}));
  d.add(textNode(link, "pay hunter2 now", rect(0, 20, 50, 10)));
  d.add(element(body, "BUTTON", rect(0, 40, 10, 10), styles(), {{"disabled", ""}}));
  d.add(textNode(body, " \n ", rect(0, 60, 10, 10)));
  SemanticNode root = DOMSnapshotAssembly::assemble(snapshot.build(), kViewport, {"hunter2"});
  ASSERT_EQ(root.children.size(), 3u);
  EXPECT_EQ(root.children[0].id, "web/F1/42");
  EXPECT_EQ(flag(root.children[0], "isOn"), true);
  const SemanticNode& custom = root.children[1];
  EXPECT_EQ(custom.role, Role::custom("web.[REDACTED]"));
  EXPECT_EQ(custom.text, "for [REDACTED]");
  EXPECT_EQ(text(custom, "accessibilityLabel"), "for [REDACTED]");
  EXPECT_EQ(flag(custom, "web.enabled"), true);
  EXPECT_EQ(custom.children[0].text, "pay [REDACTED] now");
  EXPECT_EQ(flag(root.children[2], "web.enabled"), false);
}

TEST(DOMSnapshotAssembly, ElementsCarryTheirSelectorStepsAndLabelsTheirControl) {
  FixtureSnapshot snapshot;
  auto& d = snapshot.document();
  std::int64_t body = addPage(d);
  d.add(element(body, "P", rect(0, 0, 100, 10), styles(), {{"class", " lead  x:y\tnote "}}));
  d.add(element(body, "DIV", rect(0, 10, 100, 10)));
  d.add(element(body, "P", rect(0, 20, 100, 10)));
  d.add(element(body, "P", rect(0, 30, 100, 10), styles(), {{"id", "intro"}}));
  d.add(element(body, "P", rect(0, 40, 100, 10), styles(), {{"id", "2nd"}, {"class", "-1"}}));
  d.add(element(body, "LABEL", rect(0, 50, 100, 10), styles(), {{"for", "email"}}));
  SemanticNode root = DOMSnapshotAssembly::assemble(snapshot.build(), kViewport, {});
  std::vector<std::string> steps;
  for (const SemanticNode& child : root.children) steps.push_back(text(child, "web.selectorStep"));
  EXPECT_EQ(steps, (std::vector<std::string>{"p.lead.note:nth-of-type(1)", "div:nth-of-type(1)", "p:nth-of-type(2)",
                                             "#intro", "p:nth-of-type(4)", "label:nth-of-type(1)"}));
  EXPECT_EQ(text(root.children[5], "web.labelFor"), "email");
}

// A link is withdrawn from use only when its author hid it from assistive technology and took it out of the tab
// order both; a negative tabindex alone keeps it from Tab.
TEST(DOMSnapshotAssembly, LinksHiddenFromReadersAndTabAreMarkedWithdrawn) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> attributes;
    bool withdrawn;
    bool skippedByTab;
  };
  const Case cases[] = {
      {{{"aria-hidden", "true"}, {"tabindex", "-1"}}, true, true},
      {{{"aria-hidden", "true"}, {"tabindex", "-5"}}, true, true},
      {{{"aria-hidden", "true"}, {"tabindex", "0"}}, false, false},
      {{{"aria-hidden", "true"}}, false, false},
      {{{"aria-hidden", "false"}, {"tabindex", "-1"}}, false, true},
      {{{"tabindex", "-1"}}, false, true},
      {{{"aria-hidden", "true"}, {"tabindex", "none"}}, false, false},
  };
  for (const Case& c : cases) {
    FixtureSnapshot snapshot;
    auto& d = snapshot.document();
    std::int64_t body = addPage(d);
    std::vector<std::pair<std::string, std::string>> attributes = c.attributes;
    attributes.emplace_back("href", "#cb1-3");
    d.add(element(body, "A", rect(0, 0, 0, 15), styles(), attributes));
    SemanticNode root = DOMSnapshotAssembly::assemble(snapshot.build(), kViewport, {});
    ASSERT_EQ(root.children.size(), 1u);
    EXPECT_EQ(root.children[0].attribute("web.withdrawn") != nullptr, c.withdrawn)
        << ::testing::PrintToString(c.attributes);
    EXPECT_EQ(root.children[0].attribute("web.skippedByTab") != nullptr, c.skippedByTab)
        << ::testing::PrintToString(c.attributes);
  }
}

// A link leads within the page when its href is a fragment alone that names an element's id or an anchor's name in
// the same document.
TEST(DOMSnapshotAssembly, LinksToAPlaceTheirDocumentMarksLeadWithinThePage) {
  struct Case {
    std::string tag;
    std::string href;
    bool withinPage;
  };
  const Case cases[] = {
      {"A", "#skip-navbar", true}, {"A", "#intro", true},         {"AREA", "#intro", true},
      {"A", "#", false},           {"A", "#nowhere", false},      {"A", "index.html#intro", false},
      {"A", "intro", false},       {"DIV", "#intro", false},
  };
  for (const Case& c : cases) {
    FixtureSnapshot snapshot;
    auto& d = snapshot.document();
    std::int64_t body = addPage(d);
    d.add(element(body, c.tag, rect(0, 0, 0, 0), styles(), {{"href", c.href}, {"title", "Skip navigation links"}}));
    d.add(element(body, "A", rect(0, 10, 0, 0), styles(), {{"name", "skip-navbar"}}));
    d.add(element(body, "H2", rect(0, 20, 100, 10), styles(), {{"id", "intro"}}));
    SemanticNode root = DOMSnapshotAssembly::assemble(snapshot.build(), kViewport, {});
    ASSERT_EQ(root.children.size(), 3u);
    EXPECT_EQ(root.children[0].attribute("web.leadsWithinPage") != nullptr, c.withinPage) << c.tag << " " << c.href;
  }
}

// An element hidden by nothing but its opacity is marked transparent: it still takes the focus and the pointer. One
// painted partly transparent carries its opacity.
TEST(DOMSnapshotAssembly, VisibilityFollowsDisplayVisibilityOpacityAndClipping) {
  struct Case {
    std::map<std::string, std::string> overrides;
    bool visible;
    bool transparent;
    std::optional<double> opacity = std::nullopt;
  };
  const Case cases[] = {
      {{}, true, false},
      {{{"display", "none"}}, false, false},
      {{{"visibility", "hidden"}}, false, false},
      {{{"visibility", "collapse"}}, false, false},
      {{{"opacity", "0"}}, false, true},
      {{{"opacity", "-1"}}, false, true},
      {{{"opacity", "nan"}}, false, true},
      {{{"opacity", "abc"}}, true, false},
      {{{"opacity", "0.01"}}, true, false, 0.01},
      {{{"opacity", "0.4"}}, true, false, 0.4},
      {{{"opacity", "1"}}, true, false},
      {{{"opacity", "0"}, {"visibility", "hidden"}}, false, false},
      {{{"opacity", "0"}, {"position", "absolute"}, {"clip", "rect(0px, 0px, 0px, 0px)"}}, false, false},
      {{{"position", "absolute"}, {"clip", "rect(0px, 0px, 0px, 0px)"}}, false, false},
      {{{"clip-path", "inset(50%)"}}, false, false},
  };
  for (const Case& c : cases) {
    FixtureSnapshot snapshot;
    auto& d = snapshot.document();
    std::int64_t body = addPage(d);
    std::int64_t box = d.add(element(body, "NAV", rect(0, 0, 100, 100), styles(c.overrides)));
    d.add(element(box, "BUTTON", rect(0, 0, 10, 10)));
    SemanticNode root = DOMSnapshotAssembly::assemble(snapshot.build(), kViewport, {});
    ASSERT_EQ(root.children.size(), 1u);
    EXPECT_EQ(root.children[0].isVisible, c.visible) << ::testing::PrintToString(c.overrides);
    EXPECT_EQ(root.children[0].children[0].isVisible, c.visible);
    EXPECT_EQ(root.children[0].attribute("web.transparent") != nullptr, c.transparent)
        << ::testing::PrintToString(c.overrides);
    EXPECT_EQ(root.children[0].children[0].attribute("web.transparent"), nullptr);
    const AttributeValue* opacity = root.children[0].attribute("web.opacity");
    EXPECT_EQ(opacity ? opacity->numberValue() : std::nullopt, c.opacity) << ::testing::PrintToString(c.overrides);
    EXPECT_EQ(root.children[0].children[0].attribute("web.opacity"), nullptr);
  }
}

TEST(DOMSnapshotAssembly, AShapeWithoutGeometryIsHiddenAndADrawnOneShown) {
  FixtureSnapshot snapshot;
  auto& d = snapshot.document();
  std::int64_t body = addPage(d);
  std::int64_t svg = d.add(element(body, "svg", rect(0, 0, 400, 400)));
  FixtureNode point = element(svg, "path", rect(398, 398, 4, 4), styles(), {{"d", "M0,0"}});
  point.clickable = true;
  d.add(std::move(point));
  FixtureNode slice = element(svg, "path", rect(10, 10, 200, 180), styles(), {{"d", "M0,0L200,0L100,180z"}});
  slice.clickable = true;
  d.add(std::move(slice));
  SemanticNode root = DOMSnapshotAssembly::assemble(snapshot.build(), kViewport, {});
  ASSERT_EQ(root.children.size(), 1u);
  ASSERT_EQ(root.children[0].children.size(), 2u);
  EXPECT_EQ(root.children[0].children[0].isVisible, false);
  EXPECT_EQ(root.children[0].children[1].isVisible, true);
}

TEST(DOMSnapshotAssembly, AShapeOfADrawingThatPaintsNeitherFillNorStrokeIsMarked) {
  FixtureSnapshot snapshot;
  auto& d = snapshot.document();
  std::int64_t body = addPage(d);
  std::int64_t svg = d.add(element(body, "svg", rect(0, 0, 400, 400)));
  const StyleRow unpainted = styles({{"fill-opacity", "0"}});
  d.add(element(svg, "rect", rect(0, 0, 80, 20), unpainted));
  d.add(element(svg, "rect", rect(0, 20, 80, 20), styles()));
  std::int64_t foreign = d.add(element(svg, "foreignObject", rect(0, 40, 80, 20)));
  d.add(element(foreign, "div", rect(0, 40, 80, 20), unpainted));
  SemanticNode root = DOMSnapshotAssembly::assemble(snapshot.build(), kViewport, {});
  ASSERT_EQ(root.children.size(), 1u);
  const std::vector<SemanticNode>& parts = root.children[0].children;
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_NE(parts[0].attribute("web.shapeUnpainted"), nullptr) << "a rect of no fill opacity and no stroke";
  EXPECT_EQ(parts[1].attribute("web.shapeUnpainted"), nullptr) << "a shape filled black, the default";
  ASSERT_EQ(parts[2].children.size(), 1u);
  EXPECT_EQ(parts[2].children[0].attribute("web.shapeUnpainted"), nullptr) << "a box of the page is not a shape";
}

TEST(DOMSnapshotAssembly, DefinitionsOfADrawingAreHiddenWhereTheyStandAndItsShapesShown) {
  // The browser lays out a pattern's tile and a clip path's shape at the drawing's origin, where nothing of
  // them is painted; a definition it leaves without layout hides its content all the same.
  FixtureSnapshot snapshot;
  auto& d = snapshot.document();
  std::int64_t body = addPage(d);
  std::int64_t svg = d.add(element(body, "svg", rect(0, 0, 400, 400)));
  std::int64_t defs = d.add(element(svg, "defs", rect(0, 0, 0, 0)));
  std::int64_t pattern = d.add(element(defs, "pattern", rect(0, 0, 0, 0)));
  d.add(element(pattern, "path", rect(0, 0, 20, 20), styles(), {{"d", "M0,0L20,20"}}));
  FixtureNode clip = element(svg, "clipPath", rect(0, 0, 0, 0));
  clip.layout.clear();
  std::int64_t clipID = d.add(std::move(clip));
  d.add(element(clipID, "circle", rect(0, 0, 50, 50), styles(), {{"r", "25"}}));
  d.add(element(svg, "circle", rect(100, 100, 50, 50), styles(), {{"r", "25"}}));
  SemanticNode root = DOMSnapshotAssembly::assemble(snapshot.build(), kViewport, {});
  ASSERT_EQ(root.children.size(), 1u);
  const std::vector<SemanticNode>& parts = root.children[0].children;
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0].isVisible, false);                 // defs
  EXPECT_EQ(parts[0].children.at(0).isVisible, false);  // its pattern
  EXPECT_EQ(parts[0].children[0].children.at(0).isVisible, false);
  EXPECT_EQ(parts[1].isVisible, false);  // the clip path's circle, its definition without layout
  EXPECT_EQ(parts[2].isVisible, true);   // the drawn circle
}

TEST(DOMSnapshotAssembly, TextOfADrawingHasNoLineMetricsAndTextOfAPageInsideItHas) {
  // A chart scales the total in its hole up to fill it: the text boxes are wider than the text's layout box,
  // which no line of the drawing cuts.
  FixtureSnapshot snapshot;
  auto& d = snapshot.document();
  std::int64_t body = addPage(d);
  std::int64_t svg = d.add(element(body, "svg", rect(0, 0, 400, 400)));
  std::int64_t label = d.add(element(svg, "text", rect(100, 100, 40, 20)));
  FixtureNode total = textNode(label, "30", rect(100, 100, 40, 20));
  total.textBoxes = {rect(100, 100, 64, 32)};
  d.add(std::move(total));
  std::int64_t page = d.add(element(svg, "foreignObject", rect(0, 300, 400, 100)));
  std::int64_t note = d.add(element(page, "P", rect(0, 300, 400, 20)));
  FixtureNode words = textNode(note, "Sales", rect(0, 300, 40, 20));
  words.textBoxes = {rect(0, 300, 40, 20)};
  d.add(std::move(words));
  SemanticNode root = DOMSnapshotAssembly::assemble(snapshot.build(), kViewport, {});
  ASSERT_EQ(root.children.size(), 1u);
  const SemanticNode& drawing = root.children[0];
  ASSERT_EQ(drawing.children.size(), 2u);
  EXPECT_EQ(drawing.children[0].children.at(0).textMetrics, std::nullopt);
  EXPECT_EQ(drawing.children[1].children.at(0).children.at(0).textMetrics, (TextMetrics{40, 1, 1}));
}

TEST(DOMSnapshotAssembly, ABoxOfALineAfterATypedSpaceKeepsWhereTheSpaceLies) {
  FixtureSnapshot snapshot;
  auto& d = snapshot.document();
  std::int64_t body = addPage(d);
  std::int64_t bar = d.add(element(body, "DIV", rect(0, 0, 400, 21)));
  auto button = [&](double x) { return d.add(element(bar, "A", rect(x, 0, 20, 21), styles({{"display", "inline-block"}}))); };
  button(0);
  d.add(textNode(bar, " ", rect(20, 0, 4, 21)));
  button(24);
  d.add(textNode(bar, " \u00A0 ", rect(44, 0, 12, 21)));
  button(56);
  d.add(textNode(bar, " ", rect(76, 0, 4, 21)));
  std::int64_t under = d.add(element(body, "P", rect(0, 30, 400, 21)));
  d.add(textNode(under, "\u00A0", rect(0, 30, 4, 21)));
  SemanticNode root = DOMSnapshotAssembly::assemble(snapshot.build(), kViewport, {});
  ASSERT_EQ(root.children.size(), 2u);
  const std::vector<SemanticNode>& buttons = root.children[0].children;
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(rectAttribute("web.typedSpace", buttons[0].attributes), std::nullopt);
  EXPECT_EQ(rectAttribute("web.typedSpace", buttons[1].attributes), std::nullopt);
  EXPECT_EQ(rectAttribute("web.typedSpace", buttons[2].attributes), (Rect{44, 0, 12, 21}));
  EXPECT_EQ(rectAttribute("web.typedSpace", root.children[1].attributes), std::nullopt);
}

TEST(DOMSnapshotAssembly, AnElementLayingOutWhiteSpaceWithExtentIsMarked) {
  FixtureSnapshot snapshot;
  auto& d = snapshot.document();
  std::int64_t body = addPage(d);
  std::int64_t spacer = d.add(element(body, "P", rect(0, 0, 400, 21)));
  d.add(textNode(spacer, "\u00A0", rect(0, 0, 4, 21)));
  std::int64_t collapsed = d.add(element(body, "DIV", rect(0, 40, 400, 0)));
  d.add(textNode(collapsed, "\n  ", rect(0, 40, 0, 0)));
  std::int64_t items = d.add(element(body, "UL", rect(0, 60, 400, 21)));
  d.add(element(items, "LI", rect(0, 60, 20, 21), styles({{"display", "inline-block"}})));
  d.add(textNode(items, " ", rect(20, 60, 4, 21)));
  d.add(element(items, "LI", rect(24, 60, 20, 21), styles({{"display", "inline-block"}})));
  // Lines of a code block, each ended by a generated line break: a blank line keeps its space; a line whose
  // ::after draws an icon of its own is not blank text.
  auto codeLine = [&](double y, double afterWidth) {
    std::int64_t line = d.add(element(body, "DIV", rect(0, y, 400, 13)));
    d.add(textNode(line, " ", rect(0, y, 8, 13)));
    d.add(element(line, "::after", rect(8, y - 1, afterWidth, 15)));
  };
  codeLine(90, 0);
  codeLine(110, 12);
  SemanticNode root = DOMSnapshotAssembly::assemble(snapshot.build(), kViewport, {});
  ASSERT_EQ(root.children.size(), 5u);
  EXPECT_TRUE(root.children[0].children.empty());
  EXPECT_EQ(flag(root.children[0], "web.blankTextLaidOut"), true);
  EXPECT_EQ(flag(root.children[1], "web.blankTextLaidOut"), std::nullopt);
  EXPECT_EQ(flag(root.children[2], "web.blankTextLaidOut"), std::nullopt);
  EXPECT_EQ(flag(root.children[3], "web.blankTextLaidOut"), true) << "a blank line of a code block";
  EXPECT_EQ(flag(root.children[4], "web.blankTextLaidOut"), std::nullopt) << "a line that shows an icon";
}

TEST(DOMSnapshotAssembly, ABoxLaidOnALineAsOneUnitIsMarked) {
  FixtureSnapshot snapshot;
  auto& d = snapshot.document();
  std::int64_t body = addPage(d);
  std::int64_t items = d.add(element(body, "UL", rect(0, 0, 400, 21)));
  for (const char* display : {"inline-block", "inline-flex", "inline", "block", "flex"})
    d.add(textNode(d.add(element(items, "LI", rect(0, 0, 20, 21), styles({{"display", display}}))), "x",
                   rect(0, 0, 8, 21)));
  SemanticNode root = DOMSnapshotAssembly::assemble(snapshot.build(), kViewport, {});
  ASSERT_EQ(root.children.size(), 1u);
  const std::vector<SemanticNode>& marked = root.children[0].children;
  ASSERT_EQ(marked.size(), 5u);
  EXPECT_EQ(flag(marked[0], "web.atomicInline"), true);
  EXPECT_EQ(flag(marked[1], "web.atomicInline"), true);
  for (std::size_t k = 2; k < marked.size(); ++k) EXPECT_EQ(flag(marked[k], "web.atomicInline"), std::nullopt) << k;
  EXPECT_EQ(flag(marked[0].children[0], "web.atomicInline"), std::nullopt);
}

TEST(DOMSnapshotAssembly, OnlyAnElementClipsInsideItsPaddings) {
  // The browser gives a text run its element's computed style: the paddings of a clipping heading of
  // 38 pt with 8 pt above and below. The run of 16 pt lies inside them already.
  const std::map<std::string, std::string> clipping = {{"overflow-x", "hidden"}, {"overflow-y", "hidden"},
                                                       {"padding-top", "8px"},   {"padding-bottom", "8px"},
                                                       {"padding-left", "12px"}, {"padding-right", "12px"}};
  FixtureSnapshot snapshot;
  auto& d = snapshot.document();
  std::int64_t body = addPage(d);
  std::int64_t heading = d.add(element(body, "LI", rect(8, 100, 234, 38), styles(clipping)));
  d.add(textNode(heading, "EXAMPLES", rect(20, 108, 76, 16), styles(clipping)));
  // A closed row: its paddings leave its content no height.
  std::int64_t closed = d.add(element(body, "LI", rect(8, 200, 234, 16), styles(clipping)));
  d.add(textNode(closed, "Folded", rect(20, 208, 40, 16), styles(clipping)));
  SemanticNode root =
      WebPaintSemantics::hideCollapsedContent(DOMSnapshotAssembly::assemble(snapshot.build(), kViewport, {}));
  const SemanticNode& open = root.children[0];
  EXPECT_EQ(rectAttribute("web.contentBox", open.attributes), (Rect{20, 108, 210, 22}));
  EXPECT_EQ(rectAttribute("web.contentBox", open.children[0].attributes), std::nullopt);
  EXPECT_NE(open.children[0].isVisible, false);
  EXPECT_EQ(root.children[1].children[0].isVisible, false);
}

TEST(DOMSnapshotAssembly, TextCarriesTheBoxOfTheBlockThatEndsItsCutLinesInAnEllipsis) {
  const std::map<std::string, std::string> ellipsis = {{"overflow-x", "hidden"}, {"text-overflow", "ellipsis"}};
  FixtureSnapshot snapshot;
  auto& d = snapshot.document();
  std::int64_t body = addPage(d);
  std::int64_t title = d.add(element(body, "DIV", rect(0, 100, 100, 20), styles(ellipsis)));
  std::int64_t link = d.add(element(title, "A", rect(0, 100, 150, 20), styles({{"display", "inline"}})));
  d.add(textNode(link, "A title longer than its box", rect(0, 100, 150, 20), styles({{"display", "inline"}})));
  std::int64_t plain = d.add(element(body, "DIV", rect(0, 200, 100, 20), styles({{"overflow-x", "hidden"}})));
  d.add(textNode(plain, "A line cut without an ellipsis", rect(0, 200, 150, 20)));
  SemanticNode root = DOMSnapshotAssembly::assemble(snapshot.build(), kViewport, {});
  const SemanticNode& text = root.children[0].children[0].children[0];
  EXPECT_EQ(rectAttribute("web.ellipsisBox", text.attributes), (Rect{0, 100, 100, 20}));
  EXPECT_EQ(rectAttribute("web.ellipsisBox", root.children[0].children[0].attributes), std::nullopt);
  EXPECT_EQ(rectAttribute("web.ellipsisBox", root.children[1].children[0].attributes), std::nullopt);
}

TEST(DOMSnapshotAssembly, FontBoxOnlyNeedsAQuietPlainInlineBox) {
  struct Case {
    const char* name;
    bool clickable;
    bool measured;
    std::map<std::string, std::string> spanStyles;
    std::optional<bool> spanFlag;
    std::optional<bool> textFlag;
  };
  const Case cases[] = {
      {"plain", false, true, {}, true, true},
      {"clickable", true, true, {}, false, false},
      {"unmeasured", false, false, {}, false, false},
      {"padded", false, true, {{"padding-left", "1px"}}, false, true},
      {"raised", false, true, {{"vertical-align", "super"}}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    FixtureSnapshot snapshot;
    auto& d = snapshot.document();
    d.measureInteraction = c.measured;
    std::int64_t body = addPage(d);
    std::int64_t p = d.add(element(body, "P", rect(0, 0, 100, 20)));
    std::map<std::string, std::string> spanStyles = c.spanStyles;
    spanStyles.emplace("display", "inline");
    FixtureNode span = element(p, "SPAN", rect(0, 0, 10, 20), styles(spanStyles));
    span.clickable = c.clickable;
    std::int64_t spanIndex = d.add(std::move(span));
    d.add(textNode(spanIndex, "word", rect(0, 0, 10, 20), styles({{"display", "inline"}})));
    SemanticNode root = DOMSnapshotAssembly::assemble(snapshot.build(), kViewport, {});
    const SemanticNode& spanNode = root.children[0].children[0];
    EXPECT_EQ(flag(spanNode, "web.fontBoxOnly"), c.spanFlag) << c.name;
    EXPECT_EQ(flag(spanNode.children[0], "web.fontBoxOnly"), c.textFlag) << c.name;
  }
}

TEST(DOMSnapshotAssembly, ScrollContainersAndFrameOwnersCarryTheirBoxes) {
  FixtureSnapshot snapshot;
  auto& d = snapshot.document();
  std::int64_t body = addPage(d);
  FixtureNode scroller = element(body, "DIV", rect(10, 20, 200, 100), styles({{"overflow-y", "auto"}}));
  scroller.clientRect = rect(0, 0, 50, 25);
  scroller.scrollRect = rect(0, -10, 50, 100);
  scroller.offsetRect = rect(0, 0, 100, 50);
  d.add(std::move(scroller));
  FixtureNode frame = element(body, "IFRAME", rect(0, 200, 300, 150));
  frame.clientRect = rect(2, 3, 296, 144);
  d.add(std::move(frame));
  // An inline box asked to scroll is laid out in its line all the same: the browser gives it no scroll area.
  FixtureNode inlineBox =
      element(body, "KBD", rect(0, 360, 85, 19), styles({{"display", "inline"}, {"overflow-x", "auto"}}));
  inlineBox.clientRect = rect(0, 0, 0, 0);
  inlineBox.scrollRect = rect(0, 0, 0, 0);
  d.add(std::move(inlineBox));
  SemanticNode root = DOMSnapshotAssembly::assemble(snapshot.build(), kViewport, {});
  const SemanticNode& box = root.children[0];
  EXPECT_EQ(rectAttribute("web.scrollBounds", box.attributes), (Rect{10, 40, 100, 200}));
  EXPECT_EQ(rectAttribute("web.scrollViewport", box.attributes), (Rect{10, 20, 100, 50}));
  EXPECT_EQ(rectAttribute("web.scrollBounds", root.children[2].attributes), std::nullopt);
  const SemanticNode& owner = root.children[1];
  EXPECT_EQ(number(owner, "web.contentX"), 2);
  EXPECT_EQ(number(owner, "web.contentY"), 203);
  EXPECT_EQ(number(owner, "web.contentWidth"), 296);
  EXPECT_EQ(number(owner, "web.scaleX"), 1);
}

TEST(DOMSnapshotAssembly, AnElementHidingItsOverflowCarriesTheAreaItScrollsWhenContentReachesPastIt) {
  FixtureSnapshot snapshot;
  auto& d = snapshot.document();
  std::int64_t body = addPage(d);
  auto hiding = [&](CDPValue scrollRect) {
    FixtureNode node =
        element(body, "UL", rect(0, 80, 260, 724), styles({{"overflow-x", "hidden"}, {"overflow-y", "hidden"}}));
    node.clientRect = rect(0, 0, 260, 724);
    node.scrollRect = std::move(scrollRect);
    d.add(std::move(node));
  };
  hiding(rect(0, 0, 260, 891));
  hiding(rect(0, 0, 260, 724));
  SemanticNode root = DOMSnapshotAssembly::assemble(snapshot.build(), kViewport, {});
  EXPECT_EQ(rectAttribute("web.hiddenScrollBounds", root.children[0].attributes), (Rect{0, 80, 260, 891}));
  EXPECT_EQ(rectAttribute("web.scrollBounds", root.children[0].attributes), std::nullopt) << "it shows no scrollbar";
  EXPECT_EQ(rectAttribute("web.hiddenScrollBounds", root.children[1].attributes), std::nullopt)
      << "its content fits: nothing to scroll to";
}

TEST(DOMSnapshotAssembly, AnElementTheMousePassesThroughIsMarked) {
  FixtureSnapshot snapshot;
  auto& d = snapshot.document();
  std::int64_t body = addPage(d);
  d.add(element(body, "DIV", rect(0, 0, 100, 20), styles({{"pointer-events", "none"}})));
  d.add(element(body, "DIV", rect(0, 20, 100, 20)));
  SemanticNode root = DOMSnapshotAssembly::assemble(snapshot.build(), kViewport, {});
  EXPECT_EQ(flag(root.children[0], "web.ignoresPointer"), true);
  EXPECT_EQ(flag(root.children[1], "web.ignoresPointer"), std::nullopt);
}

// Document 0 owns document 1 through an iframe; document 1 owns document 2.
FixtureSnapshot nestedFrames() {
  FixtureSnapshot snapshot;
  auto& top = snapshot.document(0);
  top.scrollY = 10;
  std::int64_t body = addPage(top);
  FixtureNode owner = element(body, "IFRAME", rect(100, 110, 400, 300));
  owner.clientRect = rect(0, 0, 400, 300);
  owner.contentDocument = 1;
  std::int64_t ownerIndex = top.add(std::move(owner));
  top.add(element(ownerIndex, "DIV", rect(0, 0, 1, 1)));
  auto& inner = snapshot.document(1);
  inner.frameID = "F1";
  std::int64_t innerBody = addPage(inner);
  inner.add(element(innerBody, "BUTTON", rect(5, 5, 20, 10)));
  FixtureNode innerOwner = element(innerBody, "IFRAME", rect(50, 50, 100, 100));
  innerOwner.contentDocument = 2;
  inner.add(std::move(innerOwner));
  auto& deepest = snapshot.document(2);
  deepest.frameID = "F2";
  std::int64_t deepestBody = addPage(deepest);
  deepest.add(element(deepestBody, "BUTTON", rect(1, 1, 2, 2)));
  return snapshot;
}

TEST(DOMSnapshotAssembly, EmbeddedDocumentsJoinAfterTheirOwnersChildren) {
  FixtureSnapshot snapshot = nestedFrames();
  SemanticNode root = DOMSnapshotAssembly::assemble(snapshot.build(), kViewport, {});
  const SemanticNode& owner = root.children[0];
  ASSERT_EQ(owner.children.size(), 3u);
  EXPECT_EQ(owner.children[0].role, Kind::container);
  const SemanticNode& button = owner.children[1];
  EXPECT_EQ(button.id, "web/F1/1004");
  EXPECT_EQ(button.frame, (Rect{105, 105, 20, 10}));
  EXPECT_EQ(rectAttribute("web.input", button.attributes), (Rect{105, 105, 20, 10}));
  EXPECT_EQ(number(button, "web.inputScrollY"), 10);
  const SemanticNode& innerOwner = owner.children[2];
  ASSERT_EQ(innerOwner.children.size(), 1u);
  EXPECT_EQ(innerOwner.children[0].id, "web/F2/2004");
  EXPECT_EQ(innerOwner.children[0].frame, (Rect{151, 151, 2, 2}));
  EXPECT_EQ(innerOwner.children[0].structuralPath, "root/container[0]/container[2]/button[0]");
}

TEST(DOMSnapshotAssembly, TwoHundredFiftySixDocumentsPass) {
  FixtureSnapshot snapshot;
  std::int64_t body = addPage(snapshot.document(0));
  for (std::int64_t k = 1; k < 256; ++k) {
    FixtureNode owner = element(body, "IFRAME", rect(0, 0, 10, 10));
    owner.contentDocument = k;
    snapshot.document(0).add(std::move(owner));
    snapshot.document(static_cast<std::size_t>(k)).frameID = "F" + std::to_string(k);
    addPage(snapshot.document(static_cast<std::size_t>(k)));
  }
  SemanticNode root = DOMSnapshotAssembly::assemble(snapshot.build(), kViewport, {});
  EXPECT_EQ(root.children.size(), 255u);
}

TEST(DOMSnapshotAssembly, NestingOf256LevelsPassesAndOneMoreFails) {
  for (int levels : {256, 257}) {
    FixtureSnapshot snapshot;
    auto& d = snapshot.document();
    std::int64_t parent = addPage(d);  // depth 2
    for (int depth = 3; depth < levels; ++depth) parent = d.add(element(parent, "SECTION", rect(0, 0, 5, 5)));
    d.add(element(parent, "BUTTON", rect(0, 0, 5, 5)));
    if (levels == 256) {
      SemanticNode root = DOMSnapshotAssembly::assemble(snapshot.build(), kViewport, {});
      const SemanticNode* deepest = root.flattened().back();
      EXPECT_EQ(number(*deepest, "web.domDepth"), 256);
      EXPECT_EQ(deepest->role, Kind::button);
    } else {
      EXPECT_EQ(failureOf(snapshot.build()), "invalid CDP response: DOM snapshot: node hierarchy exceeds depth limit");
    }
  }
}

// Frames nest below one another, each document 200 levels deep: the grafted
// tree stays within the depth that tree readers accept, or the snapshot fails.
TEST(DOMSnapshotAssembly, NestedFramesKeepToTheTreeDepthLimit) {
  for (std::int64_t documents : {4, 6}) {
    FixtureSnapshot snapshot;
    for (std::int64_t k = 0; k < documents; ++k) {
      auto& d = snapshot.document(static_cast<std::size_t>(k));
      if (k > 0) d.frameID = "F" + std::to_string(k);
      std::int64_t parent = addPage(d);
      for (int depth = 3; depth < 200; ++depth) parent = d.add(element(parent, "SECTION", rect(0, 0, 5, 5)));
      if (k + 1 < documents) {
        FixtureNode owner = element(parent, "IFRAME", rect(0, 0, 5, 5));
        owner.contentDocument = k + 1;
        d.add(std::move(owner));
      }
    }
    if (documents == 4) {
      SemanticNode root = DOMSnapshotAssembly::assemble(snapshot.build(), kViewport, {});
      EXPECT_GT(root.flattened().size(), 790u);
    } else {
      EXPECT_EQ(failureOf(snapshot.build()), "invalid CDP response: DOM snapshot: node hierarchy exceeds depth limit");
    }
  }
}

// A small valid page whose pieces the failure cases replace: a paragraph holding one inline
// element, backend id 5, laid out at `box`.
CDPValue::Object basePage(const std::string& tag = "SPAN", CDPValue box = rect(0, 0, 10, 20)) {
  FixtureSnapshot snapshot;
  auto& d = snapshot.document();
  std::int64_t body = addPage(d);
  FixtureNode p = element(body, "P", rect(0, 0, 100, 40));
  p.textBoxes = {rect(0, 0, 10, 10)};
  std::int64_t paragraph = d.add(std::move(p));
  d.add(element(paragraph, tag, std::move(box), styles({{"display", "inline"}})));
  return snapshot.build();
}

CDPValue ints(std::vector<std::int64_t> values) {
  CDPValue::Array out;
  for (std::int64_t v : values) out.emplace_back(v);
  return out;
}

CDPValue::Object withOwners(std::vector<std::vector<std::int64_t>> ownedByDocument) {
  // Document k has one iframe per entry of ownedByDocument[k], owning that document.
  FixtureSnapshot snapshot;
  for (std::size_t k = 0; k < ownedByDocument.size(); ++k) {
    auto& d = snapshot.document(k);
    d.frameID = "F" + std::to_string(k);
    std::int64_t body = addPage(d);
    for (std::int64_t owned : ownedByDocument[k]) {
      FixtureNode owner = element(body, "IFRAME", rect(0, 0, 10, 10));
      owner.contentDocument = owned;
      d.add(std::move(owner));
    }
  }
  return snapshot.build();
}

TEST(DOMSnapshotAssembly, EveryFaultFailsTheWholeSnapshotWithItsText) {
  const CDPValue::Object base = basePage();
  ASSERT_EQ(failureOf(base), "no failure");
  CDPValue::Array tooMany(257, CDPValue(1));
  CDPValue::Object fragmentTable;
  for (int k = 0; k < 4097; ++k) fragmentTable.emplace(std::to_string(k), CDPValue());
  CDPValue::Array manyNodes(100001, CDPValue(0));
  const std::vector<std::string> nodeColumns = {"parentIndex", "nodeType", "nodeName", "nodeValue", "backendNodeId"};
  const std::vector<Step> nodes = {"documents", 0, "nodes"};
  auto node = [&](const char* member) { return std::vector<Step>{"documents", 0, "nodes", member}; };
  auto layout = [&](const char* member) { return std::vector<Step>{"documents", 0, "layout", member}; };
  auto document = [&](const char* member) { return std::vector<Step>{"documents", 0, member}; };
  struct Case {
    CDPValue::Object snapshot;
    std::string text;
  };
  const Case cases[] = {
      {CDPValue::Object{}, "DOM snapshot: missing strings or documents"},
      {replaced(base, {"documents"}, CDPValue::Array{}), "DOM snapshot: missing strings or documents"},
      {replaced(base, {"strings"}, std::nullopt), "DOM snapshot: missing strings or documents"},
      {replaced(replaced(base, {"strings", 0}, CDPValue(5)), {"documents"}, tooMany),
       "DOM snapshot: non-string string table"},
      {replaced(base, {"documents"}, tooMany), "DOM snapshot: too many documents"},
      {replaced(base, {"documents", 0}, CDPValue(1)), "DOM snapshot: invalid document"},
      {withOwners({{0}}), "DOM snapshot: invalid embedded document graph"},
      {withOwners({{5}, {}}), "DOM snapshot: invalid embedded document graph"},
      {withOwners({{-1}, {}}), "DOM snapshot: invalid embedded document graph"},
      {withOwners({{1, 1}, {}}), "DOM snapshot: invalid embedded document graph"},
      {withOwners({{1}, {2}, {1}}), "DOM snapshot: invalid embedded document graph"},
      {withOwners({{1}, {2}, {3}, {2}}), "DOM snapshot: invalid embedded document graph"},
      {withOwners({{}, {}}), "DOM snapshot: orphaned embedded document"},
      {withOwners({{1}, {}, {}}), "DOM snapshot: orphaned embedded document"},
      {replaced(base, document("nodes"), std::nullopt), "DOM snapshot: missing node/layout tables"},
      {replaced(base, document("layout"), CDPValue::Array{}), "DOM snapshot: missing node/layout tables"},
      {replaced(base, document("frameId"), CDPValue(9999)), "DOM snapshot: string index out of range"},
      {replaced(base, node("contentDocumentIndex"), CDPValue(1)), "DOM snapshot: invalid sparse column"},
      {replaced(base, node("nodeValue"), ints({-1, -1, -1, -1})), "DOM snapshot: mismatched or oversized node columns"},
      {replaced(base, node("attributes"), std::nullopt), "DOM snapshot: mismatched or oversized node columns"},
      {replaced(base, node("parentIndex"), manyNodes), "DOM snapshot: mismatched or oversized node columns"},
      {replaced(base, node("backendNodeId"), CDPValue(1)), "DOM snapshot: missing integer column"},
      {replaced(base, node("isClickable"), CDPValue::Array{}), "DOM snapshot: invalid clickable column"},
      {replaced(base, node("parentIndex"), ints({-1, 0, 2, 2, 3})), "DOM snapshot: invalid parent topology"},
      {replaced(base, node("parentIndex"), ints({-1, 0, 1, 4, 3})), "DOM snapshot: invalid parent topology"},
      {replaced(base, node("parentIndex"), ints({-1, -2, 1, 2, 3})), "DOM snapshot: invalid parent topology"},
      {replaced(base, node("nodeName"), ints({0, 0, 0, 0, 999})), "DOM snapshot: string index out of range"},
      {replaced(base, {"documents", 0, "nodes", "attributes", 3}, ints({1})), "DOM snapshot: odd attribute column"},
      {replaced(base, {"documents", 0, "nodes", "attributes", 3}, ints({999, -1})),
       "DOM snapshot: string index out of range"},
      {replaced(base, layout("nodeIndex"), manyNodes), "DOM snapshot: missing or oversized layout index column"},
      {replaced(base, layout("nodeIndex"), std::nullopt), "DOM snapshot: missing or oversized layout index column"},
      {replaced(base, layout("bounds"), CDPValue::Array{}), "DOM snapshot: mismatched layout columns"},
      {replaced(base, layout("styles"), std::nullopt), "DOM snapshot: mismatched layout columns"},
      {replaced(base, document("scrollOffsetX"), CDPValue("0")), "DOM snapshot: missing document scroll extent"},
      {replaced(base, document("contentHeight"), std::nullopt), "DOM snapshot: missing document scroll extent"},
      {replaced(base, document("contentWidth"), CDPValue(-1)), "invalid web scroll geometry"},
      {replaced(base, {"documents", 0, "layout", "nodeIndex", 1}, CDPValue(5)), "DOM snapshot: invalid layout index"},
      {replaced(base, {"documents", 0, "layout", "bounds", 1}, ints({1, 2})), "DOM snapshot: invalid rectangle"},
      {replaced(base, {"documents", 0, "layout", "clientRects", 1}, ints({1})), "DOM snapshot: invalid rectangle"},
      {replaced(base, {"documents", 0, "layout", "styles", 1}, CDPValue::Array{}),
       "DOM snapshot: missing computed styles"},
      {replaced(replaced(base, document("scrollOffsetY"), CDPValue(-1e308)), document("contentHeight"),
                CDPValue(1e308)),
       "invalid web scroll geometry"},
      {replaced(replaced(base, document("scrollOffsetY"), CDPValue(-1e308)), {"documents", 0, "layout", "bounds", 1},
                rect(0, 1.7e308, 1, 0)),
       "DOM snapshot: layout coordinate overflow"},
      {replaced(base, {"documents", 0, "layout", "nodeIndex", 4}, CDPValue(3)),
       "DOM snapshot: conflicting layout styles for DOM node"},
      {replaced(base, {"documents", 0, "textBoxes", "layoutIndex"}, manyNodes),
       "DOM snapshot: missing or oversized text box index column"},
      {replaced(base, {"documents", 0, "textBoxes", "bounds"}, CDPValue::Array{}),
       "DOM snapshot: mismatched text boxes"},
      {replaced(base, {"documents", 0, "textBoxes", "layoutIndex", 0}, CDPValue(5)),
       "DOM snapshot: invalid text box index"},
      {replaced(base, document("quorbelInlineFragments"), fragmentTable),
       "DOM snapshot: invalid inline fragment table"},
      {replaced(base, document("quorbelInlineFragments"), CDPValue::Array{}),
       "DOM snapshot: invalid inline fragment table"},
      {replaced(base, {"documents", 0, "nodes", "backendNodeId", 3}, CDPValue(2)),
       "DOM snapshot: invalid parent topology or backend identity"},
      {replaced(base, {"documents", 0, "nodes", "backendNodeId", 0}, CDPValue(0)),
       "DOM snapshot: invalid parent topology or backend identity"},
      {replaced(base, document("quorbelInlineFragments"), CDPValue::Object{}),
       "DOM snapshot: missing inline border fragments"},
      {replaced(base, document("quorbelInlineFragments"), CDPValue::Object{{"5", CDPValue(1)}}),
       "DOM snapshot: invalid or oversized inline border fragments"},
      {replaced(base, document("quorbelInlineFragments"), CDPValue::Object{{"5", CDPValue::Array{ints({1})}}}),
       "DOM snapshot: invalid rectangle"},
      {replaced(base, document("quorbelInlineFragments"),
                CDPValue::Object{{"5", CDPValue::Array{rect(0, 0, 10.125, 20)}}}),
       "DOM snapshot: inline geometry changed during capture"},
      {replaced(base, document("quorbelInlineFragments"), CDPValue::Object{{"5", CDPValue()}, {"4", CDPValue()}}),
       "DOM snapshot: unexpected inline border fragment identity"},
      {replaced(base, {"documents", 0, "textBoxes", "bounds", 0}, rect(0, 4.7e18, 1, 1)),
       "DOM snapshot: text box line coordinate out of range"},
  };
  for (const Case& c : cases) EXPECT_EQ(failureOf(c.snapshot), "invalid CDP response: " + c.text) << c.text;
}

TEST(DOMSnapshotAssembly, MeasuredInlineFragmentsLandOnTheirCandidates) {
  struct Case {
    CDPValue entry;
    std::optional<double> count;
    bool nonHTML;
  };
  const Case cases[] = {
      {CDPValue::Array{rect(0, 0, 10.0625, 20)}, 1, false},
      {CDPValue::Array{rect(0, 0, 6, 10), rect(0, 10.05, 10, 10)}, 2, false},
      {CDPValue(), std::nullopt, true},
      {CDPValue::Array{}, 0, false},
  };
  for (const Case& c : cases) {
    CDPValue::Object snapshot =
        replaced(basePage(), {"documents", 0, "quorbelInlineFragments"}, CDPValue::Object{{"5", c.entry}});
    SemanticNode root = DOMSnapshotAssembly::assemble(snapshot, kViewport, {});
    const SemanticNode& span = root.children[0].children[0];
    EXPECT_EQ(flag(span, "web.inlineNonHTML"), c.nonHTML ? std::optional<bool>(true) : std::nullopt);
    if (c.count) {
      EXPECT_EQ(number(span, "web.inlineFragmentCount"), *c.count);
      const CDPValue::Array& entry = *c.entry.get<CDPValue::Array>();
      EXPECT_EQ(rectAttribute("web.inlineFragment0", span.attributes),
                entry.empty() ? std::nullopt : std::optional<Rect>(snapshotRectangle(entry.front())));
    } else {
      EXPECT_EQ(span.attribute("web.inlineFragmentCount"), nullptr);
    }
  }
}

TEST(DOMSnapshotAssembly, FragmentsOfAnElementInEndlessMotionMoveBackWithItButStillOnesMustAgree) {
  // The span's snapshot box is (0, 0, 10, 20); its fragments were measured a moment later.
  auto moving = [](CDPValue::Array fragments) { return CDPValue(CDPValue::Object{{"inMotion", std::move(fragments)}}); };
  struct Case {
    const char* name;
    CDPValue entry;
    std::optional<Rect> first;  // where its first fragment lands; none when the capture fails
  };
  const Case cases[] = {
      {"bounced up between snapshot and measurement", moving({rect(0, -15, 10, 20)}), Rect{0, 0, 10, 20}},
      {"two lines slid right together", moving({rect(30, 0, 6, 10), rect(30, 10.05, 10, 10)}), Rect{0, 0, 6, 10}},
      {"at rest where the snapshot put it", moving({rect(0, 0, 10.0625, 20)}), Rect{0, 0, 10.0625, 20}},
      {"grew while it moved", moving({rect(0, -15, 20, 40)}), std::nullopt},
      {"still, shifted once by a late layout", CDPValue::Array{rect(0, -15, 10, 20)}, std::nullopt},
  };
  for (const Case& c : cases) {
    CDPValue::Object snapshot =
        replaced(basePage(), {"documents", 0, "quorbelInlineFragments"}, CDPValue::Object{{"5", c.entry}});
    if (!c.first) {
      EXPECT_EQ(failureOf(snapshot), "invalid CDP response: DOM snapshot: inline geometry changed during capture")
          << c.name;
      continue;
    }
    SemanticNode root = DOMSnapshotAssembly::assemble(snapshot, kViewport, {});
    const SemanticNode& span = root.children[0].children[0];
    EXPECT_EQ(rectAttribute("web.inlineFragment0", span.attributes), c.first) << c.name;
  }
}

TEST(DOMSnapshotAssembly, FragmentsWithoutAreaAgreeWhenTheSnapshotBoxIsOneOfThem) {
  struct Case {
    const char* name;
    CDPValue::Array fragments;
    bool agrees;
  };
  const Case cases[] = {
      {"end of line, then start of the next", {rect(95.5, 0, 0, 16), rect(0, 20, 0, 16)}, true},
      {"start of the line first", {rect(0, 20, 0, 16), rect(95.5, 0, 0, 16)}, true},
      {"one fragment where the snapshot put it", {rect(0, 20, 0, 16)}, true},
      {"moved down a line", {rect(95.5, 20, 0, 16), rect(0, 40, 0, 16)}, false},
      {"one fragment elsewhere", {rect(95.5, 0, 0, 16)}, false},
      {"grew an area", {rect(95.5, 0, 0, 16), rect(0, 20, 4, 16)}, false},
  };
  for (const Case& c : cases) {
    // An empty anchor that wraps: the snapshot lays it out at the start of the second line.
    CDPValue::Object snapshot = replaced(basePage("A", rect(0, 20, 0, 16)), {"documents", 0, "quorbelInlineFragments"},
                                         CDPValue::Object{{"5", c.fragments}});
    if (!c.agrees) {
      EXPECT_EQ(failureOf(snapshot), "invalid CDP response: DOM snapshot: inline geometry changed during capture")
          << c.name;
      continue;
    }
    SemanticNode root = DOMSnapshotAssembly::assemble(snapshot, kViewport, {});
    const SemanticNode& anchor = root.children[0].children[0];
    EXPECT_EQ(number(anchor, "web.inlineFragmentCount"), static_cast<double>(c.fragments.size())) << c.name;
  }
}

TEST(DOMSnapshotAssembly, AnElementsFrameIsItsOwnBoxNotTheTextItsGeneratedContentLaysOut) {
  struct Case {
    const char* name;
    std::vector<CDPValue> rows;  // the layout rows of the element, in order
    std::size_t textRow;         // the row that holds the text boxes
    Rect frame;
  };
  const Case cases[] = {
      {"a label sized to nothing, its text wrapping below",
       {rect(300, 200, 0, 0), rect(300, 200, 10, 187)},
       1,
       Rect{300, 200, 0, 0}},
      {"its text row read first", {rect(300, 200, 10, 187), rect(300, 200, 0, 0)}, 0, Rect{300, 200, 0, 0}},
      {"a marker whose only rows are its text", {rect(0, 0, 8, 16)}, 0, Rect{0, 0, 8, 16}},
  };
  for (const Case& c : cases) {
    FixtureSnapshot snapshot;
    auto& d = snapshot.document();
    std::int64_t body = addPage(d);
    std::int64_t summary = d.add(element(body, "SUMMARY", rect(290, 190, 500, 40)));
    FixtureNode after = bareNode(summary, 1, "::after");
    for (const CDPValue& row : c.rows) after.layout.emplace_back(row, styles({{"position", "absolute"}}));
    after.textBoxes = {rect(300, 200, 9, 19), rect(300, 224, 9, 19)};
    after.textBoxRow = c.textRow;
    d.add(std::move(after));
    // A link split around a block holds two boxes of its own: its frame spans both.
    std::int64_t link = d.add(element(body, "A", rect(0, 300, 100, 20), styles({{"display", "inline"}})));
    d.nodes[static_cast<std::size_t>(link)].layout.emplace_back(rect(0, 340, 60, 20), styles({{"display", "inline"}}));
    SemanticNode root = DOMSnapshotAssembly::assemble(snapshot.build(), kViewport, {});
    EXPECT_EQ(root.children[0].children[0].frame, c.frame) << c.name;
    EXPECT_EQ(number(root.children[0].children[0], "web.textFragmentCount"), 2) << c.name;
    EXPECT_EQ(root.children[1].frame, (Rect{0, 300, 100, 60})) << c.name;
  }
}

TEST(DOMSnapshotAssembly, FrameIdAsIntegralNumberNamesTheFrame) {
  CDPValue::Object base = basePage();
  const CDPValue::Array& strings = *base.at("strings").get<CDPValue::Array>();
  auto frameIndex = static_cast<double>(strings.size());
  CDPValue::Array extended = strings;
  extended.emplace_back("F7");
  CDPValue::Object snapshot =
      replaced(replaced(base, {"strings"}, extended), {"documents", 0, "frameId"}, CDPValue(frameIndex));
  SemanticNode root = DOMSnapshotAssembly::assemble(snapshot, kViewport, {});
  EXPECT_EQ(text(root.children[0], "web.frame"), "F7");
  CDPValue::Object fractional = replaced(base, {"documents", 0, "frameId"}, CDPValue(2.5));
  EXPECT_EQ(text(DOMSnapshotAssembly::assemble(fractional, kViewport, {}).children[0], "web.frame"), "main");
}

TEST(DOMSnapshotAssembly, MotionTelemetryStampsTheNodeAlone) {
  SemanticNode node;
  node.children.emplace_back();
  for (std::int64_t count : {0, 1}) {
    SemanticNode stamped = DOMSnapshotAssembly::annotateMotionTelemetry(node, true, false, count);
    EXPECT_EQ(flag(stamped, "motion.reducedMotionRequested"), true);
    EXPECT_EQ(flag(stamped, "motion.prefersReducedMotionMatch"), false);
    EXPECT_EQ(flag(stamped, "motion.hasActiveAnimation"), count > 0);
    EXPECT_EQ(stamped.children, node.children);
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
