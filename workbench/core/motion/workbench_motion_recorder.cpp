#include "workbench/core/motion/workbench_motion_recorder.hpp"

#include <cmath>
#include <exception>

#include "platform/foundation/digest.hpp"
#include "workbench/core/motion/workbench_motion_failure.hpp"

namespace quorbelui::workbench {

namespace {

namespace motion_recorder_texts {
constexpr std::string_view kSampleFilePrefix = "motion-sample-";
constexpr std::string_view kSampleFileSuffix = ".json";
constexpr std::string_view kNonJsonValue = "native observation contains a non-JSON value";
}  // namespace motion_recorder_texts
using foundation::JsonTree;
using Stage = WorkbenchMotionFailure::Stage;

// False when a number somewhere in the value has no JSON form (NaN, infinity).
bool representableInJson(const JsonTree& value) {
  if (value.isNumber()) return std::isfinite(value.number());
  if (value.isArray()) {
    for (const JsonTree& item : value.array())
      if (!representableInJson(item)) return false;
  }
  if (value.isObject()) {
    for (const auto& [key, member] : value.object())
      if (!representableInJson(member)) return false;
  }
  return true;
}

// The page's observation object, when the evaluation gave the text of one.
std::optional<JsonTree::Object> observationObject(const std::optional<std::string>& pageText) {
  if (!pageText) return std::nullopt;
  try {
    JsonTree parsed = JsonTree::parse(*pageText);
    if (parsed.isObject()) return parsed.object();
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

}  // namespace

void WorkbenchMotionRecorder::observe(const std::string& checkpoint, const Evaluation& evaluation) {
  const Dictionary before = readNative_();
  std::optional<JsonTree> result;
  std::optional<std::string> evaluationError;
  try {
    result = evaluation();
  } catch (const std::exception& error) {
    evaluationError = error.what();
  }
  const Dictionary after = readNative_();
  std::optional<std::string> pageText;
  if (result && result->isString()) pageText = result->string();

  Dictionary sample{{"checkpoint", checkpoint},
                    {"native_before", before},
                    {"web_json", pageText.value_or("")},
                    {"native_after", after}};
  if (evaluationError) sample.emplace("evaluation_error", *evaluationError);

  auto archivalFailure = [&](Stage stage, const std::string& error) {
    Dictionary record{{"checkpoint", checkpoint},
                      {"archival_error",
                       Dictionary{{"stage", std::string(WorkbenchMotionFailure::rawText(stage))}, {"error", error}}}};
    if (evaluationError) record.emplace("capture_error", *evaluationError);
    samples_.push_back(std::move(record));
    return WorkbenchMotionFailure::archival(stage, error, evaluationError);
  };

  if (!representableInJson(JsonTree(sample))) {
    const WorkbenchMotionFailure inner =
        WorkbenchMotionFailure::archival(Stage::serialization, std::string(motion_recorder_texts::kNonJsonValue), std::nullopt);
    throw archivalFailure(Stage::serialization, inner.description());
  }
  std::string bytes;
  try {
    bytes = foundation::jsonText(JsonTree(sample), foundation::JsonStyle::pretty);
  } catch (const std::exception& error) {
    throw archivalFailure(Stage::serialization, error.what());
  }
  const std::string name =
      std::string(motion_recorder_texts::kSampleFilePrefix) + std::to_string(samples_.size()) + std::string(motion_recorder_texts::kSampleFileSuffix);
  try {
    write_(bytes, name);
  } catch (const std::exception& error) {
    throw archivalFailure(Stage::write, error.what());
  }

  Dictionary record{{"checkpoint", checkpoint},
                    {"native_before", before},
                    {"native_after", after},
                    {"raw_artifact", Dictionary{{"path", name}, {"sha256", foundation::sha256Hex(bytes)}}}};
  if (evaluationError) {
    record.emplace("capture_error", *evaluationError);
    samples_.push_back(std::move(record));
    throw WorkbenchMotionFailure::capture(*evaluationError, name);
  }
  if (std::optional<Dictionary> web = observationObject(pageText)) {
    record.emplace("web", std::move(*web));
    samples_.push_back(std::move(record));
    return;
  }
  record.emplace("capture_error", std::string(WorkbenchMotionFailure::noJsonObject));
  samples_.push_back(std::move(record));
  throw WorkbenchMotionFailure::parse(name);
}

}  // namespace quorbelui::workbench
