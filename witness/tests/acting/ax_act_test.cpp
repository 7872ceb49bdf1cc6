#include "witness/acting/ax_act.hpp"

#include <gtest/gtest.h>

#include "witness/tests/input/recording_input.hpp"
#include "witness/tests/reading/memory_app.hpp"

namespace quorbelui::witness {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::MemoryApp;
using testing::RecordingInput;
namespace ax = platform::accessibility;

TEST(AXActionParse, ReadsVerbsAndValues) {
  auto perform = [](std::string name) {
    AXAction a;
    a.kind = AXAction::Kind::perform;
    a.text = std::move(name);
    return a;
  };
  auto with = [](AXAction::Kind kind, auto change) {
    AXAction a;
    a.kind = kind;
    change(a);
    return a;
  };
  auto none = [](AXAction&) {};
  using K = AXAction::Kind;
  using V = std::optional<std::string_view>;
  const std::vector<std::tuple<std::string, V, std::optional<AXAction>>> cases{
      {"press", "ignored", perform("AXPress")},
      {"scroll-to-visible", {}, perform("AXScrollToVisible")},
      {"show-menu", {}, perform("AXShowMenu")},
      {"ax:AXShowMenu", {}, perform("AXShowMenu")},
      {"ax:", {}, std::nullopt},
      {"AX:AXPress", {}, std::nullopt},
      {"Press", {}, std::nullopt},
      {"set-value", "", with(K::setValue, none)},
      {"set-value", {}, std::nullopt},
      {"focus", "x", with(K::focus, none)},
      {"scroll-to", "0", with(K::scrollTo, [](AXAction& a) { a.fraction = 0; })},
      {"scroll-to", "1", with(K::scrollTo, [](AXAction& a) { a.fraction = 1; })},
      {"scroll-to", "0.25", with(K::scrollTo, [](AXAction& a) { a.fraction = 0.25; })},
      {"scroll-to", "1e-1", with(K::scrollTo, [](AXAction& a) { a.fraction = 0.1; })},
      {"scroll-to", "0x0.8p0", with(K::scrollTo, [](AXAction& a) { a.fraction = 0.5; })},
      {"scroll-to", "1.5", std::nullopt},
      {"scroll-to", "-0.5", std::nullopt},
      {"scroll-to", " 0.5", std::nullopt},
      {"scroll-to", "0.5 ", std::nullopt},
      {"scroll-to", "nan", std::nullopt},
      {"scroll-to", "0,5", std::nullopt},
      {"scroll-to", {}, std::nullopt},
      {"type", "hi", with(K::type, [](AXAction& a) { a.text = "hi"; })},
      {"type", "", std::nullopt},
      {"click", "x", with(K::click, none)},
      {"hover", {}, with(K::hover, none)},
      {"key", "cmd+z",
       with(K::key,
            [](AXAction& a) {
              a.chord = {6, 0x100000};
            })},
      {"key", "cmd+hyper", std::nullopt},
      {"key", {}, std::nullopt},
      {"drag", "10, 20",
       with(K::drag,
            [](AXAction& a) {
              a.to = {10, 20};
            })},
      {"drag", "-10,\t-20",
       with(K::drag,
            [](AXAction& a) {
              a.to = {-10, -20};
            })},
      {"drag", "1,2,3", std::nullopt},
      {"drag", "1,", std::nullopt},
      {"drag", "inf,2", std::nullopt},
      {"drag", "1,\n2", std::nullopt},
      {"wiggle", {}, std::nullopt},
  };
  for (const auto& [verb, value, action] : cases)
    EXPECT_EQ(AXAction::parse(verb, value), action) << verb << " " << value.value_or("(none)");
  EXPECT_EQ(AXAction::verbs().size(), 18u);
  EXPECT_EQ(AXAction::verbs().front(), "press");
  EXPECT_EQ(AXAction::verbs().back(), "ax:<AXName>");
}

TEST(AXActionParse, DescribesActions) {
  const std::vector<std::pair<std::pair<std::string, std::optional<std::string_view>>, std::string>> cases{
      {{"press", {}}, "AXPress"},
      {{"ax:AXRaise", {}}, "AXRaise"},
      {{"set-value", "x"}, "set-value"},
      {{"scroll-to", "0.5"}, "scroll-to 0.5"},
      {{"scroll-to", "1"}, "scroll-to 1.0"},
      {{"scroll-to", "0"}, "scroll-to 0.0"},
      {{"scroll-to", "0.00001"}, "scroll-to 1e-05"},
      {{"scroll-to", "0.1"}, "scroll-to 0.1"},
      {{"type", "x"}, "type"},
      {{"key", "a"}, "key"},
      {{"drag", "1,2"}, "drag"},
      {{"focus", {}}, "focus"},
      {{"click", {}}, "click"},
      {{"hover", {}}, "hover"},
  };
  for (const auto& [input, text] : cases)
    EXPECT_EQ(AXAction::parse(input.first, input.second)->description(), text) << input.first;
}

// A window with a form; the application's key window and focus set per test.
struct ActingFixture {
  MemoryApp app;
  RecordingInput recording;
  std::vector<std::chrono::milliseconds> waits;
  ax::AxElement window, image, field, password, readOnly, zeroWidth, scroll, bar, button, inner;

