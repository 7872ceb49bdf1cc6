#include <gtest/gtest.h>

#include <limits>

#include "kernel/lint/reconcile.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::node;

SemanticNode withPaths(SemanticNode tree) { return tree.withAssignedStructuralPaths("root"); }

// A window with a title, a save button and an image.
SemanticNode window() {
  return withPaths(
      node("window", Role::Kind::container, {0, 0, 400, 300},
           {node("title", Role::Kind::text, {10, 10, 200, 20}), node("save", Role::Kind::button, {10, 20, 100, 44}),
            node("logo", Role::Kind::image, {300, 10, 50, 50})}));
}

std::vector<std::string> rules(const std::vector<Finding>& findings) {
  std::vector<std::string> out;
  for (const auto& f : findings) out.push_back(f.rule + " " + f.nodeID);
  return out;
}

TEST(Reconcile, IdenticalTreesAgree) {
  EXPECT_TRUE(Reconcile::compare(window(), window(), Reconcile::Tolerance::standard).empty());
}

TEST(Reconcile, AccessibilityTreeWithOnlyTheRootIsVacuous) {
  SemanticNode probe = window();
  SemanticNode external = probe;
  external.children.clear();
  auto findings = Reconcile::compare(probe, external, Reconcile::Tolerance::standard);
  EXPECT_EQ(rules(findings), (std::vector<std::string>{"ax-visibility-gap title", "ax-visibility-gap save",
                                                       "ax-visibility-gap logo", "cross-validation-vacuous window"}));
  EXPECT_EQ(findings[1].severity, Finding::Severity::error);
  EXPECT_EQ(findings[1].message,
            "'save' (button) is reported by the probe at 10,20 100x44 but is absent from the accessibility tree");
  EXPECT_EQ(findings[1].suggestion,
            "add an accessibility label so assistive technology can reach this control, e.g. "
            ".accessibilityLabel(\"\u2026\")");
  EXPECT_EQ(findings[2].severity, Finding::Severity::warning);
  EXPECT_EQ(findings[2].suggestion,
            "if this element is decorative, mark it .accessibilityHidden(true) to make the omission explicit");
  EXPECT_EQ(findings[3].severity, Finding::Severity::error);
  EXPECT_EQ(findings[3].message,
            "none of the 3 probed nodes could be paired with the accessibility tree, so no frame, role or text was "
            "compared");
  EXPECT_EQ(findings[3].suggestion,
            "check that the witness window published its accessibility tree and that the probed views carry "
            "accessibility elements");
}

TEST(Reconcile, PairingCases) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    SemanticNode probe;
    SemanticNode external;
    std::vector<std::string> expected;
  };
  SemanticNode lonelyRoot = withPaths(node("root", Role::Kind::container, {0, 0, 10, 10}));
  SemanticNode elsewhere = withPaths(node("", Role::Kind::container, {0, 0, 400, 300}));

  SemanticNode ineligible = window();
  ineligible.children[0].isVisible = false;
  ineligible.children[1].frame.height = 0;
  ineligible.children[2].frame.x = nan;
  ineligible.children.push_back(node("gap", Role::Kind::spacer, {0, 0, 5, 5}));
  ineligible = withPaths(ineligible);

  // The external tree names its children by other roles: only positions match.
  SemanticNode renamed = window();
  for (auto& child : renamed.children) child.role = Role::custom("AXGroup");
  renamed = withPaths(renamed);
  for (auto& child : renamed.children) child.role = Role::Kind::button;

  SemanticNode moved = window();
  moved.children[1].frame.x = 300;
  moved.children[1].frame.y = 250;

  SemanticNode twoAtOnePosition =
      withPaths(node("", Role::Kind::container, {0, 0, 400, 300}, {node("", Role::Kind::list, {10, 20, 100, 44})}));
  SemanticNode duplicate = twoAtOnePosition;
  duplicate.children.push_back(duplicate.children[0]);
  duplicate.children[0].structuralPath = "root/listRow[0]";
  duplicate.children[1].structuralPath = "root/image[0]";
  SemanticNode single = duplicate;
  single.children.pop_back();

  // Frames overlap, but neither centre lies within the other.
  SemanticNode offCentre = single;
  offCentre.children[0].frame = {105, 60, 100, 44};

  SemanticNode noPath = window();
  noPath.children[0].structuralPath.clear();
  // Read from accessibility: no ids.
  SemanticNode noPathRead = noPath;
  for (auto& child : noPathRead.children) child.id.clear();

  const Case cases[] = {
      {"only the root, unpaired: a gap and no vacuous finding",
       lonelyRoot,
       withPaths(node("", Role::Kind::container, {0, 0, 10, 10})).withAssignedStructuralPaths("other"),
       {"ax-visibility-gap root"}},
      {"hidden, zero-sized, non-finite and spacer nodes are not counted", ineligible, elsewhere, {}},
      {"positional partner when roles differ", window(), renamed, {"ax-disagreement title", "ax-disagreement logo"}},
      {"exact path partner wherever its frame lies", window(), moved, {"ax-disagreement save"}},
      {"two candidates at one position: none is used",
       twoAtOnePosition,
       duplicate,
       {"ax-visibility-gap root/list[0]", "cross-validation-vacuous root"}},
      {"one candidate at the position is used", twoAtOnePosition, single, {}},
      {"a candidate whose frame does not correspond is not used",
       twoAtOnePosition,
       offCentre,
       {"ax-visibility-gap root/list[0]", "cross-validation-vacuous root"}},
      {"an empty structural path never finds a partner by path", noPath, noPathRead, {"ax-visibility-gap title"}},
      {"an identifier pairs wherever the path lies", noPath, noPath, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rules(Reconcile::compare(c.probe, c.external, Reconcile::Tolerance::standard)), c.expected);
  }
}

