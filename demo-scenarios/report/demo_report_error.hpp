#pragma once
// Why the demonstration report could not be returned.

#include <cstddef>
#include <string>

#include "platform/foundation/error.hpp"

namespace quorbelui::demo {

class DemoReportError : public Error {
 public:
  enum class Case { outputWasNotUTF8 };

  // The encoded report of `byteCount` bytes was not valid UTF-8.
  static DemoReportError outputWasNotUTF8(std::size_t byteCount);

  Case errorCase() const { return Case::outputWasNotUTF8; }
  std::size_t byteCount() const { return byteCount_; }
  std::string description() const { return what(); }

  friend bool operator==(const DemoReportError& a, const DemoReportError& b) { return a.byteCount_ == b.byteCount_; }

 private:
  DemoReportError(std::size_t byteCount, const std::string& text) : Error(text), byteCount_(byteCount) {}
  std::size_t byteCount_;
};

}  // namespace quorbelui::demo
