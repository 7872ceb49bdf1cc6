#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/accessibility_names.hpp"
#include "platform/ui/hosting_view.hpp"
#include "platform/ui/key_codes.hpp"
#include "platform/ui/tests/accessibility_search.hpp"

namespace ui = quorbelui::platform::ui;
namespace ax = quorbelui::platform::ui::ax;
using ui::testing::element;
using ui::testing::numberOf;
using ui::testing::textOf;

namespace {
namespace QUORBELUI_TEST_UNIT {

struct Form {
  std::string name;
  std::string password;
  bool notify = false;
  double volume = 5;
  int saves = 0;
  int deletes = 0;
  std::vector<bool> hovers;
  std::vector<ui::AccessibilityNotification> notifications;
};

// A binding to a member of the form that re-evaluates the view on writes.
template <typename T>
ui::Binding<T> bind(const std::shared_ptr<Form>& form, T Form::*member, const ui::State<int>& revision) {
  return ui::Binding<T>([form, member] { return (*form).*member; },
                        [form, member, revision](T value) {
                          (*form).*member = std::move(value);
                          revision.set(revision.value() + 1);
                        });
}

ui::View formView(const std::shared_ptr<Form>& form) {
  return ui::DynamicView([form](ui::ViewContext& context) -> ui::View {
    const ui::State<int> revision = context.state(0);
    std::vector<ui::View> rows;
    for (int i = 0; i < 30; ++i) rows.push_back(ui::Text("Row " + std::to_string(i)).frame(180, 20));
    return ui::VStack(ui::HorizontalAlignment::leading, 6,
                      {
                          ui::TextField("Name", bind(form, &Form::name, revision)).frame(200, std::nullopt),
                          ui::SecureField("Password", bind(form, &Form::password, revision)).frame(200, std::nullopt),
                          ui::Toggle("Notify", bind(form, &Form::notify, revision)),
                          ui::Slider(bind(form, &Form::volume, revision), 0, 10).frame(200, std::nullopt),
                          ui::Button("Save", [form] { ++form->saves; }),
                          ui::Button("Delete", [form] { ++form->deletes; }).disabled(),
                          ui::Text("Hover me").onHover([form](bool inside) { form->hovers.push_back(inside); }),
                          ui::ScrollView(ui::VStack(ui::HorizontalAlignment::leading, 0, rows)).frame(200, 100),
                      })
        .padding(10);
  });
}

class FormInput : public ::testing::Test {
 protected:
  FormInput() : form(std::make_shared<Form>()), host(formView(form)) {
    host.setFrame({0, 0, 240, 400});
    host.setAccessibilityNotificationHandler([form = form](const ui::AccessibilityNotification& notification) {
      form->notifications.push_back(notification);
    });
  }

  ui::AccessibilityElement tree() { return host.accessibilityTree(); }
  const ui::AccessibilityElement& nameField(const ui::AccessibilityElement& root) {
    return element(root, ax::textField, "Name");
  }
  void click(const ui::Rect& frame) {
    const ui::Point centre{frame.midX(), frame.midY()};
    host.handle(ui::MouseEvent{ui::MouseEvent::Kind::leftDown, centre});
    host.handle(ui::MouseEvent{ui::MouseEvent::Kind::leftUp, centre});
  }
  void type(const std::string& text) { host.handle(ui::KeyEvent{0, 0, text}); }
  void key(std::uint16_t code, std::uint64_t flags = 0) { host.handle(ui::KeyEvent{code, flags, std::nullopt}); }

