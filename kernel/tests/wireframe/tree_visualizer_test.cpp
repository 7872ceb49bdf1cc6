#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <limits>

#include "kernel/wireframe/tree_visualizer.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/golden_file.hpp"
#include "testing/temporary_folder.hpp"
#include "testing/tree_builder.hpp"

extern char** environ;

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;

using testing::node;
using testing::withAttribute;
using testing::withText;

TreeVisualizer::Options options(std::int64_t maximumNodes, bool labels, std::optional<std::string> title = {}) {
  return TreeVisualizer::Options{maximumNodes, labels, std::move(title)};
}

// Compares with the golden file of that name among the kernel's fixtures.
void expectGolden(const std::string& name, const std::string& actual) {
  testing::expectGolden("kernel/tests/fixtures/" + name, actual);
}

// Runs a program as a child process and returns its exit status.
int run(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

SemanticNode form() {
  return node("form", Role::Kind::container, {0, 0, 320, 200},
              {withText(node("", Role::Kind::text, {16, 16, 200, 20}), "Shipping address"),
               node("street", Role::Kind::textField, {16, 44, 288, 32}),
               node("save", Role::Kind::button, {16, 140, 120, 44},
                    {withText(node("", Role::Kind::text, {40, 152, 60, 20}), "Save")}),
               node("cancel", Role::Kind::button, {184, 140, 120, 44})});
}

TEST(TreeVisualizer, SingleRoot) {
  std::string svg = TreeVisualizer::svg(node("", Role::Kind::container, {0, 0, 100, 50}), nullptr, options(100, false));
  expectGolden("single_root.svg", svg);
  EXPECT_NE(svg.find("width=\"116\" height=\"74\""), std::string::npos);
  EXPECT_EQ(svg.find("class="), std::string::npos);
}

TEST(TreeVisualizer, TitleIsShortenedAndWidensTheCanvas) {
  std::string title = std::string(35, 'a') + std::string(35, 'b');
  std::string svg =
      TreeVisualizer::svg(node("", Role::Kind::container, {0, 0, 100, 50}), nullptr, options(100, false, title));
  expectGolden("titled_root.svg", svg);
  EXPECT_NE(svg.find("width=\"466\" height=\"94\""), std::string::npos);
}

TEST(TreeVisualizer, NodesWithoutGeometryAreListed) {
  SemanticNode menu = node(
      "", Role::Kind::menu, {0, 0, 0, 0},
      {withAttribute(withAttribute(withText(node("", Role::Kind::button, {}), "Copy"), "menu.keyEquivalent", "\u2318C"),
                     "menu.state", "on"),
       withAttribute(withAttribute(withText(node("", Role::Kind::button, {}), "Paste"), "menu.state", "mixed"),
                     "menu.enabled", false),
       node("", Role::Kind::spacer, {})});
  expectGolden("geometry_less.svg", TreeVisualizer::svg(menu, nullptr, options(100, true)));
}

TEST(TreeVisualizer, NodeBoundOmitsTheRest) {
  SemanticNode five = form();
  five.children.pop_back();
  std::string svg = TreeVisualizer::svg(five, nullptr, options(3, false));
  expectGolden("bounded.svg", svg);
  EXPECT_NE(svg.find("3 nodes drawn, 2 omitted past the 3-node bound"), std::string::npos);
  EXPECT_NE(
      TreeVisualizer::svg(five, nullptr, options(0, false)).find("0 nodes drawn, 5 omitted past the 0-node bound"),
      std::string::npos);
}

SemanticNode formAfter() {
  SemanticNode after = form();
  after.children[1].frame = {16, 48, 288, 32};                       // moved
  after.children[1] = withText(after.children[1], "Main street 1");  // and changed
  after.children[2].isVisible = false;                               // changed
  after.children.erase(after.children.begin() + 3);                  // cancel removed
  after.children.push_back(node("help", Role::Kind::container, {184, 140, 120, 44},
                                {withText(node("", Role::Kind::text, {190, 150, 100, 20}), "Need help?")}));
  return after;
}

TEST(TreeVisualizer, DeltaMarksGhostsAndLegend) {
  SemanticNode before = form();
  before.children[2].isVisible = true;
  before.children.push_back(
      node("tip", Role::Kind::text, {0, 0, 0, 0}, {node("inner", Role::Kind::text, {1, 1, 5, 5})}));
  std::string svg = TreeVisualizer::svg(formAfter(), &before, options(100, true, "Checkout"));
  expectGolden("delta.svg", svg);
  EXPECT_NE(svg.find("<g data-role=\"textField\" data-path=\"$root/street\" data-id=\"street\" class=\"moved\">"),
            std::string::npos);
  EXPECT_NE(svg.find("data-path=\"$root/help/#0\" class=\"added\">"), std::string::npos);
  EXPECT_NE(svg.find("stroke=\"#bf8700\" stroke-width=\"2\" stroke-dasharray=\"4 3\"/>"), std::string::npos);
  EXPECT_NE(svg.find("class=\"removed\" data-path=\"$root/cancel\"/>"), std::string::npos);
  EXPECT_EQ(svg.find("$root/tip"), std::string::npos);  // a zero-sized removed node draws nothing
  EXPECT_NE(svg.find("; delta: added 1, removed 2, moved 1, changed 2</desc>"), std::string::npos);
}

// A narrow tree still shows every legend item whole: the canvas is at least
// as wide as the legend, and only when one is drawn.
TEST(TreeVisualizer, TheLegendFitsANarrowCanvas) {
  SemanticNode before = node("", Role::Kind::container, {0, 0, 200, 100}, {node("a", Role::Kind::button, {0, 0, 20, 20})});
  SemanticNode after = node("", Role::Kind::container, {0, 0, 200, 100}, {node("b", Role::Kind::button, {0, 0, 20, 20})});
  const std::string svg = TreeVisualizer::svg(after, &before, options(100, false));
  const std::size_t width = svg.find("width=\"") + 7;
  const double canvasWidth = std::stod(svg.substr(width, svg.find('"', width) - width));
  const std::size_t legend = svg.find("<g class=\"legend\">");
  ASSERT_NE(legend, std::string::npos);
  std::size_t items = 0;
  for (std::size_t at = svg.find("<text x=\"", legend); at != std::string::npos; at = svg.find("<text x=\"", at + 1)) {
    const double x = std::stod(svg.substr(at + 9));
    const std::size_t start = svg.find('>', at) + 1;
    const std::string text = svg.substr(start, svg.find('<', start) - start);
    EXPECT_LE(x + static_cast<double>(text.size()) * 6.5, canvasWidth) << text;
    ++items;
  }
  EXPECT_EQ(items, 4u);
  EXPECT_NE(svg.find("removed 1</text>"), std::string::npos);
  EXPECT_NE(TreeVisualizer::svg(after, nullptr, options(100, false)).find("width=\"216\""), std::string::npos);
}

TEST(TreeVisualizer, LabelsCollideAndColoursAreValidated) {
  SemanticNode tree = node(
      "", Role::Kind::container, {0, 0, 300, 100},
      {withAttribute(withAttribute(node("first", Role::Kind::button, {0, 0, 100, 20}), "color.background", "#112233"),
                     "color.foreground", "#ffeeddcc"),
       // Its label rectangle only touches the one above: both are drawn.
       node("second", Role::Kind::button, {0, 13, 100, 20}),
       withAttribute(node("named", Role::Kind::image, {150, 0, 80, 30}), "color.background", "#FFF"),
       // Its label overlaps the one of "named": the later box wins.
       node("later", Role::Kind::image, {155, 3, 80, 30}),
       withAttribute(node("tiny", Role::Kind::image, {150, 50, 11.9, 30}), "color.background", "red"),
       node("flat", Role::Kind::image, {170, 50, 50, 5.9}), node("", Role::Kind::container, {150, 70, 60, 20}),
       withAttribute(node("", Role::Kind::slider, {220, 70, 60, 20}), "color.contrast", 4.54)});
  std::string svg = TreeVisualizer::svg(tree, nullptr, options(100, true));
  expectGolden("labels.svg", svg);
  EXPECT_NE(svg.find("data-for=\"$root/first\""), std::string::npos);
  EXPECT_NE(svg.find("data-for=\"$root/second\""), std::string::npos);
  EXPECT_NE(svg.find("data-for=\"$root/later\""), std::string::npos);
  EXPECT_EQ(svg.find("data-for=\"$root/named\""), std::string::npos);
  EXPECT_EQ(svg.find(">tiny</text>"), std::string::npos);
  EXPECT_EQ(svg.find(">flat</text>"), std::string::npos);
  EXPECT_NE(svg.find("fill=\"#ffeeddcc\" stroke=\"#112233\""), std::string::npos);
  EXPECT_NE(svg.find("color.background: #FFF"), std::string::npos);  // shown, not used as a fill
  EXPECT_EQ(svg.find("fill=\"#FFF\""), std::string::npos);

  // Labels on, none qualifies: the group is still written.
  std::string empty = TreeVisualizer::svg(node("", Role::Kind::container, {0, 0, 10, 10}), nullptr, options(10, true));
  EXPECT_NE(empty.find("<g class=\"labels\"></g>\n"), std::string::npos);
}

SemanticNode hostileTree() {
  const std::string hostile = "<&\"'>\r\n\t\x01\x1f\xEF\xBF\xBE\xEF\xBF\xBF\xC3(";
  return node("id" + hostile, Role::custom("role" + hostile), {0, 0, 200, 40},
              {withAttribute(withText(node("", Role::Kind::text, {4, 4, 150, 20}), "text" + hostile),
                             "color.background", "bg" + hostile),
               withText(node(hostile, Role::Kind::menu, {}), hostile)});
}

TEST(TreeVisualizer, HostileTextGivesAWellFormedDocument) {
  std::string svg =
      TreeVisualizer::svg(hostileTree(), nullptr, options(100, true, "title" + std::string("<&\r\xEF\xBF\xBF")));
  expectGolden("hostile.svg", svg);
  for (const char* forbidden : {"\r", "\x01", "\x1f", "\xEF\xBF\xBE", "\xEF\xBF\xBF", "<&", "\"'"})
    EXPECT_EQ(svg.find(forbidden), std::string::npos) << forbidden;
  testing::TemporaryFolder folder;
  fs::path written = folder / "hostile.svg";
  foundation::writeFileAtomically(written, svg);
  EXPECT_EQ(run({"xmllint", "--noout", written.string()}), 0);
}

TEST(TreeVisualizer, GoldenFilesAreWellFormed) {
  fs::path fixtures = testing::sourcePath("kernel/tests/fixtures");
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(fixtures)) {
    if (entry.path().extension() != ".svg") continue;
    EXPECT_EQ(run({"xmllint", "--noout", entry.path().string()}), 0) << entry.path();
    ++checked;
  }
  EXPECT_GE(checked, 7);
}

