#pragma once
// The one error of motion observation: the stage that failed, what failed
// and, when the page evaluation itself failed, that evaluation's error. Its
// text reads "motion observation <stage> unavailable: <detail>", followed by
// "; evaluation error: <error>" when there is one.

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/error.hpp"

namespace quorbelui::workbench {

class WorkbenchMotionFailure : public Error {
 public:
  enum class Stage { media, capture, parse, serialization, write };
  using Case = Stage;

  // The stage's raw text ("media", "capture", ...).
  static std::string_view rawText(Stage stage);
  // What the parse failure reports (also as the record's "capture_error").
  static constexpr std::string_view noJsonObject = "motion observation did not return a JSON object";
  // The stage of a raw text; none unless it matches exactly.
  static std::optional<Stage> stageNamed(std::string_view raw);

  // The reduced-motion media value was not a boolean.
  static WorkbenchMotionFailure media();
  // The page evaluation failed; its sample was kept in `file`.
  static WorkbenchMotionFailure capture(const std::string& evaluationError, const std::string& file);
  // The page returned no JSON object text; its sample was kept in `file`.
  static WorkbenchMotionFailure parse(const std::string& file);
  // The sample could not be archived (stage serialization or write).
  static WorkbenchMotionFailure archival(Stage stage, const std::string& detail,
                                         const std::optional<std::string>& evaluationError);

  Stage stage() const { return stage_; }
  Stage errorCase() const { return stage_; }
  const std::string& detail() const { return detail_; }
  const std::optional<std::string>& evaluationError() const { return evaluationError_; }
  std::string description() const { return what(); }

 private:
  WorkbenchMotionFailure(Stage stage, std::string detail, std::optional<std::string> evaluationError);
  Stage stage_;
  std::string detail_;
  std::optional<std::string> evaluationError_;
};

}  // namespace quorbelui::workbench