  std::shared_ptr<Form> form;
  ui::HostingView host;
};

TEST_F(FormInput, AClickFocusesTheFieldThatThenTakesTextSelectAllAndBackspace) {
  const auto before = tree();
  const ui::AccessibilityId field = nameField(before).id;
  EXPECT_FALSE(nameField(before).focused);
  key(ui::KeyCode::a);  // nothing is focused: dropped
  EXPECT_EQ(form->name, "");

  click(nameField(before).frame);
  EXPECT_EQ(host.focusedAccessibilityElement(), field);
  const auto focused = tree();
  EXPECT_TRUE(nameField(focused).focused);

  type("h\xC3\xA9llo \xF0\x9F\x91\x8B");
  EXPECT_EQ(form->name, "h\xC3\xA9llo \xF0\x9F\x91\x8B");
  const auto typed = tree();
  EXPECT_EQ(textOf(nameField(typed)), "h\xC3\xA9llo \xF0\x9F\x91\x8B");

  key(ui::KeyCode::a, ui::ModifierFlag::command);
  type("x");
  EXPECT_EQ(form->name, "x");
  key(ui::KeyCode::a, ui::ModifierFlag::control);
  key(ui::KeyCode::backspace);
  EXPECT_EQ(form->name, "");

  // A waving hand with a skin tone is one character of two code points.
  type("ok\xF0\x9F\x91\x8B\xF0\x9F\x8F\xBD");
  key(ui::KeyCode::backspace);
  EXPECT_EQ(form->name, "ok");
  // Keys without text type their US-layout character; command makes any other key a shortcut only.
  key(29);
  key(18, ui::ModifierFlag::shift);
  key(7, ui::ModifierFlag::command);
  EXPECT_EQ(form->name, "ok0!");
}

TEST_F(FormInput, TabMovesFocusInElementOrderSkippingWhatCannotTakeIt) {
  const auto root = tree();
  ASSERT_EQ(host.setAccessibilityFocus(nameField(root).id), ui::AccessibilityResult::done);
  std::vector<std::string> visited;
  for (int i = 0; i < 6; ++i) {
    key(ui::KeyCode::tab);
    const auto now = tree();
    visited.push_back(ui::testing::nameOf(*ui::testing::withId(now, *host.focusedAccessibilityElement())));
  }
  // The slider is known by no name; the disabled button is skipped; the order wraps.
  EXPECT_EQ(visited, (std::vector<std::string>{"Password", "Notify", "", "Save", "Name", "Password"}));
}

TEST_F(FormInput, ActionsAndValuesOfTheControls) {
  auto root = tree();
  const auto& slider = *ui::testing::withRole(root, ax::slider);
  EXPECT_EQ(numberOf(slider), 5);
  EXPECT_EQ(slider.minValue, 0);
  EXPECT_EQ(slider.maxValue, 10);
  EXPECT_EQ(host.performAccessibilityAction(slider.id, ax::increment), ui::AccessibilityResult::done);
  EXPECT_DOUBLE_EQ(form->volume, 6);
  const auto stepped = tree();
  EXPECT_DOUBLE_EQ(numberOf(*ui::testing::withRole(stepped, ax::slider)), 6);

  EXPECT_EQ(host.performAccessibilityAction(element(root, ax::button, "Delete").id, ax::press),
            ui::AccessibilityResult::disabled);
  EXPECT_FALSE(element(root, ax::button, "Delete").enabled);
  click(element(root, ax::button, "Delete").frame);
  EXPECT_FALSE(
      host.tap({element(root, ax::button, "Delete").frame.midX(), element(root, ax::button, "Delete").frame.midY()}));
  EXPECT_EQ(form->deletes, 0);
  click(element(root, ax::button, "Save").frame);
  EXPECT_EQ(form->saves, 1);
  EXPECT_EQ(host.setAccessibilityFocus(element(root, ax::button, "Save").id), ui::AccessibilityResult::done);
  key(ui::KeyCode::space);
  EXPECT_EQ(form->saves, 2);

  const auto& toggle = element(root, ax::checkBox, "Notify");
  EXPECT_EQ(numberOf(toggle), 0);
  EXPECT_EQ(host.performAccessibilityAction(toggle.id, ax::press), ui::AccessibilityResult::done);
  const auto pressed = tree();
  EXPECT_EQ(numberOf(element(pressed, ax::checkBox, "Notify")), 1);

  // A down on the slider sets it from x, and a drag moves it on.
  const ui::Rect track = ui::testing::withRole(root, ax::slider)->frame;
  host.handle(ui::MouseEvent{ui::MouseEvent::Kind::leftDown, {track.x, track.midY()}});
  EXPECT_DOUBLE_EQ(form->volume, 0);
  host.handle(ui::MouseEvent{ui::MouseEvent::Kind::leftDragged, {track.maxX() + 30, track.midY()}});
  EXPECT_DOUBLE_EQ(form->volume, 10);
  host.handle(ui::MouseEvent{ui::MouseEvent::Kind::leftUp, {track.maxX() + 30, track.midY()}});

  // Results for what cannot be done.
  EXPECT_EQ(host.performAccessibilityAction(999999, ax::press), ui::AccessibilityResult::invalidElement);
  EXPECT_EQ(host.performAccessibilityAction(root.id, ax::press), ui::AccessibilityResult::unsupported);
  EXPECT_EQ(host.setAccessibilityFocus(root.id), ui::AccessibilityResult::notSettable);
  EXPECT_EQ(host.performAccessibilityAction(toggle.id, ax::increment), ui::AccessibilityResult::unsupported);
  EXPECT_EQ(host.setAccessibilityValue(toggle.id, 1.0), ui::AccessibilityResult::notSettable);
  EXPECT_EQ(host.setAccessibilityValue(slider.id, std::string("3")), ui::AccessibilityResult::unsupported);
  EXPECT_EQ(host.setAccessibilityFocus(element(root, ax::staticText, "Hover me").id),
            ui::AccessibilityResult::notSettable);
  EXPECT_EQ(host.setAccessibilityFocus(element(root, ax::button, "Delete").id), ui::AccessibilityResult::disabled);
}

TEST_F(FormInput, TheSecureFieldShowsBulletsAndItsTextNeverLeavesIt) {
  const auto root = tree();
  const auto& secure = element(root, ax::textField, "Password");
  EXPECT_EQ(secure.subrole, ax::secureTextField);
  EXPECT_EQ(secure.roleDescription, "secure text field");
  click(secure.frame);
  type("abc");
  EXPECT_EQ(form->password, "abc");
  const auto now = tree();
  const auto& after = element(now, ax::textField, "Password");
  EXPECT_EQ(textOf(after), "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
  // Replaced by text of the same length, the bullets stay but the change is still reported.
  form->notifications.clear();
  EXPECT_EQ(host.setAccessibilityValue(secure.id, std::string("xyz")), ui::AccessibilityResult::done);
  EXPECT_EQ(form->password, "xyz");
  EXPECT_EQ(
      form->notifications,
      (std::vector<ui::AccessibilityNotification>{{ui::AccessibilityNotification::Kind::valueChanged, secure.id}}));
  const auto final = tree();
  for (const auto* each : ui::testing::allElements(final)) {
    EXPECT_EQ(ui::testing::nameOf(*each).find("xyz"), std::string::npos) << each->role;
  }
}

TEST_F(FormInput, TheScrollViewScrollsByItsBarAndByTheWheelAndKeepsRowFrames) {
  auto root = tree();
  const auto* area = ui::testing::withRole(root, ax::scrollArea);
  ASSERT_NE(area, nullptr);
  ASSERT_TRUE(area->verticalScrollBar);
  const auto& bar = area->children.back();
  EXPECT_EQ(bar.id, *area->verticalScrollBar);
  EXPECT_EQ(bar.role, ax::scrollBar);
  EXPECT_EQ(numberOf(bar), 0);
  // Rows scrolled out keep their frames, below the area.
  EXPECT_EQ(area->children.size(), 31u);
  EXPECT_GT(element(root, ax::staticText, "Row 29").frame.y, area->frame.maxY());

  EXPECT_EQ(host.setAccessibilityValue(bar.id, 1.0), ui::AccessibilityResult::done);
  root = tree();
  area = ui::testing::withRole(root, ax::scrollArea);
  const ui::Rect last = element(root, ax::staticText, "Row 29").frame;
  EXPECT_DOUBLE_EQ(last.maxY(), area->frame.maxY());
  EXPECT_EQ(numberOf(area->children.back()), 1);
  EXPECT_EQ(host.accessibilityElementAt({last.midX(), last.midY()}), element(root, ax::staticText, "Row 29").id);

  // The wheel moves the content down by its delta, within the ends.
  const ui::Rect areaFrame = area->frame;  // `area` points into `root`, replaced below
  host.handle(ui::MouseEvent{ui::MouseEvent::Kind::scroll, {areaFrame.midX(), areaFrame.midY()}, 1, 50});
  root = tree();
  EXPECT_DOUBLE_EQ(element(root, ax::staticText, "Row 29").frame.y, last.y + 50);
  host.handle(ui::MouseEvent{ui::MouseEvent::Kind::scroll, {areaFrame.midX(), areaFrame.midY()}, 1, 5000});
  const auto top = tree();
  EXPECT_EQ(numberOf(ui::testing::withRole(top, ax::scrollArea)->children.back()), 0);
}

TEST_F(FormInput, AHoverEntersAndLeaves) {
  const auto root = tree();
  const ui::Rect frame = element(root, ax::staticText, "Hover me").frame;
  host.handle(ui::MouseEvent{ui::MouseEvent::Kind::moved, {frame.midX(), frame.midY()}});
  host.handle(ui::MouseEvent{ui::MouseEvent::Kind::moved, {frame.midX() + 1, frame.midY()}});
  host.handle(ui::MouseEvent{ui::MouseEvent::Kind::moved, {frame.maxX() + 300, frame.midY()}});
  EXPECT_EQ(form->hovers, (std::vector<bool>{true, false}));
}

TEST_F(FormInput, NotificationsArriveOncePerChange) {
  using Kind = ui::AccessibilityNotification::Kind;
  const auto root = tree();
  const ui::AccessibilityId field = nameField(root).id;
  const ui::AccessibilityId toggle = element(root, ax::checkBox, "Notify").id;
  click(nameField(root).frame);
  click(nameField(root).frame);  // already focused: no second report
  type("Ada");
  type("");  // nothing typed, nothing changed
  host.layoutSubtreeIfNeeded();
  host.setNeedsLayout();
  host.layoutSubtreeIfNeeded();  // a relayout changes no value
  host.performAccessibilityAction(toggle, ax::press);
  EXPECT_EQ(form->notifications,
            (std::vector<ui::AccessibilityNotification>{
                {Kind::focusChanged, field}, {Kind::valueChanged, field}, {Kind::valueChanged, toggle}}));
}


TEST(SecureField, DrawsOneBulletPerCharacterAndNeverItsText) {
  auto drawn = [](const ui::View& view) {
    ui::HostingView host(view.frame(160, 30));
    host.setFrame({0, 0, 160, 30});
    return host.draw();
  };
  const std::string secret = "ab\xF0\x9F\x91\x8B\xF0\x9F\x8F\xBD";
  const auto secure = drawn(ui::SecureField("Password", ui::Binding<std::string>::constant(secret)));
  EXPECT_EQ(secure, drawn(ui::TextField("Password",
                                        ui::Binding<std::string>::constant("\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2"))));
  EXPECT_NE(secure, drawn(ui::TextField("Password", ui::Binding<std::string>::constant(secret))));
}
}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
