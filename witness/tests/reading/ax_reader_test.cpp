#include "witness/reading/ax_reader.hpp"

#include <gtest/gtest.h>

#include "platform/foundation/json_writer.hpp"
#include "witness/tests/failure_text.hpp"
#include "witness/tests/reading/memory_app.hpp"

namespace quorbelui::witness {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::failureText;

using testing::MemoryApp;
namespace ax = platform::accessibility;

TEST(AXReaderSurface, ParsesArgumentsAndGivesThemBack) {
  struct Case {
    std::string argument;
    std::optional<Surface> surface;
  };
  const std::vector<Case> cases{
      {"toolbar:2", Surface::windowToolbar(2)},
      {"TOOLBAR:2", Surface::windowToolbar(2)},
      {"ToolBar:+2", Surface::windowToolbar(2)},
      {"menubar", Surface::menuBar()},
      {"MENU-BAR", Surface::menuBar()},
      {"extras", Surface::extrasMenuBar()},
      {"Extras-MenuBar", Surface::extrasMenuBar()},
      {"status", Surface::extrasMenuBar()},
      {"3", Surface::window(3)},
      {"window:3", Surface::window(3)},
      {"window:+3", Surface::window(3)},
      {"Window:3", std::nullopt},
      {"window:", std::nullopt},
      {"toolbar:", std::nullopt},
      {"toolbar:-1", std::nullopt},
      {"window:-1", std::nullopt},
      {"window:3x", std::nullopt},
      {"", std::nullopt},
      {"window: 3", std::nullopt},
      {"toolbar:++1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Surface::fromArgument(c.argument), c.surface) << c.argument;
  for (Surface surface : {Surface::window(0), Surface::window(12), Surface::windowToolbar(4), Surface::menuBar(),
                          Surface::extrasMenuBar()})
    EXPECT_EQ(Surface::fromArgument(surface.description()), surface) << surface.description();
  EXPECT_EQ(Surface::windowToolbar(4).description(), "toolbar:4");
}

TEST(AXReaderFailure, DescriptionsAreExact) {
  using F = AXReader::Failure;
  const std::vector<std::pair<F, std::string>> cases{
      {F::noWindow(0),
       "the host publishes no accessibility-visible window \u2014 the windows attribute succeeded but held the "
       "application element rather than a window"},
      {F::noWindow(-25204), "the host published no accessibility-visible window (AXError -25204)"},
      {F::hostUnavailable("gone"), "the witness host process is unavailable: gone"},
      {F::actionRefused(-25200), "the element was found but refused the press (AXError -25200)"},
      {F::surfaceNotFound("menubar \u2014 the app publishes none"),
       "no such surface: menubar \u2014 the app publishes none"},
      {F::actionUnsupported("AXIncrement", {"AXPress", "AXShowMenu"}),
       "the element does not support AXIncrement; it advertises AXPress, AXShowMenu"},
      {F::actionUnsupported("AXPress", {}), "the element does not support AXPress; it advertises no actions"},
      {F::attributeNotSettable("AXValue"), "the element does not accept a write to AXValue"},
      {F::inputNotDeliverable("the app has no key window"),
       "typed input cannot be delivered: the app has no key window. Typed input needs the app's window to be key "
       "(frontmost); QuorbelUI does not activate apps, so bring the window forward and retry"},
      {F::inputNotApplied(3, 0),
       "the keystrokes were posted but the field does not hold the requested text (requested 3 characters, field "
       "reads 0); the input did not take effect"},
      {F::notTrusted(), "no Accessibility permission (grant it to the process running quorbelui)"},
      {F::anchorUnreadable(),
       "the host window published no geometry for its hosting group, so node coordinates cannot be converted to "
       "root space"},
      {F::elementNotFound(), "no element in the tree matches that name or path"},
      {F::processUnreachable(4242, false), "process 4242 is not running"},
      {F::processUnreachable(4242, true), "process 4242 is running but is not on the accessibility bus"},
  };
  for (const auto& [failure, text] : cases) EXPECT_EQ(failure.description(), text);
  EXPECT_NE(F::noWindow(0).description().find(F::noVisibleWindowPhrase), std::string::npos);
  EXPECT_NE(F::noWindow(-25211).description().find(F::noVisibleWindowPhrase), std::string::npos);
  EXPECT_EQ(F::noWindow(1), F::noWindow(1));
  EXPECT_FALSE(F::noWindow(1) == F::noWindow(2));
}

TEST(AXReaderRoles, MapsTheRoleTable) {
  const std::vector<std::pair<std::string, Role>> cases{
      {"AXStaticText", Role::Kind::text},
      {"AXButton", Role::Kind::button},
      {"AXCheckBox", Role::Kind::toggle},
      {"AXRadioButton", Role::Kind::toggle},
      {"AXSlider", Role::Kind::slider},
      {"AXTextField", Role::Kind::textField},
      {"AXTextArea", Role::Kind::textField},
      {"AXImage", Role::Kind::image},
      {"AXTable", Role::Kind::list},
      {"AXOutline", Role::Kind::list},
      {"AXList", Role::Kind::list},
      {"AXRow", Role::Kind::listRow},
      {"AXToolbar", Role::Kind::navigation},
      {"AXMenuBar", Role::Kind::navigation},
      {"AXTabGroup", Role::Kind::tabBar},
      {"AXMenu", Role::Kind::menu},
      {"AXMenuButton", Role::Kind::menu},
      {"AXPopUpButton", Role::Kind::menu},
      {"AXMenuBarItem", Role::Kind::menu},
      {"AXMenuItem", Role::Kind::menu},
      {"AXGroup", Role::Kind::container},
      {"AXScrollArea", Role::Kind::container},
      {"AXSplitGroup", Role::Kind::container},
      {"AXPopover", Role::custom("AXPopover")},
      {"axbutton", Role::custom("axbutton")},
      {"", Role::custom("unknown")},
  };
  for (const auto& [axRole, role] : cases) EXPECT_EQ(AXReader::role(axRole), role) << axRole;
}

TEST(AXReaderNodes, WritesOnlyTheAttributesTheElementCallsFor) {
  MemoryApp app;
  auto on = app.make("AXCheckBox", {110, 220, 20, 20});
  app.set(on, "AXValue", 1.0);
  app.set(on, "AXDescription", std::string("Remember"));
  auto mixed = app.make("AXCheckBox");
  app.set(mixed, "AXValue", 2.0);
  app.set(mixed, "AXTitle", std::string("Mixed"));
  auto disabled = app.make("AXButton");
  app.set(disabled, "AXEnabled", false);
  app.set(disabled, "AXTitle", std::string("Delete"));
  auto plain = app.make("AXButton");
  app.set(plain, "AXEnabled", true);
  app.set(plain, "AXSelected", false);
  app.set(plain, "AXFocused", false);
  auto focused = app.make("AXTextField");
  app.fail(focused, "AXFocused", ax::AxCode::cannotComplete);
  app.set(focused, "AXValue", std::string("typed"));
  app.set(focused, "AXDescription", std::string("Name"));
  app.set(ax::applicationElement(MemoryApp::pid), "AXFocusedUIElement", focused.ref);
  auto selected = app.make("AXRow");
  app.set(selected, "AXSelected", true);
  auto scroll = app.make("AXScrollArea");
  auto dateArea = app.make("AXDateTimeArea");
  auto stepper = app.make("AXIncrementor");
  app.children(dateArea, {stepper});
  auto menuBarItem = app.make("AXMenuBarItem");
  auto closedMenu = app.make("AXMenuItem", {0, 0, 0, 0});
  auto noFrame = app.make("AXStaticText");
  app.fail(noFrame, "AXSize", ax::AxCode::noValue);
  app.set(noFrame, "AXValue", std::string(""));
  app.set(noFrame, "AXTitle", std::string("Untitled"));
  app.windows({app.window(
      {on, mixed, disabled, plain, focused, selected, scroll, dateArea, menuBarItem, closedMenu, noFrame})});

  AXReader reader(app.source);
  SurfaceRead read = reader.readSurface(MemoryApp::pid, Surface::window(0));
  EXPECT_EQ(read.title, "Main");
  EXPECT_EQ(read.anchorOrigin, (platform::ui::Point{100, 200}));
  EXPECT_EQ(read.windowFrame, (Rect{100, 172, 400, 328}));
  const SemanticNode& root = read.tree;
  EXPECT_EQ(root.frame, (Rect{0, 0, 400, 300}));
  EXPECT_EQ(root.structuralPath, "root");
  ASSERT_EQ(root.children.size(), 11u);
  const auto& c = root.children;

  EXPECT_EQ(c[0].frame, (Rect{10, 20, 20, 20}));
  EXPECT_EQ(c[0].attributes, (Attributes{{"toggleOn", true}}));
  EXPECT_EQ(c[0].text, "Remember");
  EXPECT_EQ(c[0].structuralPath, "root/toggle[0]");
  EXPECT_EQ(c[1].attributes, (Attributes{{"toggleOn", true}}));
  EXPECT_EQ(c[1].text, "Mixed");
  EXPECT_EQ(c[2].attributes, (Attributes{{"enabled", false}}));
  EXPECT_EQ(c[3].attributes, Attributes{});
  EXPECT_EQ(c[3].text, std::nullopt);
  EXPECT_EQ(c[4].attributes, (Attributes{{"focused", true}}));
  EXPECT_EQ(c[4].text, "typed");
  EXPECT_EQ(c[5].attributes, (Attributes{{"selected", true}}));
  EXPECT_EQ(c[6].attributes, (Attributes{{"scrollContainer", true}}));
  EXPECT_EQ(c[7].role, Role::custom("AXDateTimeArea"));
  EXPECT_EQ(c[7].children.at(0).attributes, (Attributes{{"quorbel.suppress", "tap-target"}}));
  EXPECT_EQ(c[7].children.at(0).structuralPath, "root/AXDateTimeArea[7]/AXIncrementor[0]");
  EXPECT_EQ(c[8].attributes, (Attributes{{"quorbel.suppress", "sibling-overlap"}}));
  EXPECT_EQ(c[9].isVisible, false);
  EXPECT_EQ(c[10].frame, Rect{});
  EXPECT_EQ(c[10].isVisible, true);
  EXPECT_EQ(c[10].text, "Untitled");
  for (const SemanticNode* node : root.flattened()) {
    EXPECT_EQ(node->id, "");
    EXPECT_TRUE(node->isVisible.has_value());
    EXPECT_FALSE(node->zIndex.has_value());
  }
}

// A window whose content holds `count` texts, or `count` groups nested.
SemanticNode readShaped(MemoryApp& app, const std::string& kind, int count) {
  std::vector<ax::AxElement> content;
  if (kind == "list") {
    for (int i = 0; i < count; ++i) content.push_back(app.make("AXStaticText"));
  } else {
    ax::AxElement inner = app.make("AXStaticText");
    for (int i = 0; i < count; ++i) {
      ax::AxElement group = app.make("AXGroup");
      app.children(group, {inner});
      inner = group;
    }
    content.push_back(inner);
  }
  app.windows({app.window(content)});
  AXReader reader(app.source);
  return reader.readTree(MemoryApp::pid, Surface::window(0));
}

int depth(const SemanticNode& node) {
  int deepest = 0;
  for (const SemanticNode& child : node.children) deepest = std::max(deepest, depth(child) + 1);
  return deepest;
}

TEST(AXReaderNodes, IdentifiersBecomeIdsOnlyWhenAsked) {
  MemoryApp app;
  auto save = app.make("AXButton");
  app.set(save, "AXIdentifier", std::string("save"));
  auto blank = app.make("AXStaticText");
  app.set(blank, "AXIdentifier", std::string(""));
  app.windows({app.window({save, blank})});
  AXReader reader(app.source);
  SemanticNode plain = reader.readTree(MemoryApp::pid, Surface::window(0));
  EXPECT_EQ(plain.children[0].id, "");
  SemanticNode identified = reader.readTree(MemoryApp::pid, Surface::window(0), {.identifiersAsIds = true});
  EXPECT_EQ(identified.children[0].id, "save");
  EXPECT_EQ(identified.children[1].id, "");
  EXPECT_EQ(identified.id, "");
}

TEST(AXReaderLimits, BoundsChildrenNodesAndDepth) {
  {
    MemoryApp app;
    SemanticNode tree = readShaped(app, "list", 250);
    EXPECT_EQ(tree.children.size(), 100u);
    EXPECT_EQ(tree.children.back().structuralPath, "root/text[99]");
    EXPECT_EQ(tree.attributes, (Attributes{{"childrenOmitted", 150}}));
  }
  {
    // Groups nested past the depth limit: the read stops 64 levels down and marks the cut.
    MemoryApp app;
    SemanticNode tree = readShaped(app, "deep", 4095);
    EXPECT_EQ(tree.flattened().size(), 65u);
    EXPECT_EQ(depth(tree), 64);
    ASSERT_NE(tree.attribute("quorbel.truncated"), nullptr);
    EXPECT_EQ(*tree.attribute("quorbel.truncated"), AttributeValue("64 levels"));
  }
  {
    // A text exactly 64 levels down is the last level read: nothing is cut.
    MemoryApp app;
    SemanticNode tree = readShaped(app, "deep", 63);
    EXPECT_EQ(depth(tree), 64);
    EXPECT_EQ(tree.attribute("quorbel.truncated"), nullptr);
  }
  {
    MemoryApp app;
    // Groups of 100 texts: 41 groups hold 4100 texts, more than the budget.
    std::vector<ax::AxElement> groups;
    for (int g = 0; g < 41; ++g) {
      std::vector<ax::AxElement> texts;
      for (int i = 0; i < 100; ++i) texts.push_back(app.make("AXStaticText"));
      groups.push_back(app.make("AXGroup"));
      app.children(groups.back(), texts);
    }
    app.windows({app.window(groups)});
    SemanticNode tree = AXReader(app.source).readTree(MemoryApp::pid, Surface::window(0));
    EXPECT_EQ(tree.flattened().size(), 4096u);
    ASSERT_NE(tree.attribute("quorbel.truncated"), nullptr);
    EXPECT_EQ(*tree.attribute("quorbel.truncated"), AttributeValue("4096 nodes"));
    EXPECT_EQ(tree.flattened().back()->structuralPath, "root/container[40]/text[53]");
  }
  {
    MemoryApp app;
    std::vector<ax::AxElement> exact;
    for (int i = 0; i < 4095; ++i) exact.push_back(app.make("AXStaticText"));
    // 100 kept of 4095: well within the budget, so no marker.
    app.windows({app.window(exact)});
    SemanticNode tree = AXReader(app.source).readTree(MemoryApp::pid, Surface::window(0));
    EXPECT_EQ(tree.attribute("quorbel.truncated"), nullptr);
  }
}

TEST(AXReaderPaths, ResolvesStructuralPathsAgainstLiveChildren) {
  MemoryApp app;
  auto text = app.make("AXStaticText");
  auto button = app.make("AXButton");
  auto popover = app.make("AXPopover");
  auto inner = app.make("AXCheckBox");
  app.children(popover, {inner});
  auto host = app.make("AXGroup");
  app.children(host, {text, button, popover});
  AXReader reader(app.source);
  const std::vector<std::pair<std::string, std::optional<ax::AxElement>>> cases{
      {"root", host},
      {"root/button[1]", button},
      {"/root//button[1]/", button},
      {"root/AXPopover[2]/toggle[0]", inner},
      {"root/button[+1]", button},
      {"Root/button[1]", std::nullopt},
      {"", std::nullopt},
      {"node/button[1]", std::nullopt},
      {"root/button", std::nullopt},
      {"root/button[x]", std::nullopt},
      {"root/button[-1]", std::nullopt},
      {"root/button[3]", std::nullopt},
      {"root/text[1]", std::nullopt},
      {"root/button[1]x", std::nullopt},
      {"root/button[]", std::nullopt},
  };
  for (const auto& [path, element] : cases) EXPECT_EQ(reader.elementAtPath(path, host), element) << path;
}

TEST(AXReaderSurfaces, ResolvesAndFailsWithTheirTexts) {
  MemoryApp app;
  AXReader reader(app.source);
  auto read = [&](long pid, Surface surface) { return failureText([&] { reader.readSurface(pid, surface); }); };
  EXPECT_EQ(read(0, Surface::window(0)),
            "the witness host process is unavailable: target PID must be greater than zero");
  EXPECT_EQ(failureText([&] { reader.readAllSurfaces(-1); }),
            "the witness host process is unavailable: target PID must be greater than zero");
  app.fail(ax::applicationElement(MemoryApp::pid), "AXWindows", ax::AxCode::cannotComplete);
  EXPECT_EQ(read(MemoryApp::pid, Surface::window(0)),
            "the host published no accessibility-visible window (AXError -25204)");
  app.set(ax::applicationElement(MemoryApp::pid), "AXWindows", ax::AxElementList{ax::kApplicationElement});
  EXPECT_EQ(read(MemoryApp::pid, Surface::window(0)), AXReader::Failure::noWindow(0).description());
  app.set(ax::applicationElement(MemoryApp::pid), "AXWindows", ax::AxElementList{});
  EXPECT_EQ(read(MemoryApp::pid, Surface::window(0)), AXReader::Failure::noWindow(0).description());

  auto first = app.window({app.make("AXButton")});
  auto second = app.window({}, "Second");
  app.windows({first, second});
  EXPECT_EQ(read(MemoryApp::pid, Surface::window(2)), "no such surface: window:2 \u2014 the app publishes 2 window(s)");
  EXPECT_EQ(read(MemoryApp::pid, Surface::window(-1)), "no such surface: window:-1");
  EXPECT_EQ(read(MemoryApp::pid, Surface::windowToolbar(-1)), "no such surface: window:-1");
  EXPECT_EQ(read(MemoryApp::pid, Surface::windowToolbar(0)),
            "no such surface: toolbar:0 \u2014 window 0 has no toolbar");
  EXPECT_EQ(read(MemoryApp::pid, Surface::menuBar()), "no such surface: menubar \u2014 the app publishes none");
  EXPECT_EQ(read(MemoryApp::pid, Surface::extrasMenuBar()), "no such surface: extras \u2014 the app publishes none");

  // A window with a plain group before its hosting view reads the hosting view;
  // one with neither reads the window itself.
  auto plainGroup = app.make("AXGroup", {0, 0, 5, 5});
  auto hosting = app.make("AXGroup", {20, 30, 50, 50});
  app.set(hosting, "AXSubrole", std::string("AXHostingView"));
  auto framed = app.make("AXWindow", {10, 10, 80, 80});
  app.children(framed, {plainGroup, hosting});
  auto bare = app.make("AXWindow", {40, 40, 80, 80});
  app.children(bare, {app.make("AXButton")});
  app.windows({framed, bare});
  EXPECT_EQ(reader.surfaceRoot(MemoryApp::pid, Surface::window(0)).root, hosting);
  EXPECT_EQ(reader.surfaceRoot(MemoryApp::pid, Surface::window(1)).root, bare);
  EXPECT_EQ(reader.readSurface(MemoryApp::pid, Surface::window(1)).anchorOrigin, (platform::ui::Point{40, 40}));

  app.fail(bare, "AXPosition", ax::AxCode::noValue);
  EXPECT_EQ(read(MemoryApp::pid, Surface::window(1)), AXReader::Failure::anchorUnreadable().description());
}

TEST(AXReaderSurfaces, RefusesWithoutTrust) {
  MemoryApp app;
  app.windows({app.window({})});
  AXReader reader(app.source);
  app.source.setTrusted(false);
  EXPECT_FALSE(reader.isTrusted());
  EXPECT_EQ(failureText([&] { reader.readSurface(MemoryApp::pid, Surface::window(0)); }),
            AXReader::Failure::notTrusted().description());
  EXPECT_EQ(failureText([&] { reader.readAllSurfaces(MemoryApp::pid); }),
            AXReader::Failure::notTrusted().description());
  app.source.setTrusted(true);
  app.fail(ax::applicationElement(MemoryApp::pid), "AXWindows", ax::AxCode::apiDisabled);
  EXPECT_EQ(failureText([&] { reader.readSurface(MemoryApp::pid, Surface::window(0)); }),
            AXReader::Failure::notTrusted().description());
}

TEST(AXReaderSurfaces, AnUnansweredReadOfAnAbsentProcessFailsAsSuch) {
  // No answer from an application that runs on the bus: busy, worth another read.
  // From one that is gone or off the bus: never, said at once, for every kind of read.
  struct Case {
    ax::ProcessPresence presence;
    std::string text;
  };
  const Case cases[] = {
      {ax::ProcessPresence::onBus, "the host published no accessibility-visible window (AXError -25204)"},
      {ax::ProcessPresence::notOnBus, "process 42 is running but is not on the accessibility bus"},
      {ax::ProcessPresence::notRunning, "process 42 is not running"},
  };
  for (const Case& c : cases) {
    MemoryApp app;
    app.fail(ax::applicationElement(MemoryApp::pid), "AXWindows", ax::AxCode::cannotComplete);
    app.fail(ax::applicationElement(MemoryApp::pid), "AXMenuBar", ax::AxCode::cannotComplete);
    app.source.setPresence(MemoryApp::pid, c.presence);
    AXReader reader(app.source);
    EXPECT_EQ(failureText([&] { reader.readSurface(MemoryApp::pid, Surface::window(0)); }), c.text);
    if (c.presence == ax::ProcessPresence::onBus) continue;
    EXPECT_EQ(failureText([&] { reader.readSurface(MemoryApp::pid, Surface::menuBar()); }), c.text);
    EXPECT_EQ(failureText([&] { reader.readAllSurfaces(MemoryApp::pid); }), c.text);
  }
}

TEST(AXReaderSurfaces, ReadsAllSurfacesEachOnItsOwn) {
  MemoryApp app;
  auto bar = app.make("AXMenuBar", {0, 0, 800, 24});
  app.set(ax::applicationElement(MemoryApp::pid), "AXMenuBar", bar.ref);
  app.windows({app.window({app.make("AXButton")})});
  AXReader reader(app.source);
  std::vector<SurfaceTree> all = reader.readAllSurfaces(MemoryApp::pid);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].surface, "window:0");
  EXPECT_EQ(all[0].title, "Main");
  EXPECT_EQ(all[1].surface, "menubar");
  EXPECT_EQ(all[1].title, std::nullopt);
  EXPECT_EQ(all[1].tree->role, Role::Kind::navigation);

  app.fail(ax::applicationElement(MemoryApp::pid), "AXWindows", ax::AxCode::cannotComplete);
  all = reader.readAllSurfaces(MemoryApp::pid);
  ASSERT_EQ(all.size(), 2u);
  foundation::JsonWriter out;
  writeJson(out, all[0]);
  const std::string expected =
      R"json({"error":"the host published no accessibility-visible window (AXError -25204)","surface":"window:*"})json";
  EXPECT_EQ(out.take(), expected);
  EXPECT_EQ(all[1].surface, "menubar");

  app.set(ax::applicationElement(MemoryApp::pid), "AXMenuBar", std::string("none"));
  app.set(ax::applicationElement(MemoryApp::pid), "AXWindows", ax::AxElementList{});
  all = reader.readAllSurfaces(MemoryApp::pid);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].surface, "window:*");
  EXPECT_EQ(all[0].error, AXReader::Failure::noWindow(0).description());
}

