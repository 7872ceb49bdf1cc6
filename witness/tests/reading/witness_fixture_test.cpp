// The fixture application as a child process, read, pressed and acted on
// over the bus as the witness reads a running application.

#include <gtest/gtest.h>

#include "platform/accessibility/client/bus_element_source.hpp"
#include "platform/accessibility/tests/fixture_process.hpp"
#include "testing/temporary_folder.hpp"
#include "witness/reading/ax_reader.hpp"

namespace quorbelui::witness {
namespace {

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
  EXPECT_EQ(surfaces, (std::vector<std::string>{"window:0", "toolbar:0", "window:1", "toolbar:1", "menubar", "extras"}));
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

}  // namespace
}  // namespace quorbelui::witness
