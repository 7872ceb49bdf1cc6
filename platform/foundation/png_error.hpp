#pragma once
// The error of encoding or decoding a PNG image.

#include <cstddef>
#include <string>

#include "platform/foundation/error.hpp"

namespace quorbelui::foundation {

class PngError : public Error {
 public:
  enum class Case { sizeMismatch, encoderNotStarted, encoderFailed, decoderFailed };

  // The byte count is not width * height * 4, or a side is not positive.
  static PngError sizeMismatch(int width, int height, std::size_t byteCount);
  static PngError encoderNotStarted();
  static PngError encoderFailed();
  // The bytes are not a PNG this decoder accepts.
  static PngError decoderFailed();

  Case errorCase() const { return case_; }

 private:
  PngError(Case c, const std::string& text) : Error(text), case_(c) {}
  Case case_;
};

}  // namespace quorbelui::foundation
