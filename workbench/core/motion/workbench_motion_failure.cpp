#include "workbench/core/motion/workbench_motion_failure.hpp"

#include <array>
#include <utility>

namespace quorbelui::workbench {

namespace {

namespace motion_failure_texts {
constexpr std::array<std::pair<WorkbenchMotionFailure::Stage, std::string_view>, 5> kStageTexts{{
    {WorkbenchMotionFailure::Stage::media, "media"},
    {WorkbenchMotionFailure::Stage::capture, "capture"},
    {WorkbenchMotionFailure::Stage::parse, "parse"},
    {WorkbenchMotionFailure::Stage::serialization, "serialization"},
    {WorkbenchMotionFailure::Stage::write, "write"},
}};
constexpr std::string_view kPrefix = "motion observation ";
constexpr std::string_view kUnavailable = " unavailable: ";
constexpr std::string_view kEvaluationError = "; evaluation error: ";
constexpr std::string_view kRetained = "; retained ";
constexpr std::string_view kMediaDetail = "native reduced-motion media value unavailable";
}  // namespace motion_failure_texts

std::string motionFailureText(WorkbenchMotionFailure::Stage stage, const std::string& detail,
                     const std::optional<std::string>& evaluationError) {
  std::string text = std::string(motion_failure_texts::kPrefix) + std::string(WorkbenchMotionFailure::rawText(stage)) +
                     std::string(motion_failure_texts::kUnavailable) + detail;
  if (evaluationError) text += std::string(motion_failure_texts::kEvaluationError) + *evaluationError;
  return text;
}

}  // namespace

std::string_view WorkbenchMotionFailure::rawText(Stage stage) {
  for (const auto& [known, text] : motion_failure_texts::kStageTexts)
    if (known == stage) return text;
  return {};
}

std::optional<WorkbenchMotionFailure::Stage> WorkbenchMotionFailure::stageNamed(std::string_view raw) {
  for (const auto& [stage, text] : motion_failure_texts::kStageTexts)
    if (text == raw) return stage;
  return std::nullopt;
}

WorkbenchMotionFailure::WorkbenchMotionFailure(Stage stage, std::string detail,
                                               std::optional<std::string> evaluationError)
    : Error(motionFailureText(stage, detail, evaluationError)),
      stage_(stage),
      detail_(std::move(detail)),
      evaluationError_(std::move(evaluationError)) {}

WorkbenchMotionFailure WorkbenchMotionFailure::media() { return {Stage::media, std::string(motion_failure_texts::kMediaDetail), std::nullopt}; }

WorkbenchMotionFailure WorkbenchMotionFailure::capture(const std::string& evaluationError, const std::string& file) {
  return {Stage::capture, evaluationError + std::string(motion_failure_texts::kRetained) + file, evaluationError};
}

WorkbenchMotionFailure WorkbenchMotionFailure::parse(const std::string& file) {
  return {Stage::parse, std::string(noJsonObject) + std::string(motion_failure_texts::kRetained) + file, std::nullopt};
}

WorkbenchMotionFailure WorkbenchMotionFailure::archival(Stage stage, const std::string& detail,
                                                        const std::optional<std::string>& evaluationError) {
  return {stage, detail, evaluationError};
}

}  // namespace quorbelui::workbench