TEST(AXReaderPress, PressesByPathAndByName) {
  MemoryApp app;
  auto byValue = app.make("AXTextField");
  app.set(byValue, "AXValue", std::string("Go"));
  auto byDescription = app.make("AXButton");
  app.set(byDescription, "AXDescription", std::string("Go"));
  app.set(byDescription, "AXTitle", std::string("Stop"));
  auto refusing = app.make("AXButton");
  app.set(refusing, "AXTitle", std::string("Refuse"));
  app.source.element(refusing).actions = {"AXPress"};
  app.source.element(refusing).actionCode = ax::AxCode::cannotComplete;
  for (auto e : {byValue, byDescription}) app.source.element(e).actions = {"AXPress"};
  auto window = app.window({byValue, byDescription, refusing});
  auto toolbar = app.make("AXToolbar");
  auto back = app.make("AXButton");
  app.set(back, "AXTitle", std::string("Back"));
  app.source.element(back).actions = {"AXPress"};
  app.children(toolbar, {back});
  ax::AxElementList kids = std::get<ax::AxElementList>(*app.source.element(window).attributes["AXChildren"].value);
  kids.push_back(toolbar.ref);
  app.set(window, "AXChildren", kids);
  app.windows({window});
  AXReader reader(app.source);

  reader.press(MemoryApp::pid, "root/button[1]", Surface::window(0));
  reader.pressNamed(MemoryApp::pid, "Go", Surface::window(0));
  reader.pressNamed(MemoryApp::pid, "Stop", Surface::window(0));
  reader.pressNamed(MemoryApp::pid, "Back", Surface::window(0));
  reader.press(MemoryApp::pid, "root/button[0]", Surface::windowToolbar(0));
  std::vector<ax::AxElement> pressed;
  for (const auto& [element, action] : app.source.performed()) pressed.push_back(element);
  EXPECT_EQ(pressed, (std::vector<ax::AxElement>{byDescription, byValue, byDescription, back, back}));

  EXPECT_EQ(failureText([&] { reader.pressNamed(MemoryApp::pid, "go", Surface::window(0)); }),
            AXReader::Failure::elementNotFound().description());
  EXPECT_EQ(failureText([&] { reader.press(MemoryApp::pid, "root/text[0]", Surface::window(0)); }),
            AXReader::Failure::elementNotFound().description());
  EXPECT_EQ(failureText([&] { reader.pressNamed(MemoryApp::pid, "Refuse", Surface::window(0)); }),
            "the element was found but refused the press (AXError -25204)");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::witness
