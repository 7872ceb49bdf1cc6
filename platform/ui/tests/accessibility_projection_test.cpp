#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/accessibility_names.hpp"
#include "platform/ui/hosting_view.hpp"
#include "platform/ui/tests/accessibility_search.hpp"
#include "platform/ui/ui_error.hpp"

namespace ui = quorbelui::platform::ui;
namespace ax = quorbelui::platform::ui::ax;
using ui::testing::allElements;

namespace {
namespace QUORBELUI_TEST_UNIT {

ui::AccessibilityElement projected(const ui::View& view, ui::Size size = {300, 200}) {
  ui::HostingView host(view);
  host.setFrame({{0, 0}, size});
  return host.accessibilityTree();
}

// The elements directly under the host's own element.
std::vector<ui::AccessibilityElement> topElements(const ui::View& view) { return projected(view).children; }

std::vector<std::string> names(const std::vector<ui::AccessibilityElement>& elements) {
  std::vector<std::string> out;
  for (const auto& element : elements) out.push_back(ui::testing::nameOf(element));
  return out;
}

using Strings = std::vector<std::string>;

TEST(AccessibilityProjection, RolesOfTheViews) {
  struct Row {
    const char* name;
    ui::View view;
    std::string role;
    std::optional<std::string> subrole;
    std::optional<std::string> title;
    std::optional<std::string> description;
    std::optional<ui::AccessibilityValue> value;
    Strings actions;
    Strings settable;
    std::string roleDescription;
  };
  // clang-format off
  const std::vector<Row> rows = {
      {"text", ui::Text("Hello"), ax::staticText, {}, {}, {}, std::string("Hello"), {}, {}, "text"},
      {"button with a composite label",
       ui::Button(ui::HStack({ui::Image::systemName("plus"), ui::Text("Add"), ui::Text("item")}), [] {}),
       ax::button, {}, "Add item", {}, {}, {ax::press}, {ax::focusedAttribute}, "button"},
      {"switch", ui::Toggle("Wi-Fi", ui::Binding<bool>::constant(true)).toggleStyle(ui::ToggleStyle::switchStyle),
       ax::checkBox, ax::switchSubrole, "Wi-Fi", {}, 1.0, {ax::press}, {ax::focusedAttribute}, "switch"},
      {"checkbox", ui::Toggle("Mute", ui::Binding<bool>::constant(false)), ax::checkBox, {}, "Mute", {}, 0.0,
       {ax::press}, {ax::focusedAttribute}, "checkbox"},
      {"slider", ui::Slider(ui::Binding<double>::constant(0.25)), ax::slider, {}, {}, {}, 0.25,
       {ax::increment, ax::decrement}, {ax::focusedAttribute, ax::valueAttribute}, "slider"},
      {"text field", ui::TextField("Email", ui::Binding<std::string>::constant("a@b.c")), ax::textField, {}, {},
       "Email", std::string("a@b.c"), {ax::confirm}, {ax::focusedAttribute, ax::valueAttribute}, "text field"},
      {"image", ui::Image::systemName("star"), ax::image, {}, {}, "star", {}, {}, {}, "image"},
      {"labelled text", ui::Text("42").accessibilityLabel("Answer"), ax::staticText, {}, {}, "Answer",
       std::string("42"), {}, {}, "text"},
      {"labelled button", ui::Button("Go", [] {}).accessibilityLabel("Proceed"), ax::button, {}, "Proceed", {}, {},
       {ax::press}, {ax::focusedAttribute}, "button"},
      {"text with a context menu", ui::Text("Row").contextMenu({{"Copy", true, [] {}}}), ax::staticText, {}, {}, {},
       std::string("Row"), {ax::showMenu}, {}, "text"},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto elements = topElements(row.view);
    ASSERT_EQ(elements.size(), 1u);
    const ui::AccessibilityElement& element = elements.front();
    EXPECT_EQ(element.role, row.role);
    EXPECT_EQ(element.subrole, row.subrole);
    EXPECT_EQ(element.title, row.title);
    EXPECT_EQ(element.description, row.description);
    EXPECT_EQ(element.value, row.value);
    EXPECT_EQ(element.actions, row.actions);
    EXPECT_EQ(element.settable, row.settable);
    EXPECT_EQ(element.roleDescription, row.roleDescription);
    EXPECT_TRUE(element.children.empty());
  }
}

TEST(AccessibilityProjection, ContainersMakeNoElementAndPassTheirContentOnInLayoutOrder) {
  const auto elements = topElements(ui::VStack({
      ui::Text("content").background(ui::Text("behind")).overlay(ui::Text("over")),
      ui::ZStack({ui::Text("back"), ui::Text("front")}).padding(4),
      ui::Group({ui::Text("grouped"), ui::If(true, ui::Text("then"), ui::Text("else"))}),
      ui::Rectangle().frame(10, 10),
      ui::GeometryReader([](const ui::GeometryProxy&) { return ui::Text("measured"); }).frame(80, 20),
  }));
  EXPECT_EQ(names(elements), (Strings{"behind", "content", "over", "back", "front", "grouped", "then", "measured"}));

  const auto group = topElements(ui::VStack({ui::Text("a"), ui::Text("b")})
                                     .accessibilityElement(ui::AccessibilityChildBehavior::contain)
                                     .accessibilityLabel("Pair")
                                     .accessibilityIdentifier("pair"));
  ASSERT_EQ(group.size(), 1u);
  EXPECT_EQ(group[0].role, ax::group);
  EXPECT_EQ(group[0].description, "Pair");
  EXPECT_EQ(group[0].identifier, "pair");
  EXPECT_EQ(names(group[0].children), (Strings{"a", "b"}));
  // The label and identifier belong to the group, not to what it holds.
  EXPECT_FALSE(group[0].children[0].identifier);
}

TEST(AccessibilityProjection, HiddenFadedAndAccessibilityHiddenSubtreesAreLeftOut) {
  const auto elements = topElements(ui::VStack({
      ui::Text("shown"),
      ui::Text("hidden").hidden(),
      ui::VStack({ui::Text("faded")}).opacity(0),
      ui::VStack({ui::Text("half of nothing").opacity(0.5)}).opacity(0),
      ui::Text("half").opacity(0.5),
      ui::Button("secret", [] {}).accessibilityHidden(),
      ui::VStack({ui::Text("inner").accessibilityHidden(false)}).accessibilityHidden(),
      ui::EmptyView(),
  }));
  EXPECT_EQ(names(elements), (Strings{"shown", "half"}));
}

TEST(AccessibilityProjection, AnElementSpansTheModifiersAroundItAtItsDrawnPlace) {
  const ui::View view = ui::VStack(ui::HorizontalAlignment::leading, 0,
                                   {
                                       ui::Text("padded").padding(10),
                                       ui::Button("Wide", [] {}).frame(120, 30),
                                       ui::Text("moved").offset(15, 5),
                                   })
                            .frame(300, 200, ui::Alignment::topLeading());
  ui::HostingView host(view);
  host.setFrame({0, 0, 300, 200});
  const auto root = host.accessibilityTree();
  ASSERT_EQ(root.children.size(), 3u);
  const ui::Rect padded = root.children[0].frame;
  EXPECT_EQ(padded.origin(), (ui::Point{0, 0}));
  const ui::Rect wide = root.children[1].frame;
  EXPECT_EQ(wide, (ui::Rect{0, padded.maxY(), 120, 30}));
  EXPECT_EQ(root.children[2].frame.origin(), (ui::Point{15, wide.maxY() + 5}));
  // The element at a point is the deepest under it; outside the bounds there is none.
  EXPECT_EQ(host.accessibilityElementAt({wide.midX(), wide.midY()}), root.children[1].id);
  EXPECT_EQ(host.accessibilityElementAt({290, 190}), root.id);
  EXPECT_EQ(host.accessibilityElementAt({301, 10}), std::nullopt);
}

TEST(AccessibilityProjection, IdsSurviveRelayoutAndReevaluationAndAreNeverReused) {
  auto showDetail = std::make_shared<std::optional<ui::State<bool>>>();
  auto counter = std::make_shared<std::optional<ui::State<int>>>();
  ui::HostingView host(ui::DynamicView([showDetail, counter](ui::ViewContext& context) -> ui::View {
    *showDetail = context.state(true);
    *counter = context.state(0);
    return ui::VStack({
        ui::Text("Count " + std::to_string((*counter)->value())),
        ui::If((*showDetail)->value(), ui::Button("Detail", [] {})),
        ui::ScrollView(ui::Text("inside")).frame(100, 40),
    });
  }));
  host.setFrame({0, 0, 300, 200});
  auto idsOf = [&host] {
    const ui::AccessibilityElement root = host.accessibilityTree();
    std::vector<ui::AccessibilityId> ids;
    for (const auto* element : allElements(root)) ids.push_back(element->id);
    return ids;
  };
  const auto first = idsOf();
  ASSERT_EQ(first.size(), 6u);  // host, text, button, scroll area, its text, its scroll bar
  EXPECT_EQ(std::set<ui::AccessibilityId>(first.begin(), first.end()).size(), first.size());

  host.setFrame({0, 0, 500, 400});
  (*counter)->set(1);
  EXPECT_EQ(idsOf(), first);
  EXPECT_EQ(ui::testing::textOf(host.accessibilityTree().children[0]), "Count 1");

  (*showDetail)->set(false);
  EXPECT_EQ(idsOf().size(), 5u);
  (*showDetail)->set(true);
  const auto again = idsOf();
  ASSERT_EQ(again.size(), 6u);
  const std::set<ui::AccessibilityId> before(first.begin(), first.end());
  EXPECT_EQ(before.count(again[2]), 0u) << "the branch that went away came back with a used id";
  EXPECT_EQ(again[1], first[1]);
  EXPECT_EQ(again[3], first[3]);
}

TEST(AccessibilityProjection, ContextMenusShowOnARightClickAndOnAXShowMenu) {
  int copies = 0;
  ui::HostingView host(
      ui::Button("Options", [] {}).contextMenu({{"Copy", true, [&copies] { ++copies; }}, {"Paste", false, [] {}}}));
  host.setFrame({0, 0, 200, 100});
  std::vector<std::pair<std::vector<std::string>, ui::Point>> shown;
  host.setContextMenuHandler([&shown](const std::vector<ui::ContextMenuItem>& items, ui::Point point) {
    std::vector<std::string> titles;
    for (const auto& item : items) titles.push_back(item.title + (item.enabled ? "" : " (disabled)"));
    shown.emplace_back(titles, point);
    items.front().action();
  });
  const auto button = host.accessibilityTree().children.at(0);
  EXPECT_EQ(button.actions, (Strings{ax::press, ax::showMenu}));
  EXPECT_TRUE(host.handle(ui::MouseEvent{ui::MouseEvent::Kind::rightDown, {button.frame.x + 1, button.frame.y + 1}}));
  EXPECT_FALSE(host.handle(ui::MouseEvent{ui::MouseEvent::Kind::rightDown, {1, 1}}));
  EXPECT_EQ(host.performAccessibilityAction(button.id, ax::showMenu), ui::AccessibilityResult::done);
  const Strings titles{"Copy", "Paste (disabled)"};
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], std::make_pair(titles, ui::Point{button.frame.x + 1, button.frame.y + 1}));
  EXPECT_EQ(shown[1], std::make_pair(titles, ui::Point{button.frame.midX(), button.frame.midY()}));
  EXPECT_EQ(copies, 2);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace

namespace {
namespace QUORBELUI_TEST_UNIT {

// Groups nested `levels` deep around one text, each an element of its own.
ui::View nested(int levels) {
  ui::View view = ui::Text("Deepest");
  for (int i = 0; i < levels; ++i)
    view = ui::VStack({view}).accessibilityElement(ui::AccessibilityChildBehavior::contain);
  return view;
}

TEST(AccessibilityProjection, DeepNestingIsServedUpToItsBoundAndRefusedBeyondWithoutCrashing) {
  // Five hundred groups (a thousand nested views) are laid out, drawn and projected whole.
  ui::HostingView deep(nested(500));
  deep.setFrame({{0, 0}, {300, 200}});
  EXPECT_EQ(deep.draw().width, 300);
  ui::AccessibilityElement element = deep.accessibilityTree();
  int depth = 0;
  for (const ui::AccessibilityElement* at = &element; !at->children.empty(); at = &at->children.front()) ++depth;
  EXPECT_EQ(depth, 501);

  // Beyond the bound: a clear error, not a stack overflow.
  for (int levels : {520, 1100}) {
    ui::HostingView deeper(nested(levels));
    deeper.setFrame({{0, 0}, {300, 200}});
    try {
      deeper.accessibilityTree();
      ADD_FAILURE() << levels;
    } catch (const ui::UiError& error) {
      EXPECT_EQ(error.errorCase(), ui::UiError::Case::nestedTooDeeply);
      EXPECT_STREQ(error.what(),
                   "the view hierarchy nests more than 1024 levels deep; flatten it so that it can be laid out and "
                   "drawn.");
    }
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