// The shape of a settings screen: probes on layout stacks that the
// accessibility projection never exposes, around the controls it does.
SemanticNode stackedProbes() {
  return withPaths(node(
      "screen", Role::Kind::container, {0, 0, 400, 300},
      {node("title", Role::Kind::text, {10, 10, 200, 20}),
       node("card-layer", Role::custom("zstack"), {10, 40, 240, 80},
            {node("card-surface", Role::Kind::container, {10, 48, 220, 64}),
             node("card-pill", Role::Kind::container, {190, 40, 60, 24})}),
       node("button-row", Role::Kind::container, {10, 130, 204, 32},
            {node("cancel", Role::Kind::button, {10, 130, 96, 32}), node("save", Role::Kind::button, {118, 130, 96, 32})})}));
}

// What accessibility publishes of it: the texts and the buttons, flat, without ids.
SemanticNode flatElements() {
  return withPaths(node("", Role::Kind::container, {0, 0, 400, 300},
                        {node("", Role::Kind::text, {10, 10, 200, 20}), node("", Role::Kind::text, {190, 40, 60, 24}),
                         node("", Role::Kind::button, {10, 130, 96, 32}),
                         node("", Role::Kind::button, {118, 130, 96, 32})}));
}

TEST(Reconcile, LayoutProbesAreNotAbsentAndTheRestPairByPlace) {
  EXPECT_EQ(rules(Reconcile::compare(stackedProbes(), flatElements(), Reconcile::Tolerance::standard)),
            std::vector<std::string>{});

  // The buttons pair with their own elements: a moved element disagrees, a missing one is absent.
  SemanticNode moved = flatElements();
  moved.children[3].frame.x = 120.5;
  moved.children[2].text = "Dismiss";
  SemanticNode probes = stackedProbes();
  probes.children[2].children[0].text = "Cancel";
  EXPECT_EQ(rules(Reconcile::compare(probes, moved, Reconcile::Tolerance::standard)),
            (std::vector<std::string>{"ax-disagreement cancel", "ax-disagreement save"}));
  SemanticNode missing = flatElements();
  missing.children.pop_back();
  EXPECT_EQ(rules(Reconcile::compare(stackedProbes(), missing, Reconcile::Tolerance::standard)),
            std::vector<std::string>{"ax-visibility-gap save"});

  // Two elements of the role where one probe lies: neither is taken.
  SemanticNode twin = flatElements();
  twin.children.push_back(twin.children[2]);
  twin = withPaths(twin);
  EXPECT_EQ(rules(Reconcile::compare(stackedProbes(), twin, Reconcile::Tolerance::standard)),
            std::vector<std::string>{"ax-visibility-gap cancel"});

  // Layout probes alone pair with nothing: the comparison is vacuous, not clean.
  SemanticNode layoutOnly = withPaths(node("screen", Role::Kind::container, {0, 0, 400, 300},
                                           {node("row", Role::Kind::container, {10, 10, 200, 40})}));
  EXPECT_EQ(rules(Reconcile::compare(layoutOnly, flatElements(), Reconcile::Tolerance::standard)),
            std::vector<std::string>{"cross-validation-vacuous screen"});
}

TEST(Reconcile, AnIdentifierPairsBeforeThePath) {
  // The element at the probe's path is another; the one carrying the probe's id is its partner.
  SemanticNode probe = window();
  SemanticNode external = withPaths(node("", Role::Kind::container, {0, 0, 400, 300},
                                         {node("", Role::Kind::text, {10, 10, 200, 20}),
                                          node("", Role::Kind::button, {10, 20, 100, 44}),
                                          node("logo", Role::Kind::image, {300, 10, 50, 50}),
                                          node("save", Role::Kind::button, {10, 220, 100, 44})}));
  EXPECT_EQ(rules(Reconcile::compare(probe, external, Reconcile::Tolerance::standard)),
            std::vector<std::string>{"ax-disagreement save"});
  EXPECT_EQ(Reconcile::compare(probe, external, Reconcile::Tolerance::standard)[0].message,
            "'save' y differs by 200 pt \u2014 probe reports 10,20 100x44, accessibility reports 10,220 100x44");
  // An identifier two elements carry pairs neither.
  external.children[1].id = "save";
  EXPECT_EQ(rules(Reconcile::compare(probe, external, Reconcile::Tolerance::standard)), std::vector<std::string>{});
}

