#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/pixels/sampled_colors.hpp"
#include "cli/commands/visualize_command.hpp"
#include "engine/tests/scenario/engine_fixture.hpp"
#include "engine/wire/compact_tree_json.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "platform/foundation/file_io.hpp"

namespace quorbelui::cli::testing {
namespace {
namespace QUORBELUI_TEST_UNIT {

using ::testing::StartsWith;

SemanticNode boxedTree(const std::string& label) {
  SemanticNode tree;
  tree.id = "screen";
  tree.role = Role::Kind::container;
  tree.frame = {0, 0, 200, 100};
  SemanticNode text;
  text.id = "title";
  text.role = Role::Kind::text;
  text.text = label;
  text.frame = {10, 10, 120, 20};
  tree.children.push_back(text);
  return tree;
}

class VisualizeCommandTest : public EngineFixture {
 protected:
  std::shared_ptr<CapturedOutput> output = std::make_shared<CapturedOutput>();

  CommandEnvironment environment() {
    return CommandEnvironment(false, engine(), output, root / "logs/pixel-renders/", root.path(), root.path());
  }
  ExitCode run(const VisualizeCommand& command, bool pretty = false) { return command.run(environment(), pretty); }
  std::string file(const std::string& name, const std::string& bytes) {
    foundation::writeFileAtomically(root / name, bytes);
    return (root / name).string();
  }
  static TreeVisualizer::Options options(std::optional<std::string> title = std::nullopt) {
    return {5000, true, std::move(title)};
  }
};

TEST_F(VisualizeCommandTest, RefusalsComeBeforeAnythingIsReadOrRendered) {
  struct Row {
    VisualizeCommand command;
    std::string err;
  };
  const std::vector<Row> rows{
      {{VisualizeCommand::TreeSource{"missing.json"}, std::nullopt, std::nullopt, {0, true, std::nullopt}},
       "quorbelui: --max-nodes must be positive, got 0\n"},
      {{VisualizeCommand::ScenarioSource{"nope", true}, "-", std::nullopt, {-3, true, std::nullopt}},
       "quorbelui: --max-nodes must be positive, got -3\n"},
      {{VisualizeCommand::TreeSource{"-"}, "-", std::nullopt, options()},
       "quorbelui: the tree and --before cannot both be read from stdin\n"},
  };
  for (const Row& row : rows) {
    output = std::make_shared<CapturedOutput>();
    EXPECT_EQ(run(row.command), ExitCode::couldNotVerify);
    EXPECT_EQ(output->standardOutput(), "");
    EXPECT_EQ(output->standardError(), row.err);
  }
  EXPECT_FALSE(std::filesystem::exists(root / "logs"));
}

TEST_F(VisualizeCommandTest, EveryTreeShapeDrawsTheSamePictureOnStandardOutput) {
  const SemanticNode tree = boxedTree("Settings");
  const std::string expected = TreeVisualizer::svg(tree, nullptr, options());
  const std::string compact = foundation::jsonDocument(CompactTree(tree), foundation::JsonStyle::compact);
  for (const std::string& bytes : {foundation::jsonDocument(tree, foundation::JsonStyle::pretty), compact,
                                   "{\"note\":1,\"tree\":" + compact + "}"}) {
    output = std::make_shared<CapturedOutput>();
    EXPECT_EQ(run({VisualizeCommand::TreeSource{file("tree.json", bytes)}, std::nullopt, std::nullopt, options()}),
              ExitCode::pass);
    EXPECT_EQ(output->standardOutput(), expected) << bytes;
    EXPECT_EQ(output->standardError(), "");
  }
}

TEST_F(VisualizeCommandTest, OutWritesTheSvgAndPrintsOnlyItsReport) {
  const SemanticNode before = boxedTree("Before");
  const SemanticNode after = boxedTree("After");
  const std::string svg = TreeVisualizer::svg(after, &before, {40, false, "delta"});
  const std::string target = (root / "d.svg").string();
  VisualizeCommand command{VisualizeCommand::TreeSource{file("after.json", foundation::jsonDocument(after))},
                           file("before.json", foundation::jsonDocument(before)),
                           target,
                           {40, false, "delta"}};
  EXPECT_EQ(run(command), ExitCode::pass);
  EXPECT_EQ(output->standardOutput(), "{\"bytes\":" + std::to_string(svg.size()) + ",\"path\":\"" + target + "\"}\n");
  EXPECT_EQ(foundation::readFile(target), svg);

  output = std::make_shared<CapturedOutput>();
  EXPECT_EQ(run(command, true), ExitCode::pass);
  EXPECT_THAT(output->standardOutput(), StartsWith("{\n  \"bytes\": "));

  output = std::make_shared<CapturedOutput>();
  command.outputPath = (root / "no-such-folder" / "d.svg").string();
  EXPECT_EQ(run(command), ExitCode::couldNotVerify);
  EXPECT_EQ(output->standardOutput(), "");
  EXPECT_THAT(output->standardError(), StartsWith("quorbelui: "));
}

TEST_F(VisualizeCommandTest, AScenarioIsTitledByItsNameUnlessATitleIsGiven) {
  const SemanticNode rendered = engine().render("passing", std::nullopt, VisualizeCommand::renderDeadline);
  struct Row {
    std::optional<std::string> title;
    std::string drawnTitle;
  };
  for (const Row& row : {Row{std::nullopt, "passing"}, Row{"Mine", "Mine"}}) {
    output = std::make_shared<CapturedOutput>();
    EXPECT_EQ(run({VisualizeCommand::ScenarioSource{"passing", false}, std::nullopt, std::nullopt, options(row.title)}),
              ExitCode::pass);
    EXPECT_EQ(output->standardOutput(), TreeVisualizer::svg(rendered, nullptr, options(row.drawnTitle)));
  }

  output = std::make_shared<CapturedOutput>();
  EXPECT_EQ(run({VisualizeCommand::ScenarioSource{"nope", false}, std::nullopt, std::nullopt, options()}),
            ExitCode::couldNotVerify);
  EXPECT_THAT(output->standardError(), StartsWith("quorbelui: no scenario named 'nope'"));
}

TEST_F(VisualizeCommandTest, ColoursAreSampledFromTheRenderOnlyWhenAsked) {
  const SemanticNode coloured =
      renderWithSampledColors(engine(), "passing", VisualizeCommand::renderDeadline, root.path());
  EXPECT_EQ(run({VisualizeCommand::ScenarioSource{"passing", true}, std::nullopt, std::nullopt, options()}),
            ExitCode::pass);
  EXPECT_EQ(output->standardOutput(), TreeVisualizer::svg(coloured, nullptr, options("passing")));
  EXPECT_NE(output->standardOutput(),
            TreeVisualizer::svg(engine().render("passing", std::nullopt, 3.0), nullptr, options("passing")));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli::testing
