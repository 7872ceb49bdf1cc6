#pragma once
// Why a window could not be listed, captured or decoded.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/foundation/error.hpp"

namespace quorbelui::witness {

class WindowCaptureFailure : public Error {
 public:
  enum class Case {
    noWindow,
    windowIndexOutOfRange,
    noMatchingWindow,
    captureFailed,
    screenRecordingDenied,
    captureLacksWindow,
    imageTooLarge
  };

  static WindowCaptureFailure noWindow(std::int32_t pid);
  static WindowCaptureFailure windowIndexOutOfRange(long long index, long long count);
  static WindowCaptureFailure noMatchingWindow(const std::string& text);
  static WindowCaptureFailure captureFailed(const std::string& text);
  static WindowCaptureFailure screenRecordingDenied();
  static WindowCaptureFailure captureLacksWindow();
  // A picture wider or taller than `side` pixels, the most that is decoded.
  static WindowCaptureFailure imageTooLarge(std::uint32_t side);

  // The texts that captureFailed carries.
  static std::string notAnswered(std::int64_t window);
  static std::string windowGone(std::int64_t window);
  static std::string notCaptured(std::int64_t window, std::int32_t axError);
  static std::string notRegularFile(const std::string& path);
  static std::string unreadableImage(const std::string& path);

  Case errorCase() const { return case_; }
  std::string description() const { return what(); }
  friend bool operator==(const WindowCaptureFailure& a, const WindowCaptureFailure& b) {
    return a.case_ == b.case_ && std::string_view(a.what()) == std::string_view(b.what());
  }

 private:
  WindowCaptureFailure(Case c, const std::string& text) : Error(text), case_(c) {}
  Case case_;
};

}  // namespace quorbelui::witness