  ActingFixture() {
    image = app.make("AXImage", {110, 220, 40, 20});
    field = app.make("AXTextField");
    password = app.make("AXTextField");
    app.set(password, "AXSubrole", std::string("AXSecureTextField"));
    readOnly = app.make("AXTextField");
    app.set(readOnly, "AXValue", std::string(""));
    zeroWidth = app.make("AXButton", {0, 0, 0, 10});
    scroll = app.make("AXScrollArea");
    bar = app.make("AXScrollBar");
    app.set(scroll, "AXVerticalScrollBar", bar.ref);
    app.source.element(bar).settable = {"AXValue"};
    button = app.make("AXButton");
    app.source.element(button).actions = {"AXPress", "AXShowMenu"};
    inner = app.make("AXGroup");
    for (auto e : {field, password, readOnly}) app.source.element(e).settable = {"AXFocused"};
    window = app.window({image, field, password, readOnly, zeroWidth, scroll, button});
    app.windows({window});
    for (auto e : {field, password, readOnly}) app.set(e, "AXWindow", window.ref);
    focusOn(window, field);
  }

  void focusOn(ax::AxElement keyWindow, ax::AxElement focused) {
    app.set(ax::applicationElement(MemoryApp::pid), "AXFocusedWindow", keyWindow.ref);
    app.set(ax::applicationElement(MemoryApp::pid), "AXFocusedUIElement", focused.ref);
  }

  ActingInput input() {
    return {[this] { return recording.input(); },
            [this](long pid, const Rect& frame) {
              EXPECT_EQ(frame, (Rect{100, 172, 400, 328}));
              return NativeInput::pinned(recording.operations(), pid, 7);
            },
            [this](std::chrono::milliseconds pause) { waits.push_back(pause); }};
  }

