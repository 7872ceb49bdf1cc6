#include "witness/input/native_input.hpp"

#include <gtest/gtest.h>

#include "witness/tests/failure_text.hpp"
#include "witness/tests/input/recording_input.hpp"

namespace quorbelui::witness {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::failureText;

using testing::RecordingInput;
using F = NativeInput::Failure;

TEST(KeyChord, ParsesTheGrammar) {
  const std::vector<std::pair<std::string, std::optional<KeyChord>>> cases{
      {"cmd+shift+z", KeyChord{6, 0x120000}},
      {"CMD + A", KeyChord{0, 0x100000}},
      {"a", KeyChord{0, 0}},
      {"ctrl+option+alt", std::nullopt},
      {"control+alt+f12", KeyChord{111, 0xC0000}},
      {"command+\tTab", KeyChord{48, 0x100000}},
      {"return", KeyChord{36, 0}},
      {"enter", KeyChord{36, 0}},
      {"esc", KeyChord{53, 0}},
      {"escape", KeyChord{53, 0}},
      {"\\", KeyChord{42, 0}},
      {"`", KeyChord{50, 0}},
      {"backspace", KeyChord{51, 0}},
      {"delete", KeyChord{117, 0}},
      {"shift", std::nullopt},
      {"cmd+cmd+a", std::nullopt},
      {"a+cmd", std::nullopt},
      {"cmd++a", std::nullopt},
      {"cmd+", std::nullopt},
      {"", std::nullopt},
      {"hyper+a", std::nullopt},
      {"cmd+a\n", std::nullopt},
  };
  for (const auto& entry : cases) {
    const std::string& text = entry.first;
    if (entry.second) {
      EXPECT_EQ(KeyChord::parse(text), *entry.second) << text;
    } else {
      EXPECT_EQ(failureText([&] { KeyChord::parse(text); }), F::invalidKeyChord().description()) << text;
    }
  }
}

TEST(NativeInputFailure, DescriptionsAreExact) {
  const std::vector<std::pair<F, std::string>> cases{
      {F::processUnavailable(4242), "native input target process 4242 is unavailable"},
      {F::invalidPID(), "native input requires an application PID greater than 1"},
      {F::invalidPoint(), "native input coordinates must be finite display points"},
      {F::invalidKeyChord(), "invalid key chord; use a supported key with distinct modifiers"},
      {F::emptyText(), "native input text must not be empty"},
      {F::permissionDenied(), "macOS denied input event posting; no input was sent"},
      {F::eventCreationFailed(), "macOS could not create the requested input event"},
      {F::targetWindowUnavailable(), "the requested target-process window is unavailable or ambiguous"},
  };
  for (const auto& [failure, text] : cases) EXPECT_EQ(failure.description(), text);
}

TEST(NativeInput, TypesInChunksOfTwentyUnits) {
  RecordingInput recording;
  NativeInput input = recording.input();
  input.type(std::string(45, 'a'), 100);
  input.type(std::string(19, 'b') + "\U0001F600", 100);
  ASSERT_EQ(recording.batches.size(), 2u);
  std::vector<std::string> texts;
  for (const auto& event : recording.batches[0]) texts.push_back(*event.text);
  EXPECT_EQ(texts, (std::vector<std::string>{std::string(20, 'a'), std::string(20, 'a'), std::string(20, 'a'),
                                             std::string(20, 'a'), "aaaaa", "aaaaa"}));
  EXPECT_EQ(recording.batches[0][0].kind, "keyDown");
  EXPECT_EQ(recording.batches[0][1].kind, "keyUp");
  EXPECT_EQ(recording.batches[0][0].code, 0);
  ASSERT_EQ(recording.batches[1].size(), 4u);
  EXPECT_EQ(recording.batches[1][0].text, std::string(19, 'b'));
  EXPECT_EQ(recording.batches[1][2].text, "\U0001F600");

  EXPECT_EQ(failureText([&] { input.type("", 100); }), F::emptyText().description());
  EXPECT_EQ(failureText([&] { input.type("\xff", 100); }), F::eventCreationFailed().description());
  EXPECT_EQ(recording.batches.size(), 2u);
}

TEST(NativeInput, PostsMouseEventsToTheHitWindow) {
  RecordingInput recording;
  NativeInput input = recording.input();
  NativeInput::Point point = NativeInput::Point::make(10, 20);
  input.click(point, 100);
  input.doubleClick(point, 100);
  input.hover(point, 100);
  input.drag(point, NativeInput::Point::make(130, 260), 100);
  input.key(KeyChord::parse("cmd+a"), 100);
  ASSERT_EQ(recording.batches.size(), 5u);
  auto clicks = [](const std::vector<NativeInput::Event>& events) {
    std::vector<std::int64_t> out;
    for (const auto& event : events) out.push_back(*event.clicks);
    return out;
  };
  EXPECT_EQ(clicks(recording.batches[0]), (std::vector<std::int64_t>{1, 1}));
  EXPECT_EQ(clicks(recording.batches[1]), (std::vector<std::int64_t>{1, 1, 2, 2}));
  EXPECT_EQ(recording.batches[1][2].kind, "leftDown");
  EXPECT_EQ(recording.batches[2][0].kind, "moved");
  EXPECT_EQ(recording.batches[0][0].window, 7);
  EXPECT_EQ(recording.batches[0][0].point, (platform::ui::Point{10, 20}));
  const auto& drag = recording.batches[3];
  ASSERT_EQ(drag.size(), 14u);
  EXPECT_EQ(drag.front().kind, "leftDown");
  EXPECT_EQ(drag[1].point, (platform::ui::Point{20, 40}));
  EXPECT_EQ(drag[12].kind, "leftDragged");
  EXPECT_EQ(drag[12].point, (platform::ui::Point{130, 260}));
  EXPECT_EQ(drag.back().kind, "leftUp");
  EXPECT_EQ(drag.back().point, (platform::ui::Point{130, 260}));
  const auto& key = recording.batches[4];
  ASSERT_EQ(key.size(), 2u);
  EXPECT_EQ(key[0].kind, "keyDown");
  EXPECT_EQ(key[1].flags, 0x100000);
  EXPECT_EQ(key[1].window, std::nullopt);

  EXPECT_EQ(failureText([&] { NativeInput::Point::make(std::nan(""), 0); }), F::invalidPoint().description());
}

TEST(NativeInput, ChecksTheTargetFirst) {
  RecordingInput recording;
  NativeInput input = recording.input();
  NativeInput::Point point = NativeInput::Point::make(1, 1);
  EXPECT_EQ(failureText([&] { input.type("", 1); }), F::invalidPID().description());
  EXPECT_EQ(failureText([&] { input.click(point, 0); }), F::invalidPID().description());
  EXPECT_EQ(failureText([&] { input.click(point, -5); }), F::invalidPID().description());
  recording.permitted = false;
  EXPECT_EQ(failureText([&] { input.type("x", 999999); }), F::processUnavailable(999999).description());
  EXPECT_EQ(failureText([&] { input.type("x", 100); }), F::permissionDenied().description());
  EXPECT_TRUE(recording.batches.empty());
  EXPECT_TRUE(NativeInput::processIsAlive(1));
  EXPECT_TRUE(NativeInput::processIsAlive(::getpid()));
}

TEST(NativeInput, PinsOneWindowByItsFrame) {
  RecordingInput recording;
  auto listed = [](long pid, std::int64_t number, platform::ui::Rect bounds) {
    platform::accessibility::ListedWindow window;
    window.pid = pid;
    window.window.number = number;
    window.window.bounds = bounds;
    return window;
  };
  Rect frame{100, 100, 300, 200};
  std::vector<platform::accessibility::ListedWindow> windows{listed(100, 7, {100.5, 99.5, 300.5, 199.5}),
                                                             listed(200, 8, {100, 100, 300, 200})};
  NativeInput pinned = NativeInput::pinned(recording.operations(), 100, frame, windows);
  pinned.click(NativeInput::Point::make(5000, 5000), 100);
  EXPECT_EQ(recording.batches.at(0).at(0).window, 7);
  EXPECT_EQ(failureText([&] { pinned.click(NativeInput::Point::make(1, 1), 300); }),
            F::processUnavailable(300).description());

  windows.push_back(listed(100, 9, {100.4, 100, 300, 200}));
  EXPECT_EQ(failureText([&] { NativeInput::pinned(recording.operations(), 100, frame, windows); }),
            F::targetWindowUnavailable().description());
  windows = {listed(100, 7, {100.6, 100, 300, 200})};
  EXPECT_EQ(failureText([&] { NativeInput::pinned(recording.operations(), 100, frame, windows); }),
            F::targetWindowUnavailable().description());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::witness