TEST(Reconcile, DisagreementMessages) {
  SemanticNode probe = node("save", Role::Kind::button, {10, 20, 100, 44});
  probe.text = "OK";
  auto messages = [&](SemanticNode partner) {
    std::vector<std::string> out;
    for (const auto& f : Reconcile::disagreements(probe, partner, Reconcile::Tolerance::standard))
      out.push_back(f.message);
    return out;
  };
  SemanticNode same = probe;
  EXPECT_TRUE(messages(same).empty());

  SemanticNode shifted = probe;
  shifted.frame.x = 13;
  EXPECT_EQ(messages(shifted), (std::vector<std::string>{
                                   "'save' x differs by 3 pt \u2014 probe reports 10,20 100x44, accessibility reports "
                                   "13,20 100x44"}));

  SemanticNode everything = probe;
  everything.role = Role::custom("AXLink");
  everything.frame = {10, 20, 102, 47};
  everything.text = "Okay";
  auto findings = Reconcile::disagreements(probe, everything, Reconcile::Tolerance::standard);
  ASSERT_EQ(findings.size(), 3u);
  EXPECT_EQ(findings[0].message, "'save' is button in the probe tree but AXLink in the accessibility tree");
  EXPECT_EQ(findings[0].suggestion,
            "the probe's role classification disagrees with what the platform publishes; one of the two is wrong "
            "about what this element is");
  EXPECT_EQ(findings[1].message,
            "'save' width differs by 2 pt \u2014 probe reports 10,20 100x44, accessibility reports 10,20 102x47");
  EXPECT_EQ(findings[1].suggestion,
            "the probe's geometry does not match what the window server renders; a quorbel computed from the probe "
            "frame is unsound here");
  EXPECT_EQ(findings[2].message, "'save' reads \"OK\" in the probe tree but \"Okay\" in the accessibility tree");
  EXPECT_EQ(findings[2].suggestion,
            "the text the probe reports is not the text the platform exposes; assistive technology and the quorbel "
            "disagree about this element");
  for (const auto& f : findings) {
    EXPECT_EQ(f.rule, "ax-disagreement");
    EXPECT_EQ(f.severity, Finding::Severity::error);
    EXPECT_EQ(f.nodeID, "save");
  }

  SemanticNode noText = probe;
  noText.text.reset();
  EXPECT_TRUE(messages(noText).empty());
  SemanticNode composed = probe;
  probe.text = "Cafe\u0301";
  composed.text = "Caf\u00e9";
  EXPECT_TRUE(messages(composed).empty());
  probe.text = "";
  SemanticNode okay = probe;
  okay.text = "Okay";
  EXPECT_EQ(messages(okay).size(), 1u);
}

TEST(Reconcile, FrameDifferenceAgainstTheEpsilon) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    Rect partner;
    const char* expected;
  };
  const Case cases[] = {
      {{11, 20, 100, 44}, "none"},
      {{11.5, 20, 100, 44}, "x differs by 1.5 pt"},
      {{10, 18.75, 100, 44}, "y differs by 1.25 pt"},
      {{10, 20, 98, 41}, "width differs by 2 pt"},
      {{10, 20, 100, 45.5}, "height differs by 1.5 pt"},
      {{10, 20, inf, 44}, "has a non-finite frame component"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Reconcile::frameDifference({10, 20, 100, 44}, c.partner, 1.0).value_or("none"), c.expected);
}

TEST(Reconcile, PositionalKeysAndCorrespondence) {
  EXPECT_EQ(Reconcile::positionalKey("root/list[0]/listRow[2]"), "root/[0]/[2]");
  EXPECT_EQ(Reconcile::positionalKey("a[1]b[2]//c"), "[2]//c");
  EXPECT_EQ(Reconcile::positionalKey(""), "");
  EXPECT_EQ(Reconcile::compactRectDescription({10, 20.5, 100, 44}), "10,20.5 100x44");

  EXPECT_TRUE(Reconcile::framesCorrespond({0, 0, 10, 10}, {5, 5, 10, 10}));    // centre (5, 5) on c's edge
  EXPECT_FALSE(Reconcile::framesCorrespond({0, 0, 10, 10}, {6, 6, 10, 10}));   // overlap, no centre inside
  EXPECT_FALSE(Reconcile::framesCorrespond({0, 0, 10, 10}, {10, 0, 10, 10}));  // touching only
  EXPECT_TRUE(Reconcile::framesCorrespond({0, 0, 100, 100}, {40, 40, 4, 4}));  // small inside large
}

TEST(Reconcile, UnavailableFinding) {
  Finding f = Reconcile::unavailable("custom scenario has no external witness host; cross-validation is unavailable");
  EXPECT_EQ(f.rule, "cross-validation-skipped");
  EXPECT_EQ(f.severity, Finding::Severity::warning);
  EXPECT_EQ(f.nodeID, "");
  EXPECT_EQ(f.message,
            "cross-validation skipped: custom scenario has no external witness host; cross-validation is unavailable");
  EXPECT_EQ(f.suggestion, "this quorbel reflects the in-process channel only; it is not cross-validated");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
