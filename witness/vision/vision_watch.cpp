#include "witness/vision/vision_watch.hpp"

#include <algorithm>
#include <cmath>

#include "kernel/pixels/pixel_diff.hpp"
#include "platform/foundation/unicode.hpp"
#include "witness/vision/vision_inspector.hpp"

namespace quorbelui::witness {
namespace {

constexpr std::string_view kUnassertedRule = "vision-outcome-unasserted";
constexpr std::string_view kExpectationRule = "vision-expectation";
constexpr std::string_view kPreheldRule = "vision-expectation-preheld";
constexpr std::string_view kUnchangedRule = "vision-pixels-unchanged";
constexpr std::string_view kObservationRule = "vision-observation-failed";
// The longest watch, for a timeout that is not a finite number.
constexpr double kLongestWatch = 60;

std::string excerpt(const std::string& text) {
  std::vector<char32_t> points = foundation::codePoints(text);
  if (points.size() <= VisionInspector::excerptLength) return text;
  std::string out;
  for (std::size_t i = 0; i < VisionInspector::excerptLength; ++i) foundation::appendUtf8(out, points[i]);
  return out;
}

// The texts of every node, the root's title included, in pre-order.
std::vector<std::string> textsOf(const SemanticNode& tree) {
  std::vector<std::string> texts;
  for (const SemanticNode* node : tree.flattened())
    if (node->text) texts.push_back(*node->text);
  return texts;
}

bool holds(const std::vector<std::string>& texts, const std::string& expected) {
  return std::any_of(texts.begin(), texts.end(),
                     [&](const std::string& text) { return VisionInspector::containsIgnoringCase(text, expected); });
}

}  // namespace

void pauseOrCancel(foundation::MainLoop& loop, std::chrono::milliseconds length, foundation::CancellationToken token) {
  loop.runFor(length, token);
  if (token.stop_requested()) throw VisionFailure::cancelled();
}

VisionWatchResult watchUntilSettled(const VisionObservation& before,
                                    const std::function<VisionObservation()>& observe,
                                    const std::optional<std::string>& expectText, double timeout,
                                    foundation::MainLoop& loop, foundation::CancellationToken token) {
  VisionWatchResult result{before, std::nullopt};
  if (std::isnan(timeout) || timeout <= 0) return result;
  const auto deadline = loop.now() + std::chrono::duration_cast<foundation::LoopDuration>(
                                         std::chrono::duration<double>(std::min(timeout, kLongestWatch)));
  std::optional<std::vector<std::string>> previous;
  while (loop.now() < deadline) {
    pauseOrCancel(loop, VisionInspector::observationPause, token);
    try {
      result.after = observe();
    } catch (const VisionFailure& failure) {
      if (failure.errorCase() == VisionFailure::Case::cancelled) throw;
      result.observationFailure = failure.what();
      return result;
    } catch (const Error& failure) {
      result.observationFailure = failure.what();
      return result;
    }
    std::vector<std::string> texts = textsOf(result.after.tree);
    const bool met = !expectText || holds(texts, *expectText);
    if (previous && met && texts == *previous) break;
    previous = std::move(texts);
  }
  return result;
}

std::vector<Finding> judgeVisionOutcome(const VisionObservation& before, const VisionWatchResult& watched,
                                        const std::optional<std::string>& expectText) {
  const std::string& root = watched.after.tree.id;
  std::vector<Finding> findings;
  if (!expectText) {
    findings.push_back({std::string(kUnassertedRule), Finding::Severity::error, root,
                        "Outcome not verified: pixel input was delivered without an expect_text OCR assertion.",
                        "Pass expect_text to prove the visual operation succeeded."});
  } else if (!holds(textsOf(watched.after.tree), *expectText)) {
    findings.push_back({std::string(kExpectationRule), Finding::Severity::error, root,
                        "Expected OCR text '" + excerpt(*expectText) +
                            "' was not observed in target window after acting.",
                        "Inspect live_vision_inspect or live_capture to verify the window's visual state."});
  } else if (holds(textsOf(before.tree), *expectText)) {
    findings.push_back({std::string(kPreheldRule), Finding::Severity::warning, root,
                        "Expected OCR text '" + excerpt(*expectText) + "' was already visible before the action.",
                        "Assert text that newly appears as a result of the action."});
  }
  try {
    if (PixelDiff::compare(before.raster, watched.after.raster, PixelTolerance::standard).matches())
      findings.push_back({std::string(kUnchangedRule), Finding::Severity::warning, root,
                          "Target window pixels remained unchanged within tolerance after input delivery.",
                          "Check whether the app requires window activation (activate=true) or different coordinates."});
  } catch (const Error&) {
    // Captures of different sizes are not compared.
  }
  if (watched.observationFailure)
    findings.push_back({std::string(kObservationRule), Finding::Severity::error, root,
                        "The window could not be observed after the input was delivered: " +
                            *watched.observationFailure,
                        "Check that the target window stays open after the action."});
  return findings;
}

}  // namespace quorbelui::witness
