#include "probe/harness/walk_result.hpp"

namespace quorbelui::probe {
namespace {

constexpr const char* kPathArrow = " \xE2\x86\x92 ";
constexpr const char* kFindingIndent = "         ";
constexpr const char* kStoppedEarly = "  (stopped early \xE2\x80\x94 ";
constexpr const char* kStatesReached = " states reached)";

}  // namespace

Quorbel::Status WalkResult::status() const {
  for (const WalkStep& step : steps) {
    if (step.status() == Quorbel::Status::fail) return Quorbel::Status::fail;
  }
  return Quorbel::Status::pass;
}

std::optional<std::string> WalkResult::lastVerifiedState() const {
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    if (step->status() == Quorbel::Status::pass) return step->to;
  }
  return std::nullopt;
}

double WalkResult::totalElapsedMs() const {
  double total = 0;
  for (const WalkStep& step : steps) {
    if (step.step) total += step.step->elapsedMs;
  }
  return total;
}

std::string WalkResult::summary() const {
  std::string text = scenario + ": ";
  for (std::size_t i = 0; i < path.size(); ++i) text += (i == 0 ? "" : kPathArrow) + path[i];
  for (const WalkStep& step : steps) {
    text += "\n  [" + std::string(Quorbel::text(step.status())) + "] " + step.label();
    for (const Finding& finding : step.quorbel.findings) {
      if (finding.severity == Finding::Severity::error)
        text += "\n" + (kFindingIndent + finding.rule) + ": " + finding.message;
    }
  }
  if (stoppedEarly) {
    text +=
        "\n" + (kStoppedEarly + std::to_string(steps.size())) + " of " + std::to_string(path.size()) + kStatesReached;
  }
  return text;
}

}  // namespace quorbelui::probe
