#pragma once
// The error of capturing a hosted scenario's pixels. Every case names the scenario.

#include <cstdint>
#include <string>

#include "kernel/tree/geometry.hpp"
#include "platform/foundation/error.hpp"

namespace quorbelui::probe {

class PixelCaptureError : public Error {
 public:
  enum class Case { bitmapUnavailable, rendererProducedNoImage, encodingFailed, emptyViewport };

  static PixelCaptureError bitmapUnavailable(std::string scenario, std::int64_t pixelsWide, std::int64_t pixelsHigh);
  static PixelCaptureError rendererProducedNoImage(std::string scenario);
  static PixelCaptureError encodingFailed(std::string scenario);
  // The host's size in points, unrounded.
  static PixelCaptureError emptyViewport(std::string scenario, double width, double height);

  Case errorCase() const { return case_; }
  const std::string& scenario() const { return scenario_; }
  // The pixel size of `bitmapUnavailable`, the point size of `emptyViewport`.
  Size size() const { return size_; }
  std::string description() const { return what(); }

  friend bool operator==(const PixelCaptureError& a, const PixelCaptureError& b) {
    return a.case_ == b.case_ && a.scenario_ == b.scenario_ && a.size_ == b.size_;
  }

 private:
  PixelCaptureError(Case c, std::string scenario, Size size, const std::string& text)
      : Error(text), case_(c), scenario_(std::move(scenario)), size_(size) {}
  Case case_;
  std::string scenario_;
  Size size_;
};

}  // namespace quorbelui::probe
