// One synthetic input on recognised text, then a watch of the window until
// what recognition reads there settles, judged as findings.

#include <algorithm>
#include <array>
#include <cmath>

#include "kernel/pixels/pixel_diff.hpp"
#include "platform/accessibility/client/bus_element_source.hpp"
#include "platform/foundation/unicode.hpp"
#include "witness/vision/vision_inspector.hpp"

namespace quorbelui::witness {
namespace {

struct ActionSpec {
  std::string_view name;
  bool needsValue;
};

constexpr std::array<ActionSpec, 8> kActions{{{"click", false},
                                              {"double-click", false},
                                              {"right-click", false},
                                              {"hover", false},
                                              {"drag", true},
                                              {"type", true},
                                              {"key", true},
                                              {"click-and-type", true}}};

constexpr std::string_view kUnassertedRule = "vision-outcome-unasserted";
constexpr std::string_view kExpectationRule = "vision-expectation";
constexpr std::string_view kPreheldRule = "vision-expectation-preheld";
constexpr std::string_view kUnchangedRule = "vision-pixels-unchanged";
constexpr std::string_view kObservationRule = "vision-observation-failed";

std::string excerpt(const std::string& text) {
  std::vector<char32_t> points = foundation::codePoints(text);
  if (points.size() <= VisionInspector::excerptLength) return text;
  std::string out;
  for (std::size_t i = 0; i < VisionInspector::excerptLength; ++i) foundation::appendUtf8(out, points[i]);
  return out;
}

Finding finding(std::string_view rule, Finding::Severity severity, const std::string& nodeID, std::string message,
                std::string suggestion) {
  return {std::string(rule), severity, nodeID, std::move(message), std::move(suggestion)};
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

void pause(foundation::MainLoop& loop, std::chrono::milliseconds length, foundation::CancellationToken token) {
  loop.runFor(length, token);
  if (token.stop_requested()) throw VisionFailure::cancelled();
}

const ActionSpec& checkedAction(const VisionInspector::ActRequest& request) {
  auto spec = std::find_if(kActions.begin(), kActions.end(),
                           [&](const ActionSpec& s) { return s.name == request.action; });
  if (spec == kActions.end()) throw VisionFailure::unsupportedAction(request.action);
  if (spec->needsValue && (!request.value || request.value->empty()))
    throw VisionFailure::missingActionValue(request.action);
  return *spec;
}

}  // namespace

VisionInspector::Inspection VisionInspector::observe(const WindowInfo& window) const {
  for (const WindowInfo& current : capture_.windows(window.ownerPID))
    if (current.windowID == window.windowID) return inspectWindow(current, false);
  throw WindowCapture::Failure::captureFailed(WindowCapture::Failure::windowGone(window.windowID));
}

VisionInspector::ActOutcome VisionInspector::act(const ActRequest& request, foundation::MainLoop& loop,
                                                 foundation::CancellationToken token) const {
  Inspection before = inspect(request.pid, request.windowIndex, false);
  const WindowInfo& window = before.capture.window;
  NativeInput input = NativeInput::onBus(folder_, request.pid, static_cast<std::int64_t>(window.windowID));
  const ActionSpec& spec = checkedAction(request);
  // The window may move when its application comes to the front: points are taken from where it is afterwards.
  WindowInfo placed = window;
  if (request.activate) {
    platform::accessibility::BusElementSource(folder_).activate(request.pid);
    pause(loop, activationPause, token);
    for (const WindowInfo& current : capture_.windows(request.pid))
      if (current.windowID == window.windowID) placed = current;
  }
  auto target = [&] { return resolveWindowPoint(request.path, request.targetText, before.tree, placed); };
  const std::string value = request.value.value_or(std::string());
  if (spec.name == "click") input.click(target(), request.pid);
  if (spec.name == "double-click") input.doubleClick(target(), request.pid);
  if (spec.name == "right-click") input.rightClick(target(), request.pid);
  if (spec.name == "hover") input.hover(target(), request.pid);
  if (spec.name == "drag") {
    NativeInput::Point from = target();
    input.drag(from, resolveWindowPoint(value, std::nullopt, before.tree, placed), request.pid);
  }
  if (spec.name == "type") input.type(value, request.pid);
  if (spec.name == "key") input.key(KeyChord::parse(value), request.pid);
  if (spec.name == "click-and-type") {
    input.click(target(), request.pid);
    pause(loop, typingPause, token);
    input.type(value, request.pid);
  }

  ActOutcome outcome{before.tree, before.tree, {}};
  std::optional<Finding> observationFailed;
  const PixelRaster* afterRaster = &before.capture.raster;
  std::optional<Inspection> after;
  const double watchSeconds = std::isinf(request.timeout) ? 60.0 : request.timeout;
  if (watchSeconds > 0) {
    const auto deadline =
        loop.now() + std::chrono::duration_cast<foundation::LoopDuration>(std::chrono::duration<double>(watchSeconds));
    std::optional<std::vector<std::string>> previous;
    while (loop.now() < deadline) {
      pause(loop, observationPause, token);
      try {
        after.emplace(observe(window));
      } catch (const Error& failure) {
        observationFailed = finding(kObservationRule, Finding::Severity::error, "",
                                    std::string("The window could not be observed after input delivery: ") +
                                        failure.what(),
                                    "Check that the target window stays open after the action.");
        break;
      }
      outcome.after = after->tree;
      afterRaster = &after->capture.raster;
      std::vector<std::string> texts = textsOf(after->tree);
      const bool met = !request.expectText || holds(texts, *request.expectText);
      if (previous && met && texts == *previous) break;
      previous = std::move(texts);
    }
  }

  const std::string& root = outcome.after.id;
  if (!request.expectText) {
    outcome.findings.push_back(
        finding(kUnassertedRule, Finding::Severity::error, root,
                "Outcome not verified: pixel input was delivered without an expect_text OCR assertion.",
                "Pass expect_text to prove the visual operation succeeded."));
  } else {
    const bool afterHolds = holds(textsOf(outcome.after), *request.expectText);
    const std::string quoted = excerpt(*request.expectText);
    if (!afterHolds)
      outcome.findings.push_back(finding(
          kExpectationRule, Finding::Severity::error, root,
          "Expected OCR text '" + quoted + "' was not observed in target window after acting.",
          "Inspect live_vision_inspect or live_capture to verify the window's visual state."));
    else if (holds(textsOf(outcome.before), *request.expectText))
      outcome.findings.push_back(finding(kPreheldRule, Finding::Severity::warning, root,
                                         "Expected OCR text '" + quoted + "' was already visible before the action.",
                                         "Assert text that newly appears as a result of the action."));
  }
  try {
    if (PixelDiff::compare(before.capture.raster, *afterRaster, PixelTolerance::standard).matches())
      outcome.findings.push_back(
          finding(kUnchangedRule, Finding::Severity::warning, root,
                  "Target window pixels remained unchanged within tolerance after input delivery.",
                  "Check whether the app requires window activation (activate=true) or different coordinates."));
  } catch (const Error&) {
    // Captures of different sizes are not compared.
  }
  if (observationFailed) {
    observationFailed->nodeID = root;
    outcome.findings.push_back(std::move(*observationFailed));
  }
  return outcome;
}

}  // namespace quorbelui::witness
