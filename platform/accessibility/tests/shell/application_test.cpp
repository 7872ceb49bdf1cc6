// The shell's application answering requests in process: its elements,
// menus, focus, writes and hit tests, and the launch arguments it takes.

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/accessibility/shell/application.hpp"
#include "platform/accessibility/shell/launch_settings.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::platform::accessibility {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(LaunchSettings, TakesLanguageAndAppearanceArguments) {
  struct Case {
    std::vector<std::string> arguments;
    std::string locale;
    ui::ColorScheme scheme;
    std::vector<std::string> left;
  };
  const std::vector<Case> cases{
      {{"app", "-AppleLocale", "de_DE", "-AppleInterfaceStyle", "Dark", "--toolbar"},
       "de_DE",
       ui::ColorScheme::dark,
       {"app", "--toolbar"}},
      {{"app", "-AppleLanguages", "(fr-CA, en)"}, "fr_CA", ui::ColorScheme::light, {"app"}},
      {{"app", "-AppleLanguages", "(ja)", "-AppleLocale", "en_GB"}, "en_GB", ui::ColorScheme::light, {"app"}},
      {{"app", "-AppleInterfaceStyle", "Dark", "-NSRequiresAquaSystemAppearance", "YES"},
       "en_US",
       ui::ColorScheme::light,
       {"app"}},
      {{"app", "--x", "-AppleLocale"}, "en_US", ui::ColorScheme::light, {"app", "--x", "-AppleLocale"}},
  };
  for (const Case& c : cases) {
    LaunchSettings settings = readLaunchSettings(c.arguments);
    EXPECT_EQ(settings.locale, c.locale) << c.arguments[1];
    EXPECT_EQ(settings.colorScheme, c.scheme) << c.arguments[1];
    EXPECT_EQ(settings.arguments, c.left) << c.arguments[1];
  }
}

class ApplicationTest : public ::testing::Test {
 protected:
  ApplicationTest() {
    ::setenv("QUORBELUI_AX_DIR", (scratch / "bus").c_str(), 1);
    app = std::make_unique<Application>(ApplicationOptions{"Notes", "org.example.notes"},
                                        std::vector<std::string>{"notes"}, loop);
    app->setMenuBar({{"File", {{"New", [this] { ++created; }}, {"Close", {}, false}}}});
    WindowOptions window;
    window.title = "Notes";
    window.contentSize = {300, 200};
    window.origin = {50, 40};
    app->addWindow(window, ui::DynamicView([](ui::ViewContext& context) {
                     auto text = context.state(std::string("draft"));
                     return ui::VStack({ui::TextField("Body", text.binding()).accessibilityIdentifier("body"),
                                        ui::Button("Go", [] {})});
                   }));
  }
  ~ApplicationTest() override { ::unsetenv("QUORBELUI_AX_DIR"); }

  AxReply ask(std::string op, AxElementRef element, AxTexts names = {}, std::optional<std::string> name = {},
              std::optional<AxValue> value = {}) {
    AxRequest request;
    request.id = 1;
    request.op = std::move(op);
    request.element = element;
    request.names = std::move(names);
    request.name = std::move(name);
    request.value = std::move(value);
    return app->answer(request);
  }
  std::optional<AxValue> attribute(AxElementRef element, const std::string& name) {
    AxReply reply = ask("attributes", element, {name});
    return reply.values.empty() ? std::nullopt : reply.values[0].value;
  }
  AxElementList children(AxElementRef element) { return std::get<AxElementList>(*attribute(element, "AXChildren")); }
  // The first element below `from` with the role, depth first.
  std::optional<AxElementRef> find(AxElementRef from, const std::string& role) {
    for (AxElementRef child : children(from)) {
      if (std::get<std::string>(*attribute(child, "AXRole")) == role) return child;
      if (auto found = find(child, role)) return found;
    }
    return std::nullopt;
  }

  quorbelui::testing::TemporaryFolder scratch{"ax-app"};
  foundation::MainLoop loop;
  std::unique_ptr<Application> app;
  int created = 0;
};

