#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/output/output_sink.hpp"
#include "front_ends/appkit/witness_act.hpp"
#include "runtime/environment/command_environment.hpp"
#include "engine/tests/scenario/engine_fixture.hpp"

namespace quorbelui::cli::testing {
namespace {
namespace QUORBELUI_TEST_UNIT {

using ::testing::HasSubstr;
using ::testing::StartsWith;

const std::string kVerbList =
    "press, increment, decrement, show-menu, confirm, cancel, raise, pick, scroll-to-visible, focus, set-value, "
    "scroll-to, type, click, key, drag, hover, ax:<AXName>";

TEST(WitnessActRequestTest, ParsingTakesTheVerbThePathAndTheValue) {
  struct Row {
    std::string text;
    std::optional<WitnessActRequest> request;  // none: the error below
    std::string error;
  };
  const auto malformed = [](const std::string& text) {
    return "--act '" + text +
           "' must look like <verb>:<structural-path>[=<text>], e.g. press:root/group[0]/checkBox[0]";
  };
  const auto unknown = [](const std::string& verb) {
    return "--act verb '" + verb + "' is not accepted here (or lacks its value); verbs: " + kVerbList;
  };
  const std::vector<Row> rows{
      {"press:root/group[0]/checkBox[0]", WitnessActRequest{"press", "root/group[0]/checkBox[0]", std::nullopt}, ""},
      {"set-value:root/textField[0]=a=b:c", WitnessActRequest{"set-value", "root/textField[0]", "a=b:c"}, ""},
      {"set-value:root/textField[0]=", WitnessActRequest{"set-value", "root/textField[0]", ""}, ""},
      {"scroll-to:root/list[0]=0.5", WitnessActRequest{"scroll-to", "root/list[0]", "0.5"}, ""},
      {"ax:AXShowMenu:root/menuButton[0]", WitnessActRequest{"ax:AXShowMenu", "root/menuButton[0]", std::nullopt}, ""},
      {"press:rootless", WitnessActRequest{"press", "rootless", std::nullopt}, ""},
      {"set-value:root/textField[0]", std::nullopt, unknown("set-value")},
      {"type:root/textField[0]=", std::nullopt, unknown("type")},
      {"scroll-to:root/list[0]=1.5", std::nullopt, unknown("scroll-to")},
      {"ax::root", std::nullopt, unknown("ax:")},
      {"squeeze:root", std::nullopt, unknown("squeeze")},
      {"press", std::nullopt, malformed("press")},
      {":root", std::nullopt, malformed(":root")},
      {"press:window/button[0]", std::nullopt, malformed("press:window/button[0]")},
  };
  for (const Row& row : rows) {
    try {
      EXPECT_EQ(WitnessActRequest::parse(row.text), row.request) << row.text;
      EXPECT_TRUE(row.request) << row.text;
    } catch (const WitnessActRequest::ParseError& error) {
      EXPECT_FALSE(row.request) << row.text;
      EXPECT_EQ(error.what(), row.error);
    }
  }
  // Every verb the table names parses with a value it accepts.
  for (const char* text :
       {"press:root", "increment:root", "decrement:root", "show-menu:root", "confirm:root", "cancel:root", "raise:root",
        "pick:root", "scroll-to-visible:root", "focus:root", "set-value:root=x", "scroll-to:root=1", "type:root=x",
        "click:root", "key:root=cmd+s", "drag:root= 1 , 2 ", "hover:root", "ax:AXPress:root"})
    EXPECT_NO_THROW(WitnessActRequest::parse(text)) << text;
}

SemanticNode windowWith(const std::string& label, double width = 200) {
  SemanticNode tree;
  tree.frame = {0, 0, width, 100};
  tree.structuralPath = "root";
  SemanticNode text;
  text.role = Role::Kind::text;
  text.text = label;
  text.frame = {10, 10, 120, 20};
  text.structuralPath = "root/text[0]";
  tree.children.push_back(text);
  return tree;
}

class RunWitnessActTest : public EngineFixture {
 protected:
  std::shared_ptr<CapturedOutput> output = std::make_shared<CapturedOutput>();
  AppKitCommand command;
  const WitnessActRequest press{"press", "root/button[0]", std::nullopt};