  std::string act(const std::string& path, const std::string& verb, std::optional<std::string_view> value = {}) {
    AXReader reader(app.source);
    try {
      witness::act(reader, input(), MemoryApp::pid, path, Surface::window(0), *AXAction::parse(verb, value));
    } catch (const Error& failure) {
      return failure.what();
    }
    return "";
  }
};

TEST(AXAct, PerformsOrFallsBackToAClick) {
  ActingFixture f;
  EXPECT_EQ(f.act("root/button[6]", "press"), "");
  EXPECT_EQ(f.app.source.performed().size(), 1u);
  EXPECT_EQ(f.act("root/button[6]", "increment"),
            "the element does not support AXIncrement; it advertises AXPress, AXShowMenu");
  EXPECT_EQ(f.act("root/image[0]", "increment"), "the element does not support AXIncrement; it advertises no actions");
  EXPECT_EQ(f.act("root/image[0]", "ax:AXPress"), "");
  ASSERT_EQ(f.recording.batches.size(), 1u);
  EXPECT_EQ(f.recording.batches[0].at(0).kind, "leftDown");
  EXPECT_EQ(f.recording.batches[0].at(0).point, (platform::ui::Point{130, 230}));
  EXPECT_EQ(f.act("root/button[4]", "click"), AXReader::Failure::anchorUnreadable().description());
  EXPECT_EQ(f.act("root/button[9]", "click"), AXReader::Failure::elementNotFound().description());

  AXReader reader(f.app.source);
  try {
    act(reader, f.input(), 1, "root", Surface::window(0), *AXAction::parse("click", {}));
    FAIL();
  } catch (const NativeInput::Failure& failure) {
    EXPECT_EQ(failure, NativeInput::Failure::invalidPID());
  }
}

TEST(AXAct, TypesOnlyWhereKeystrokesArrive) {
  const std::string prefix = "typed input cannot be delivered: ";
  const std::string suffix =
      ". Typed input needs the app's window to be key (frontmost); QuorbelUI does not activate apps, so bring the "
      "window forward and retry";
  ActingFixture f;
  EXPECT_EQ(f.act("root/textField[1]", "type", "x"), "");
  f.app.fail(ax::applicationElement(MemoryApp::pid), "AXFocusedWindow", ax::AxCode::noValue);
  EXPECT_EQ(f.act("root/textField[1]", "type", "x"),
            prefix + "the app has no key window, so keystrokes sent to it are dropped" + suffix);
  auto other = f.app.make("AXWindow");
  f.focusOn(other, f.field);
  EXPECT_EQ(f.act("root/textField[1]", "key", "cmd+a"),
            prefix + "the target element is in a window that is not the app's key window" + suffix);
  f.focusOn(f.window, f.button);
  EXPECT_EQ(
      f.act("root/textField[1]", "type", "x"),
      prefix + "keyboard focus is not on the target element, so keystrokes would reach a different control" + suffix);

  // Focus three levels inside the target is accepted; eight levels inside is not.
  auto chain = [&](int levels) {
    ax::AxElement parent = f.field;
    ax::AxElement child = f.field;
    for (int i = 0; i < levels; ++i) {
      child = f.app.make("AXGroup");
      f.app.set(child, "AXParent", parent.ref);
      parent = child;
    }
    return child;
  };
  f.focusOn(f.window, chain(3));
  EXPECT_EQ(f.act("root/textField[1]", "type", "x"), "");
  f.focusOn(f.window, chain(8));
  EXPECT_NE(f.act("root/textField[1]", "type", "x"), "");
}

TEST(AXAct, SetsValuesAndReadsTypedTextBack) {
  ActingFixture f;
  // A field whose value cannot be read is not checked.
  EXPECT_EQ(f.act("root/textField[1]", "set-value", "Ada"), "");
  ASSERT_EQ(f.recording.batches.size(), 2u);
  EXPECT_EQ(f.recording.batches[0].at(0).code, 0);
  EXPECT_EQ(f.recording.batches[0].at(0).flags, 0x100000);
  EXPECT_EQ(f.recording.batches[1].at(0).text, "Ada");
  EXPECT_TRUE(f.waits.empty());

  f.focusOn(f.window, f.readOnly);
  EXPECT_EQ(f.act("root/textField[3]", "set-value", "Ada"),
            "the keystrokes were posted but the field does not hold the requested text (requested 3 characters, "
            "field reads 0); the input did not take effect");
  EXPECT_EQ(f.waits, std::vector<std::chrono::milliseconds>(7, std::chrono::milliseconds(50)));

  f.waits.clear();
  f.app.set(f.password, "AXValue", std::string("\u2022"));
  f.focusOn(f.window, f.password);
  EXPECT_EQ(f.act("root/textField[2]", "set-value", "secret"), "");
  EXPECT_TRUE(f.waits.empty());

  f.recording.batches.clear();
  f.focusOn(f.window, f.field);
  EXPECT_EQ(f.act("root/textField[1]", "set-value", ""), "");
  ASSERT_EQ(f.recording.batches.size(), 2u);
  EXPECT_EQ(f.recording.batches[1].at(0).code, 51);

  EXPECT_EQ(f.act("root/button[6]", "set-value", "x"), "the element does not accept a write to AXValue");
  EXPECT_EQ(f.act("root/button[6]", "focus"), "the element does not accept a write to AXFocused");
}

TEST(AXAct, ScrollsThroughTheVerticalScrollBar) {
  ActingFixture f;
  EXPECT_EQ(f.act("root/container[5]", "scroll-to", "1"), "");
  EXPECT_EQ(f.app.source.element(f.bar).attributes["AXValue"].value, ax::AxValue(1.0));
  EXPECT_EQ(f.act("root/button[6]", "scroll-to", "0.5"),
            "the element does not support scroll-to; it advertises AXPress, AXShowMenu");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::witness
