#pragma once
// Why recognition, a capture report or acting on recognised text failed.

#include <string>
#include <string_view>

#include "platform/foundation/error.hpp"

namespace quorbelui::witness {

class VisionFailure : public Error {
 public:
  enum class Case {
    invalidWindowIndex,
    invalidCoordinates,
    pointOutsideWindow,
    targetNotFound,
    unsupportedAction,
    missingActionValue,
    invalidBaselinePath,
    visionFailed,
    invalidOutputPath,
    cancelled
  };

  static VisionFailure invalidWindowIndex(long long index);
  static VisionFailure invalidCoordinates(const std::string& text);
  static VisionFailure pointOutsideWindow(double x, double y, double width, double height);
  static VisionFailure targetNotFound(const std::string& text);
  static VisionFailure unsupportedAction(const std::string& name);
  static VisionFailure missingActionValue(const std::string& name);
  static VisionFailure invalidBaselinePath(const std::string& path);
  static VisionFailure visionFailed(const std::string& message);
  // An output path that is relative or holds a NUL.
  static VisionFailure invalidOutputPath(const std::string& path);
  // The caller cancelled an action during one of its pauses.
  static VisionFailure cancelled();

  Case errorCase() const { return case_; }
  std::string description() const { return what(); }
  friend bool operator==(const VisionFailure& a, const VisionFailure& b) {
    return a.case_ == b.case_ && std::string_view(a.what()) == std::string_view(b.what());
  }

 private:
  VisionFailure(Case c, const std::string& text) : Error(text), case_(c) {}
  Case case_;
};

}  // namespace quorbelui::witness
