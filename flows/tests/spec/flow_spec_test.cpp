#include "flows/spec/flow_spec.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flows/recording/flow_recorder.hpp"
#include "flows/running/flow_runner.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/json.hpp"
#include "runtime/output/quorbel_output.hpp"
#include "runtime/output/validation_error.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

struct Refused {
  std::string json;
  std::string message;  // a ValidationError's text; empty for the reader's own error
};

TEST(FlowSpecDecode, ReadsStepsAndTreatsNullAsAbsent) {
  const FlowSpec spec = FlowSpec::decode(
      R"({"name":"  checkout ","scenario":null,"url":"http://a/","extra":1,"steps":[)"
      R"({"action":"open","node":null,"other":true},{"action":"act","node":"go","verb":"Tap","text":"t","expectText":"x"}]})");
  EXPECT_EQ(spec, (FlowSpec{"  checkout ",
                            std::nullopt,
                            "http://a/",
                            {FlowStep{FlowAction::open, {}, {}, {}, {}, {}, {}},
                             FlowStep{FlowAction::act, {}, {}, "go", "Tap", "t", "x"}}}));
}

TEST(FlowSpecDecode, RefusesBadDocuments) {
  const std::vector<Refused> cases{
      {R"({"name":" \n\t","steps":[{"action":"verify"}]})", "flow spec 'name' must be non-empty"},
      {R"({"name":"","steps":[]})", "flow spec 'name' must be non-empty"},
      {R"({"name":"n","steps":[]})", "flow spec 'steps' must contain at least one step"},
      {R"({"name":"n"})", ""},
      {R"({"steps":[{"action":"open"}]})", ""},
      {R"({"name":"n","steps":[{"action":"Open"}]})", ""},
      {R"({"name":"n","steps":[{}]})", ""},
      {R"({"name":"n","steps":[{"action":"open","node":3}]})", ""},
      {R"({"name":7,"steps":[{"action":"open"}]})", ""},
      {R"([])", ""},
      {R"(not json)", ""},
  };
  for (const Refused& c : cases) {
    try {
      FlowSpec::decode(c.json);
      ADD_FAILURE() << c.json;
    } catch (const ValidationError& error) {
      EXPECT_EQ(error.what(), c.message) << c.json;
    } catch (const foundation::JsonError&) {
      EXPECT_EQ(c.message, "") << c.json;
    }
  }
}

TEST(FlowSpecFile, WhatARecordingWritesReadsBack) {
  // Ten thousand recorded steps, written as the record command writes a flow file.
  std::vector<std::string> actions;
  for (int i = 0; i < 10000; ++i) actions.push_back("type:[data-testid=\"field-" + std::to_string(i) + "\"]=some text");
  const FlowSpec recorded = FlowRecorder::buildSpec("long", std::nullopt, "http://127.0.0.1:1/", actions, "done");
  const std::string document = QuorbelOutput::json(recorded, true);
  ASSERT_GT(document.size(), std::size_t(1) << 20);
  quorbelui::testing::TemporaryFolder folder;
  foundation::writeFileAtomically(folder / "long.json", document);
  EXPECT_EQ(FlowSpec::readFile(folder / "long.json"), recorded);

  foundation::writeFileAtomically(folder / "huge.json", std::string(FlowSpec::maxFileBytes + 1, ' '));
  EXPECT_ANY_THROW(FlowSpec::readFile(folder / "huge.json"));
}

TEST(FlowSpecEncode, WritesPresentFieldsOnlyAndReadsBack) {
  FlowSpec spec{"n", std::nullopt, std::nullopt, {FlowStep{FlowAction::verify, {}, {}, {}, {}, {}, {}}}};
  EXPECT_EQ(foundation::jsonDocument(spec), "{\"name\":\"n\",\"steps\":[{\"action\":\"verify\"}]}\n");
  spec.scenario = "s";
  spec.steps.push_back(FlowStep{FlowAction::act, "s2", "u", "n", "v", "t", "e"});
  const std::string text = foundation::jsonDocument(spec);
  EXPECT_EQ(text,
            "{\"name\":\"n\",\"scenario\":\"s\",\"steps\":[{\"action\":\"verify\"},{\"action\":\"act\",\"expectText\":"
            "\"e\",\"node\":\"n\",\"scenario\":\"s2\",\"text\":\"t\",\"url\":\"u\",\"verb\":\"v\"}]}\n");
  EXPECT_EQ(FlowSpec::decode(text), spec);
  FlowSpec other = spec;
  other.steps[0].node = "ignored by verify";
  EXPECT_NE(other, spec);
}

TEST(FlowRunnerProbeAction, MapsVerbsWithoutRegardToCase) {
  struct Case {
    std::string verb;
    std::optional<std::string> text;
    std::string expected;  // the action's description, or the error's text
  };
  const std::vector<Case> cases{
      {"tap", {}, "tap(n)"},
      {"CLICK", {}, "tap(n)"},
      {"Press", {}, "tap(n)"},
      {"toggle", {}, "toggle(n)"},
      {"setText", "hi", "setText(n, \"hi\")"},
      {"type", {}, "setText(n, \"\")"},
      {"swipe", {}, "unsupported flow act verb 'swipe'"},
      {" tap", {}, "unsupported flow act verb ' tap'"},
      {"SWIPE", {}, "unsupported flow act verb 'SWIPE'"},
  };
  for (const Case& c : cases) {
    try {
      EXPECT_EQ(FlowRunner::probeAction("n", c.verb, c.text).description(), c.expected) << c.verb;
    } catch (const ValidationError& error) {
      EXPECT_EQ(error.what(), c.expected) << c.verb;
    }
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
