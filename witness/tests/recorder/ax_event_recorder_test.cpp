// A recording of the fixture application while the test clicks and types in
// it, as a person would.

#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/accessibility/client/bus_element_source.hpp"
#include "platform/accessibility/tests/fixture_process.hpp"
#include "platform/foundation/main_loop.hpp"
#include "witness/acting/ax_act.hpp"
#include "witness/recorder/ax_event_recorder.hpp"
#include "witness/tests/host/bus_scratch.hpp"

namespace quorbelui::witness {
namespace {
namespace QUORBELUI_TEST_UNIT {

using ::testing::Contains;

const SemanticNode* nthOf(const SemanticNode& tree, Role role, int skip = 0) {
  for (const SemanticNode* node : tree.flattened())
    if (node->role == role && skip-- == 0) return node;
  return nullptr;
}

TEST(RecorderEndToEnd, RecordsPressesAndTypingButNeverASecret) {
  testing::BusScratch bus;
  platform::accessibility::testing::FixtureProcess fixture(bus.folder(), {});
  ASSERT_TRUE(fixture.ready()) << fixture.output();
  platform::accessibility::BusElementSource source(bus.folder());
  AXReader reader(source);
  const long pid = fixture.pid();
  const SemanticNode tree = reader.readTree(pid, Surface::window(0));
  const SemanticNode* name = nthOf(tree, Role::Kind::textField);
  const SemanticNode* password = nthOf(tree, Role::Kind::textField, 1);
  const SemanticNode* save = nthOf(tree, Role::Kind::button);
  ASSERT_TRUE(name && password && save);
  ASSERT_EQ(save->text, "Save");

  const ActingInput input = ActingInput::onBus(bus.folder());
  auto perform = [&](const SemanticNode* node, const char* verb, std::optional<std::string> value) {
    act(reader, input, pid, node->structuralPath, Surface::window(0), *AXAction::parse(verb, value));
  };
  std::thread person;
  // Posted to the loop that the recording runs, so that input begins once it watches.
  foundation::MainLoop::main().post([&] {
    person = std::thread([&] {
      perform(name, "click", std::nullopt);
      perform(name, "set-value", "Ada");
      perform(password, "click", std::nullopt);
      perform(password, "set-value", "hunter2");
      perform(save, "click", std::nullopt);
    });
  });
  const std::vector<std::string> lines = AXEventRecorder::record(pid, 6);
  person.join();
  // Typically press:name-field, type:name-field=Ada, press:Password, type:Password=[REDACTED], press:Save.
  EXPECT_THAT(lines, Contains("press:Save"));
  EXPECT_THAT(lines, Contains("type:name-field=Ada"));
  EXPECT_THAT(lines, Contains("type:Password=[REDACTED]"));
  for (const std::string& line : lines) EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;

  // Another application comes to the front: clicks and keys no longer count, focus and value changes still do.
  platform::accessibility::testing::FixtureProcess front(bus.folder(), {});
  ASSERT_TRUE(front.ready()) << front.output();
  foundation::MainLoop::main().post([&] {
    person = std::thread([&] {
      perform(save, "click", std::nullopt);
      perform(name, "set-value", "Bo");
    });
  });
  const std::vector<std::string> behind = AXEventRecorder::record(pid, 3);
  person.join();
  EXPECT_EQ(behind, (std::vector<std::string>{"focus:name-field", "type:name-field=Bo"}));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::witness
