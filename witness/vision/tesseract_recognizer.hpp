#pragma once
// Text recognition by the Tesseract engine, English, one result a text line.
// Each thread keeps an engine of its own, made on first use; the engine runs
// under the C numeric locale whatever the thread's locale is.

#include "witness/vision/text_recognizer.hpp"

namespace quorbelui::witness {

class TesseractRecognizer : public TextRecognizer {
 public:
  static constexpr const char* language = "eng";

  std::vector<RecognizedObservation> recognizeLines(const PixelRaster& raster) override;
};

}  // namespace quorbelui::witness
