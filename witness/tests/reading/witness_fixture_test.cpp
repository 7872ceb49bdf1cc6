// The fixture application as a child process, read, pressed and acted on
// over the bus as the witness reads a running application.

#include <csignal>

#include <gtest/gtest.h>

#include "platform/accessibility/client/bus_element_source.hpp"
#include "platform/accessibility/tests/fixture_process.hpp"
#include "testing/build_paths.hpp"
#include "testing/temporary_folder.hpp"
#include "witness/acting/ax_act.hpp"
#include "witness/launcher/app_launcher.hpp"
#include "witness/reading/ax_reader.hpp"
#include "witness/tests/failure_text.hpp"

namespace quorbelui::witness {
namespace {
namespace QUORBELUI_TEST_UNIT {

using witness::testing::failureText;

using platform::accessibility::BusElementSource;
using platform::accessibility::testing::FixtureProcess;

const SemanticNode* findText(const SemanticNode& tree, std::string_view text) {
  for (const SemanticNode* node : tree.flattened())
    if (node->text == text) return node;
  return nullptr;
}

class WitnessFixture : public ::testing::Test {
 protected:
  quorbelui::testing::TemporaryFolder scratch{"witness-ax"};
  std::filesystem::path folder = scratch / "bus";
};

TEST_F(WitnessFixture, ReadsEverySurfaceOfTwoWindowsWithToolbars) {
  FixtureProcess fixture(folder, {"--windows", "2", "--toolbar"});
  ASSERT_TRUE(fixture.ready()) << fixture.output();
  BusElementSource source(folder);
  AXReader reader(source);

  std::vector<SurfaceTree> all = reader.readAllSurfaces(fixture.pid());
  std::vector<std::string> surfaces;
  for (const SurfaceTree& entry : all) {
    surfaces.push_back(entry.surface);
    EXPECT_FALSE(entry.error) << entry.surface << ": " << *entry.error;
  }
  EXPECT_EQ(surfaces,
            (std::vector<std::string>{"window:0", "toolbar:0", "window:1", "toolbar:1", "menubar", "extras"}));
  ASSERT_TRUE(all[0].tree);
  // Windows are listed front to back: the last opened comes first.
  EXPECT_EQ(all[0].title, "Fixture 2");
  EXPECT_NE(findText(*all[0].tree, "Fixture Form"), nullptr);

  try {
    reader.readSurface(fixture.pid(), Surface::window(5));
    FAIL() << "window:5 was read";
  } catch (const AXReader::Failure& failure) {
    EXPECT_EQ(failure.description(), "no such surface: window:5 \u2014 the app publishes 2 window(s)");
  }

  SurfaceRead window = reader.readSurface(fixture.pid(), Surface::window(0));
  EXPECT_EQ(window.tree.frame, (Rect{0, 0, 480, 640}));
  EXPECT_EQ(window.anchorOrigin, (platform::ui::Point{130, 118}));
  EXPECT_EQ(window.windowFrame, (Rect{130, 90, 480, 668}));
  const SemanticNode* save = findText(window.tree, "Save");
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->role, Role::Kind::button);
  reader.press(fixture.pid(), save->structuralPath, Surface::window(0));
  EXPECT_NE(findText(reader.readTree(fixture.pid(), Surface::window(0)), "Saved "), nullptr);
  reader.pressNamed(fixture.pid(), "Increment", Surface::window(0));
  EXPECT_NE(findText(reader.readTree(fixture.pid(), Surface::window(0)), "Count: 1"), nullptr);
}

const SemanticNode* findRole(const SemanticNode& tree, Role role, int skip = 0) {
  for (const SemanticNode* node : tree.flattened())
    if (node->role == role && skip-- == 0) return node;
  return nullptr;
}

TEST_F(WitnessFixture, ActsOnTheForm) {
  FixtureProcess fixture(folder, {"--windows", "2", "--toolbar"});
  ASSERT_TRUE(fixture.ready()) << fixture.output();
  BusElementSource source(folder);
  AXReader reader(source);
  ActingInput input = ActingInput::onBus(folder);
  long pid = fixture.pid();
  SemanticNode tree = reader.readTree(pid, Surface::window(0));
  const SemanticNode* name = findRole(tree, Role::Kind::textField);
  ASSERT_NE(name, nullptr);

  act(reader, input, pid, name->structuralPath, Surface::window(0), *AXAction::parse("set-value", "Ada"));
  EXPECT_EQ(findRole(reader.readTree(pid, Surface::window(0)), Role::Kind::textField)->text, "Ada");

  const SemanticNode* save = findText(tree, "Save");
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(failureText([&] {
              act(reader, input, pid, save->structuralPath, Surface::window(0), *AXAction::parse("increment", {}));
            }),
            "the element does not support AXIncrement; it advertises AXPress");

  // The image has no AXPress: pressing it clicks its centre.
  const SemanticNode* image = findRole(tree, Role::Kind::image);
  ASSERT_NE(image, nullptr);
  act(reader, input, pid, image->structuralPath, Surface::window(0), *AXAction::parse("press", {}));

  const SemanticNode* password = findRole(tree, Role::Kind::textField, 1);
  ASSERT_NE(password, nullptr);
  act(reader, input, pid, password->structuralPath, Surface::window(0), *AXAction::parse("set-value", "pw"));

  const SemanticNode* ignoring = findRole(tree, Role::Kind::textField, 2);
  ASSERT_NE(ignoring, nullptr);
  EXPECT_EQ(failureText([&] {
              act(reader, input, pid, ignoring->structuralPath, Surface::window(0),
                  *AXAction::parse("set-value", "Ada"));
            }),
            "the keystrokes were posted but the field does not hold the requested text (requested 3 characters, field "
            "reads 5); the input did not take effect");

  const SemanticNode* scroll = nullptr;
  for (const SemanticNode* node : tree.flattened())
    if (node->isScrollContainer()) scroll = node;
  ASSERT_NE(scroll, nullptr);
  act(reader, input, pid, scroll->structuralPath, Surface::window(0), *AXAction::parse("scroll-to", "1"));
  SemanticNode scrolled = reader.readTree(pid, Surface::window(0));
  const SemanticNode* lastRow = findText(scrolled, "Row 6");
  ASSERT_NE(lastRow, nullptr);
  EXPECT_TRUE(scroll->frame.contains(lastRow->frame)) << lastRow->frame.description() << scroll->frame.description();
  EXPECT_FALSE(scroll->frame.contains(findText(tree, "Row 6")->frame));
}

TEST_F(WitnessFixture, RefusesTypingWithoutAKeyWindow) {
  FixtureProcess fixture(folder, {"--no-key-window"});
  ASSERT_TRUE(fixture.ready()) << fixture.output();
  BusElementSource source(folder);
  AXReader reader(source);
  SemanticNode tree = reader.readTree(fixture.pid(), Surface::window(0));
  const SemanticNode* name = findRole(tree, Role::Kind::textField);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(failureText([&] {
              act(reader, ActingInput::onBus(folder), fixture.pid(), name->structuralPath, Surface::window(0),
                  *AXAction::parse("type", "x"));
            }),
            "typed input cannot be delivered: the app has no key window, so keystrokes sent to it are dropped. Typed "
            "input needs the app's window to be key (frontmost); QuorbelUI does not activate apps, so bring the "
            "window forward and retry");
}

TEST_F(WitnessFixture, BoundsLargeAndDeepScreens) {
  BusElementSource source(folder);
  AXReader reader(source);
  {
    FixtureProcess fixture(folder, {"--screen", "list:250"});
    ASSERT_TRUE(fixture.ready()) << fixture.output();
    SemanticNode tree = reader.readTree(fixture.pid(), Surface::window(0));
    const SemanticNode* list = nullptr;
    for (const SemanticNode* node : tree.flattened())
      if (node->attribute("childrenOmitted") != nullptr) list = node;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(*list->attribute("childrenOmitted"), AttributeValue(150));
    EXPECT_EQ(list->children.size(), 100u);
  }
  {
    FixtureProcess fixture(folder, {"--screen", "list:5000"});
    ASSERT_TRUE(fixture.ready()) << fixture.output();
    // One list of 5000 texts keeps its first 100: the node budget is not what bounds it.
    SemanticNode tree = reader.readTree(fixture.pid(), Surface::window(0));
    EXPECT_EQ(tree.flattened().size(), 102u);
    EXPECT_EQ(*tree.children.at(0).attribute("childrenOmitted"), AttributeValue(4900));
    EXPECT_EQ(tree.attribute("quorbel.truncated"), nullptr);
  }
  {
    FixtureProcess fixture(folder, {"--screen", "deep:80"});
    ASSERT_TRUE(fixture.ready()) << fixture.output();
    SemanticNode tree = reader.readTree(fixture.pid(), Surface::window(0));
    int levels = 0;
    for (const SemanticNode* node = &tree; !node->children.empty(); node = &node->children.front()) ++levels;
    EXPECT_EQ(levels, AXReader::depthLimit);
  }
}

// Counts the window-list reads a launcher makes.
class CountingSource : public BusElementSource {
 public:
  using BusElementSource::BusElementSource;
  int windowReads = 0;
  platform::accessibility::AxResult<platform::accessibility::AxValue> attribute(
      const platform::accessibility::AxElement& element, const std::string& name) override {
    if (name == "AXWindows") ++windowReads;
    return BusElementSource::attribute(element, name);
  }
};

bool gone(long pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

std::filesystem::path fixtureProgram() { return quorbelui::testing::binaryDir() + "/test-programs/ax_fixture"; }

TEST_F(WitnessFixture, LaunchesReadsAndEndsApplications) {
  CountingSource source(folder);
  AXReader reader(source);
  long pid = 0;
  {
    AppLauncher launcher(reader, folder);
    pid = launcher.launch(fixtureProgram(), {"-AppleLocale", "de_DE"}, {}, Surface::window(0), 30);
    EXPECT_NE(findText(reader.readTree(pid, Surface::window(0)), "Locale: de_DE \u00b7 light"), nullptr);
    launcher.terminate(pid);
    EXPECT_TRUE(gone(pid));

    try {
      launcher.launch(fixtureProgram(), {}, {}, Surface::window(0), 0);
      ADD_FAILURE() << "a launch with no time read a surface";
    } catch (const AppLauncher::Failure& failure) {
      EXPECT_EQ(failure.description(), "the launched app never published a readable surface: no read attempted");
    }

    // The window appears 600 ms after start: reads at 0, 250 and 500 ms cannot see it.
    source.windowReads = 0;
    pid = launcher.launch(fixtureProgram(), {"--first-window-after", "600"}, {}, Surface::window(0), 30);
    EXPECT_GE(source.windowReads, 4);
    launcher.terminate(pid);
    EXPECT_TRUE(gone(pid));

    // A cancelled wait ends the instance it started.
    std::stop_source stop;
    stop.request_stop();
    source.windowReads = 0;
    EXPECT_EQ(failureText([&] {
                launcher.launch(fixtureProgram(), {"--first-window-after", "600"}, {}, Surface::window(0), 30,
                                stop.get_token());
              }),
              "the launch was cancelled");
    EXPECT_EQ(source.windowReads, 1);

    pid = launcher.launch(fixtureProgram(), {"--ignore-sigterm"}, {}, Surface::window(0), 30);
    launcher.terminate(pid);
    EXPECT_TRUE(gone(pid));

    // Neither pid 1 nor an application on another bus is ours to end.
    quorbelui::testing::TemporaryFolder elsewhere{"witness-ax-other"};
    FixtureProcess foreign(elsewhere / "bus", {});
    ASSERT_TRUE(foreign.ready()) << foreign.output();
    launcher.terminate(1);
    launcher.terminate(foreign.pid());
    EXPECT_EQ(::kill(foreign.pid(), 0), 0);

    // An instance left running ends with its launcher.
    pid = launcher.launch(fixtureProgram(), {}, {}, Surface::window(0), 30);
  }
  EXPECT_TRUE(gone(pid));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::witness
