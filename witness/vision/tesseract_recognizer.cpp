#include "witness/vision/tesseract_recognizer.hpp"

#include <locale.h>

#include <memory>
#include <string>

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include "platform/foundation/error.hpp"

namespace quorbelui::witness {
namespace {

// Pixels an inch that the engine assumes for a window picture.
constexpr int kSourceResolution = 144;

// The C numeric locale on this thread while the value lives.
class NumericCLocale {
 public:
  NumericCLocale() {
    locale_t current = duplocale(uselocale(static_cast<locale_t>(0)));
    c_ = current == static_cast<locale_t>(0) ? current : newlocale(LC_NUMERIC_MASK, "C", current);
    if (c_ != static_cast<locale_t>(0)) previous_ = uselocale(c_);
  }
  ~NumericCLocale() {
    if (c_ == static_cast<locale_t>(0)) return;
    uselocale(previous_);
    freelocale(c_);
  }
  NumericCLocale(const NumericCLocale&) = delete;
  NumericCLocale& operator=(const NumericCLocale&) = delete;

 private:
  locale_t c_ = static_cast<locale_t>(0);
  locale_t previous_ = static_cast<locale_t>(0);
};

tesseract::TessBaseAPI& engine() {
  thread_local std::unique_ptr<tesseract::TessBaseAPI> api;
  if (!api) {
    auto made = std::make_unique<tesseract::TessBaseAPI>();
    if (made->Init(nullptr, TesseractRecognizer::language) != 0)
      throw Error(std::string("the text recognition engine could not load the language ") +
                  TesseractRecognizer::language);
    made->SetVariable("debug_file", "/dev/null");
    api = std::move(made);
  }
  return *api;
}

}  // namespace

std::vector<RecognizedObservation> TesseractRecognizer::recognizeLines(const PixelRaster& raster) {
  NumericCLocale numeric;
  tesseract::TessBaseAPI& api = engine();
  const int width = static_cast<int>(raster.width());
  const int height = static_cast<int>(raster.height());
  api.SetImage(raster.samples().data(), width, height, 4, width * 4);
  api.SetSourceResolution(kSourceResolution);
  if (api.Recognize(nullptr) != 0) {
    api.Clear();
    throw Error("the text recognition engine could not read the picture");
  }
  std::vector<RecognizedObservation> lines;
  if (std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator()); it) {
    do {
      std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_TEXTLINE));
      int left = 0, top = 0, right = 0, bottom = 0;
      if (!text || !it->BoundingBox(tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom)) continue;
      RecognizedObservation line;
      line.text = std::string(text.get());
      line.role = Role::Kind::text;
      line.normalizedBox = Rect{double(left) / width, 1.0 - double(bottom) / height, double(right - left) / width,
                                double(bottom - top) / height};
      line.confidence = it->Confidence(tesseract::RIL_TEXTLINE) / 100.0;
      lines.push_back(std::move(line));
    } while (it->Next(tesseract::RIL_TEXTLINE));
  }
  api.Clear();
  return lines;
}

}  // namespace quorbelui::witness