TEST_F(ApplicationTest, ProjectsWindowsContentAndMenus) {
  AxElementList windows = std::get<AxElementList>(*attribute(kApplicationElement, "AXWindows"));
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(attribute(kApplicationElement, "AXFocusedWindow"), AxValue(windows[0]));
  EXPECT_EQ(attribute(windows[0], "AXPosition"), AxValue(ui::Point{50, 40}));
  EXPECT_EQ(attribute(windows[0], "AXSize"), AxValue(ui::Size{300, 228}));
  AxElementRef content = children(windows[0]).at(0);
  EXPECT_EQ(attribute(content, "AXSubrole"), AxValue(std::string("AXHostingView")));
  EXPECT_EQ(attribute(content, "AXPosition"), AxValue(ui::Point{50, 68}));
  AxElementRef field = *find(content, "AXTextField");
  EXPECT_EQ(attribute(field, "AXParent").has_value(), true);
  EXPECT_EQ(attribute(field, "AXWindow"), AxValue(windows[0]));

  AxReply codes = ask("attributes", *find(content, "AXButton"), {"AXTitle", "AXValue", "AXBogus"});
  ASSERT_EQ(codes.values.size(), 3u);
  EXPECT_EQ(codes.values[0].value, AxValue(std::string("Go")));
  EXPECT_EQ(codes.values[1].code, AxCode::noValue);
  EXPECT_EQ(codes.values[2].code, AxCode::attributeUnsupported);
  EXPECT_EQ(ask("attributes", AxElementRef{999999}, {"AXRole"}).code, AxCode::invalidElement);
  EXPECT_EQ(ask("perform", field, {}, "AXBogus").code, AxCode::actionUnsupported);

  // The menu bar's menus open on a press and have empty frames while closed.
  AxElementRef menuBar = std::get<AxElementRef>(*attribute(kApplicationElement, "AXMenuBar"));
  AxElementRef file = children(menuBar).at(0);
  AxElementRef menu = children(file).at(0);
  EXPECT_EQ(attribute(menu, "AXSize"), AxValue(ui::Size{0, 0}));
  ASSERT_EQ(ask("perform", file, {}, "AXPress").code, AxCode::success);
  EXPECT_EQ(attribute(menu, "AXSize"), AxValue(ui::Size{200, 44}));
  EXPECT_EQ(std::get<ui::Point>(*attribute(menu, "AXPosition")).y, 25);
  EXPECT_EQ(ask("perform", children(menu).at(1), {}, "AXPress").code, AxCode::cannotComplete);
  ASSERT_EQ(ask("perform", children(menu).at(0), {}, "AXPress").code, AxCode::success);
  EXPECT_EQ(created, 1);
  EXPECT_EQ(attribute(menu, "AXSize"), AxValue(ui::Size{0, 0}));

  // A pop-up is an AXMenu under the application until an item is picked.
  app->showPopUp({"", {{"Copy", [this] { created += 10; }}}}, {120, 130});
  AxElementList top = children(kApplicationElement);
  AxElementRef popUp = top.back();
  EXPECT_EQ(attribute(popUp, "AXRole"), AxValue(std::string("AXMenu")));
  EXPECT_EQ(attribute(popUp, "AXParent"), AxValue(kApplicationElement));
  ASSERT_EQ(ask("perform", children(popUp).at(0), {}, "AXPress").code, AxCode::success);
  EXPECT_EQ(created, 11);
  EXPECT_EQ(children(kApplicationElement).size(), top.size() - 1);
}

TEST_F(ApplicationTest, WritesFocusAndHitTests) {
  AxElementRef window = std::get<AxElementList>(*attribute(kApplicationElement, "AXWindows")).at(0);
  AxElementRef field = *find(window, "AXTextField");
  EXPECT_EQ(ask("isSettable", field, {}, "AXValue").value, AxValue(true));
  EXPECT_EQ(ask("isSettable", field, {}, "AXRole").value, AxValue(false));
  EXPECT_EQ(ask("isSettable", field, {}, "AXBogus").code, AxCode::attributeUnsupported);
  ASSERT_EQ(ask("set", field, {}, "AXFocused", true).code, AxCode::success);
  EXPECT_EQ(attribute(kApplicationElement, "AXFocusedUIElement"), AxValue(field));
  ASSERT_EQ(ask("set", field, {}, "AXValue", std::string("Bob")).code, AxCode::success);
  EXPECT_EQ(attribute(field, "AXValue"), AxValue(std::string("Bob")));
  EXPECT_EQ(ask("set", field, {}, "AXRole", std::string("x")).code, AxCode::attributeUnsupported);

  ui::Point at = std::get<ui::Point>(*attribute(field, "AXPosition"));
  ui::Size size = std::get<ui::Size>(*attribute(field, "AXSize"));
  auto hit = [&](ui::Point point) {
    AxRequest request;
    request.op = "elementAtPoint";
    request.point = point;
    return app->answer(request);
  };
  EXPECT_EQ(hit({at.x + size.width / 2, at.y + size.height / 2}).value, AxValue(field));
  EXPECT_EQ(hit({60, 50}).value, AxValue(window));
  EXPECT_EQ(hit({1000, 800}).code, AxCode::noValue);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::platform::accessibility
