#include "workbench/core/motion/workbench_motion_recorder.hpp"

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/foundation/digest.hpp"
#include "workbench/core/motion/workbench_motion_failure.hpp"

namespace quorbelui::workbench {
namespace {
namespace QUORBELUI_TEST_UNIT {

using foundation::JsonTree;
using Dictionary = JsonTree::Object;
using Stage = WorkbenchMotionFailure::Stage;

// A recorder whose native samples count up and whose files land in a map;
// names in `refused` are not stored.
struct RecorderFixture {
  int reads = 0;
  double nativeValue = 0;
  std::map<std::string, std::string> files;
  std::set<std::string> refused;
  WorkbenchMotionRecorder recorder{[this] { return Dictionary{{"read", ++reads}, {"value", nativeValue}}; },
                                   [this](std::string_view bytes, const std::string& name) {
                                     if (refused.count(name)) throw std::runtime_error("refusing to overwrite");
                                     files.emplace(name, std::string(bytes));
                                   }};

  // The failure observe threw, if any.
  std::optional<WorkbenchMotionFailure> observe(const std::string& checkpoint,
                                                const WorkbenchMotionRecorder::Evaluation& evaluation) {
    try {
      recorder.observe(checkpoint, evaluation);
    } catch (const WorkbenchMotionFailure& failure) {
      return failure;
    }
    return std::nullopt;
  }
};

TEST(WorkbenchMotionRecorderTest, EachOutcomeKeepsItsRecordAndFile) {
  struct Case {
    const char* label;
    WorkbenchMotionRecorder::Evaluation evaluation;
    std::optional<Stage> stage;
    std::string webJson;
    std::optional<std::string> captureError;
    std::string description;
  };
  const Case cases[] = {
      {"an object text", [] { return JsonTree(R"({"reduced":false,"changes":[]})"); }, std::nullopt,
       R"({"reduced":false,"changes":[]})", std::nullopt, ""},
      {"a thrown evaluation", []() -> std::optional<JsonTree> { throw std::runtime_error("page gone"); },
       Stage::capture, "", "page gone",
       "motion observation capture unavailable: page gone; retained motion-sample-0.json; evaluation error: page gone"},
      {"an array text", [] { return JsonTree("[1]"); }, Stage::parse, "[1]",
       "motion observation did not return a JSON object",
       "motion observation parse unavailable: motion observation did not return a JSON object; retained "
       "motion-sample-0.json"},
      {"not a text", [] { return JsonTree(1.0); }, Stage::parse, "", "motion observation did not return a JSON object",
       "motion observation parse unavailable: motion observation did not return a JSON object; retained "
       "motion-sample-0.json"},
      {"nothing", [] { return std::optional<JsonTree>(); }, Stage::parse, "",
       "motion observation did not return a JSON object",
       "motion observation parse unavailable: motion observation did not return a JSON object; retained "
       "motion-sample-0.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RecorderFixture fixture;
    std::optional<WorkbenchMotionFailure> failure = fixture.observe("page-ready", c.evaluation);
    ASSERT_EQ(failure.has_value(), c.stage.has_value());
    if (failure) {
      EXPECT_EQ(failure->stage(), *c.stage);
      EXPECT_EQ(failure->description(), c.description);
    }
    ASSERT_EQ(fixture.files.size(), 1u);
    const std::string& bytes = fixture.files.at("motion-sample-0.json");
    const JsonTree sample = JsonTree::parse(bytes);
    EXPECT_EQ(sample.find("checkpoint")->string(), "page-ready");
    EXPECT_EQ(sample.find("web_json")->string(), c.webJson);
    EXPECT_EQ(sample.find("native_before")->find("read")->number(), 1);
    EXPECT_EQ(sample.find("native_after")->find("read")->number(), 2);
    EXPECT_EQ(sample.find("evaluation_error") != nullptr, c.stage == Stage::capture);
    EXPECT_LT(bytes.find("\"checkpoint\""), bytes.find("\"native_after\""));  // sorted keys

    ASSERT_EQ(fixture.recorder.samples().size(), 1u);
    const JsonTree record(fixture.recorder.samples()[0]);
    EXPECT_EQ(record.find("raw_artifact")->find("path")->string(), "motion-sample-0.json");
    EXPECT_EQ(record.find("raw_artifact")->find("sha256")->string(), foundation::sha256Hex(bytes));
    EXPECT_EQ(record.find("native_before")->find("read")->number(), 1);
    EXPECT_EQ(record.find("web") != nullptr, !c.stage.has_value());
    if (!c.stage) {
      EXPECT_EQ(*record.find("web"), JsonTree::parse(c.webJson));
    }
    if (c.captureError)
      EXPECT_EQ(record.find("capture_error")->string(), *c.captureError);
    else
      EXPECT_EQ(record.find("capture_error"), nullptr);
  }
}

TEST(WorkbenchMotionRecorderTest, ArchivalFailuresKeepARecordWithoutFileAndFileNumbersSkipThem) {
  RecorderFixture fixture;
  const auto object = [] { return JsonTree("{}"); };
  EXPECT_FALSE(fixture.observe("first", object));

  fixture.refused.insert("motion-sample-1.json");
  std::optional<WorkbenchMotionFailure> write =
      fixture.observe("second", []() -> std::optional<JsonTree> { throw std::runtime_error("page gone"); });
  ASSERT_TRUE(write);
  EXPECT_EQ(write->stage(), Stage::write);
  EXPECT_EQ(write->detail(), "refusing to overwrite");
  EXPECT_EQ(write->evaluationError(), "page gone");

  fixture.nativeValue = std::numeric_limits<double>::quiet_NaN();
  std::optional<WorkbenchMotionFailure> serialization = fixture.observe("third", object);
  ASSERT_TRUE(serialization);
  EXPECT_EQ(serialization->stage(), Stage::serialization);
  EXPECT_EQ(serialization->description(),
            "motion observation serialization unavailable: motion observation serialization unavailable: native "
            "observation contains a non-JSON value");
  EXPECT_FALSE(serialization->evaluationError());

  fixture.nativeValue = 0;
  EXPECT_FALSE(fixture.observe("fourth", object));

  std::vector<std::string> names;
  for (const auto& [name, bytes] : fixture.files) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"motion-sample-0.json", "motion-sample-3.json"}));

  const auto& samples = fixture.recorder.samples();
  ASSERT_EQ(samples.size(), 4u);
  EXPECT_EQ(JsonTree(samples[1]), JsonTree(Dictionary{
                                      {"checkpoint", "second"},
                                      {"archival_error", Dictionary{{"stage", "write"}, {"error", "refusing to overwrite"}}},
                                      {"capture_error", "page gone"},
                                  }));
  EXPECT_EQ(samples[2].at("archival_error").find("stage")->string(), "serialization");
  EXPECT_FALSE(samples[2].count("capture_error"));
  EXPECT_EQ(samples[3].at("raw_artifact").find("path")->string(), "motion-sample-3.json");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::workbench
