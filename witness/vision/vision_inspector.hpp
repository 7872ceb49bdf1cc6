#pragma once
// The text-recognition channel for what the accessibility tree does not
// cover: a window's capture read into a small tree (a root for the window, a
// child for every recognised line or rectangle, in reading order), targets
// resolved in it, captures kept as reports, and input acted on recognised text.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "kernel/lint/quorbel.hpp"
#include "kernel/tree/semantic_node.hpp"
#include "platform/foundation/main_loop.hpp"
#include "witness/capture/live_capture_report.hpp"
#include "witness/capture/window_capture.hpp"
#include "witness/input/native_input.hpp"
#include "witness/vision/recognized_observation.hpp"
#include "witness/vision/text_recognizer.hpp"
#include "witness/vision/vision_failure.hpp"

namespace quorbelui::witness {

class VisionInspector {
 public:
  using Failure = VisionFailure;

  struct Inspection {
    SemanticNode tree;
    // Its path names a file that no longer exists.
    WindowCapture::Capture capture;
  };

  struct ActRequest {
    long pid = 0;
    long long windowIndex = 0;
    std::string action;
    std::optional<std::string> path;
    std::optional<std::string> targetText;
    std::optional<std::string> value;
    std::optional<std::string> expectText;
    bool activate = false;
    double timeout = 0;
  };

  struct ActOutcome {
    SemanticNode before;
    SemanticNode after;
    std::vector<Finding> findings;
  };

  // Reading order: rows of 12 points.
  static constexpr double bandHeight = 12;
  // How far, in points, each edge of a recognised text's box may lie from the
  // text's own: boxes hug the glyphs, so they move with their shapes.
  static constexpr double recognisedTextTolerance = 2;
  static constexpr std::size_t maximumRectangles = 24;
  static constexpr double minimumRectangleConfidence = 0.7;
  static constexpr std::chrono::milliseconds activationPause{80};
  static constexpr std::chrono::milliseconds typingPause{80};
  static constexpr std::chrono::milliseconds observationPause{120};
  // Characters of an expected text quoted in a finding.
  static constexpr std::size_t excerptLength = 80;

  // Windows on the bus of `folder`; default captures go to `capturesFolder`.
  VisionInspector(std::filesystem::path folder, TextRecognizer& recognizer,
                  std::filesystem::path capturesFolder = defaultCapturesFolder());

  // ~/.quorbelui/captures, the home from HOME.
  static std::filesystem::path defaultCapturesFolder();

  // Texts (trimmed, empty ones dropped), then rectangles when asked.
  std::vector<RecognizedObservation> recognize(const std::filesystem::path& image, bool includeRectangles) const;
  static SemanticNode assembleTree(const WindowInfo& window, const std::vector<RecognizedObservation>& observations);
  // Captures into a private temporary folder that is removed on every path.
  Inspection inspect(long pid, long long windowIndex, bool includeRectangles) const;

  // Target text first (case-insensitive substring, root skipped), then a
  // node id or structural path, then "x,y" in window points.
  static NativeInput::Point resolveWindowPoint(const std::optional<std::string>& path,
                                               const std::optional<std::string>& targetText, const SemanticNode& tree,
                                               const WindowInfo& window);
  static NativeInput::Point screenPoint(double windowX, double windowY, const WindowInfo& window);

  // Keeps a capture as PNG and reports it, compared with a baseline when one is named.
  LiveCaptureReport captureWindowReport(long pid, long long windowIndex, const std::optional<std::string>& outputPath,
                                        const std::optional<std::string>& baselinePath) const;

  // Posts one input on recognised text and watches the window (by its
  // number) until its texts settle; pauses run `loop` and end early with
  // `cancelled`. The action and its value are checked before anything is
  // activated or posted; an observation that fails after the input ends the
  // watch with the error finding "vision-observation-failed".
  ActOutcome act(const ActRequest& request, foundation::MainLoop& loop, foundation::CancellationToken token = {}) const;

  // Whether `text` contains `expected`, case ignored (ICU full case folding, the same on every machine).
  static bool containsIgnoringCase(const std::string& text, const std::string& expected);

 private:
  // Captures and reads one window, in a private temporary folder.
  Inspection inspectWindow(const WindowInfo& window, bool includeRectangles) const;
  // The window of that number as it is now.
  Inspection observe(const WindowInfo& window) const;

  std::filesystem::path folder_;
  WindowCapture capture_;
  TextRecognizer& recognizer_;
  std::filesystem::path capturesFolder_;
};

}  // namespace quorbelui::witness
