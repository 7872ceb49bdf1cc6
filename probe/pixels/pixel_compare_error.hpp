#pragma once
// The error of comparing pixel captures: a capture that cannot be decoded,
// artifacts that cannot be written, a heat map that cannot be encoded.

#include <string>

#include "platform/foundation/error.hpp"

namespace quorbelui::probe {

class PixelCompareError : public Error {
 public:
  enum class Case { decodeFailed, artifactWriteFailed, encodeFailed };

  static PixelCompareError decodeFailed(std::string scenario);
  static PixelCompareError artifactWriteFailed(std::string path, std::string reason);
  static PixelCompareError encodeFailed();

  Case errorCase() const { return case_; }
  // The scenario of `decodeFailed`, the folder of `artifactWriteFailed`.
  const std::string& subject() const { return subject_; }
  const std::string& reason() const { return reason_; }
  std::string description() const { return what(); }

  friend bool operator==(const PixelCompareError& a, const PixelCompareError& b) {
    return a.case_ == b.case_ && a.subject_ == b.subject_ && a.reason_ == b.reason_;
  }

 private:
  PixelCompareError(Case c, std::string subject, std::string reason, const std::string& text)
      : Error(text), case_(c), subject_(std::move(subject)), reason_(std::move(reason)) {}
  Case case_;
  std::string subject_;
  std::string reason_;
};

}  // namespace quorbelui::probe