  void SetUp() override {
    command.runner = "/runner";
    command.access.available = [] { return true; };
  }
  void observe(witness::WitnessActObservation observation) {
    command.access.act = [observation](const std::string&, const std::string&, const WitnessActRequest&) {
      return observation;
    };
  }
  ExitCode run(bool summary = false) {
    output = std::make_shared<CapturedOutput>();
    CommandEnvironment environment(false, engine(), output, root / "pixels", root.path(), root.path());
    return runWitnessAct(command, press, "Card", environment, false, summary);
  }
};

TEST_F(RunWitnessActTest, FailuresAreOneLineAndNothingOnStandardOutput) {
  struct Row {
    std::function<bool()> available;
    std::function<witness::WitnessActObservation(const std::string&, const std::string&, const WitnessActRequest&)> act;
    std::string err;
  };
  const std::vector<Row> rows{
      {[] { return false; }, nullptr,
       "quorbelui: Accessibility is not granted to the process running quorbelui; --act needs it\n"},
      {[] { return true; },
       [](const std::string&, const std::string&, const WitnessActRequest& r) -> witness::WitnessActObservation {
         throw ActFailure::targetNotFound(r.path, {});
       },
       "quorbelui: no element at structural path 'root/button[0]' in the witnessed tree; actionable paths: (none)\n"},
      {[] { return true; },
       [](const std::string&, const std::string&, const WitnessActRequest&) -> witness::WitnessActObservation {
         throw std::runtime_error("host did not come up");
       },
       "quorbelui: could not act on 'Card': host did not come up\n"},
  };
  for (const Row& row : rows) {
    command.access.available = row.available;
    command.access.act = row.act;
    EXPECT_EQ(run(), ExitCode::couldNotVerify);
    EXPECT_EQ(output->standardOutput(), "");
    EXPECT_EQ(output->standardError(), row.err);
  }
}

TEST_F(RunWitnessActTest, AnActThatChangedNothingFailsWithTheNoEffectFindingLast) {
  observe({windowWith("Same"), windowWith("Same"), false});
  EXPECT_EQ(run(), ExitCode::quorbelFailed);
  const std::string out = output->standardOutput();
  EXPECT_THAT(out, HasSubstr("\"changed\":false"));
  EXPECT_THAT(out, HasSubstr("{\"message\":\"press was delivered to root/button[0] but the witnessed tree did not "
                             "change; input delivery is not an outcome\",\"nodeID\":\"root/button[0]\",\"rule\":"
                             "\"act-no-effect\",\"severity\":\"error\",\"suggestion\":\"check the element is the one "
                             "that handles press, or that it is enabled\"}]"));

  EXPECT_EQ(run(true), ExitCode::quorbelFailed);
  EXPECT_THAT(output->standardOutput(), StartsWith("press root/button[0]: no change\nbefore: PASS\nafter: FAIL"));
}

TEST_F(RunWitnessActTest, AChangedTreeThatPassesIsZeroAndTheReportReadsBack) {
  const witness::WitnessActObservation observation{windowWith("Off"), windowWith("On"), true};
  observe(observation);
  EXPECT_EQ(run(), ExitCode::pass);
  foundation::JsonDocument document = foundation::parseJson(output->standardOutput());
  const WitnessActReport report = witnessActReportFromJson(document.root());
  const WitnessActReport judged = judgeWitnessAct(observation, press, "Card", 0, 0);
  EXPECT_EQ(report.subject, "Card");
  EXPECT_EQ(report.verb, "press");
  EXPECT_EQ(report.path, "root/button[0]");
  EXPECT_EQ(report.delta, judged.delta);
  EXPECT_EQ(report.after.findings, judged.after.findings);
  EXPECT_EQ(report.after.status, Quorbel::Status::pass);
  EXPECT_TRUE(report.changed);
  EXPECT_EQ(report.delta.changed.size(), 1u);

  EXPECT_EQ(run(true), ExitCode::pass);
  EXPECT_EQ(output->standardOutput().substr(0, output->standardOutput().find('\n')),
            "press root/button[0]: " + report.delta.summary());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli::testing