TEST(TreeVisualizer, WireframeRendersToPng) {
  SemanticNode before = form();
  std::string svg = TreeVisualizer::svg(formAfter(), &before, options(100, true, "Checkout"));
  testing::TemporaryFolder folder;
  fs::path source = folder / "checkout.svg";
  foundation::writeFileAtomically(source, svg);
  fs::path png = folder / "checkout.png";
  ASSERT_EQ(run({"rsvg-convert", "--format=png", "--output", png.string(), source.string()}), 0);

  // The PNG header carries the canvas size: as wide as the legend (358.5, rounded up),
  // 200 + 28 + 8 + 8 + 22 high.
  std::string bytes = foundation::readFile(png);
  ASSERT_GE(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  auto be32 = [&](std::size_t at) {
    return (std::uint32_t(std::uint8_t(bytes[at])) << 24) | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint32_t(std::uint8_t(bytes[at + 3]));
  };
  EXPECT_EQ(be32(16), 359u);
  EXPECT_EQ(be32(20), 266u);
}

TEST(TreeVisualizer, NumberFormat) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {10.125, "10.13"},
      {3.5, "3.5"},
      {4.0, "4"},
      {-0.0, "0"},
      {-0.001, "0"},
      {-7.75, "-7.75"},
      {0.25, "0.25"},
      {12.999, "13"},
      {0.005, "0.01"},
      {-3, "-3"},
      {0.1, "0.1"},
      {inf, "0"},
      {-inf, "0"},
      {std::numeric_limits<double>::quiet_NaN(), "0"},
      {1e20, "100000000000000000000"},
      {-0x1p63, "-9223372036854775808"},
      {0x1p63, "9223372036854775808"},
  };
  for (const auto& c : cases) EXPECT_EQ(TreeVisualizer::svgNumber(c.value), c.text) << c.value;
}

TEST(TreeVisualizer, EscapingShorteningAndNames) {
  EXPECT_EQ(TreeVisualizer::escapeXML("a<b>&\"c'\r\n\t\x7f\xEF\xBF\xBE\xEF\xBF\xBD"),
            "a&lt;b&gt;&amp;&quot;c&apos;\n\t\x7f\xEF\xBF\xBD");
  EXPECT_EQ(TreeVisualizer::shortened(std::string(60, 'x')), std::string(60, 'x'));
  EXPECT_EQ(TreeVisualizer::shortened(std::string(61, 'x')), std::string(59, 'x') + "\u2026");
  // Characters are user-perceived: a flag counts once.
  std::string flags;
  for (int i = 0; i < 61; ++i) flags += "\U0001F1E9\U0001F1EA";
  EXPECT_EQ(TreeVisualizer::shortened(flags), flags.substr(0, 59 * 8) + "\u2026");

  EXPECT_EQ(TreeVisualizer::displayName(withText(node("id", Role::Kind::text, {}), "")), "id");
  EXPECT_EQ(TreeVisualizer::displayName(node("", Role::Kind::image, {})), "image");
  EXPECT_EQ(TreeVisualizer::displayName(node("", Role::Kind::container, {})), std::nullopt);
  EXPECT_EQ(TreeVisualizer::displayName(node("", Role::Kind::spacer, {})), std::nullopt);

  for (const char* valid : {"#a1B2c3", "#a1B2c3d4"})
    EXPECT_TRUE(TreeVisualizer::hexColor(withAttribute(node("", Role::Kind::text, {}), "k", valid), "k")) << valid;
  for (const char* invalid : {"#fff", "red", "a1b2c3", "#a1b2c3d", "#g1b2c3"})
    EXPECT_FALSE(TreeVisualizer::hexColor(withAttribute(node("", Role::Kind::text, {}), "k", invalid), "k")) << invalid;
  EXPECT_FALSE(TreeVisualizer::hexColor(withAttribute(node("", Role::Kind::text, {}), "k", 1.0), "k"));

  EXPECT_EQ(TreeVisualizer::markFromRawValue("moved"), TreeVisualizer::Mark::moved);
  EXPECT_EQ(TreeVisualizer::markFromRawValue("Moved"), std::nullopt);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
