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
// A gap between words wider than this share of the line's height separates
// two texts on one line (buttons side by side), not two words of one text.
constexpr double kSeparatingGap = 0.6;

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

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// Words of one line gathered into texts: pixel box, words joined by spaces, mean confidence.
struct Gathered {
  Box box;
  std::string text;
  double confidenceSum = 0;
  int words = 0;
};

std::vector<Gathered> textsOfLine(tesseract::ResultIterator& it, const Box& line) {
  std::vector<Gathered> texts;
  const double separating = kSeparatingGap * (line.bottom - line.top);
  do {
    std::unique_ptr<char[]> word(it.GetUTF8Text(tesseract::RIL_WORD));
    Box box;
    if (!word || !it.BoundingBox(tesseract::RIL_WORD, &box.left, &box.top, &box.right, &box.bottom)) continue;
    if (texts.empty() || box.left - texts.back().box.right > separating) {
      texts.push_back({box, word.get(), 0, 0});
    } else {
      Gathered& last = texts.back();
      last.text += std::string(" ") + word.get();
      last.box = {std::min(last.box.left, box.left), std::min(last.box.top, box.top),
                  std::max(last.box.right, box.right), std::max(last.box.bottom, box.bottom)};
    }
    texts.back().confidenceSum += it.Confidence(tesseract::RIL_WORD);
    ++texts.back().words;
  } while (!it.IsAtFinalElement(tesseract::RIL_TEXTLINE, tesseract::RIL_WORD) && it.Next(tesseract::RIL_WORD));
  return texts;
}

RecognizedObservation observation(const std::string& text, const Box& box, double confidence, int width,
                                  int height) {
  RecognizedObservation out;
  out.text = text;
  out.role = Role::Kind::text;
  out.normalizedBox = Rect{double(box.left) / width, 1.0 - double(box.bottom) / height,
                           double(box.right - box.left) / width, double(box.bottom - box.top) / height};
  out.confidence = confidence / 100.0;
  return out;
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
      Box line;
      if (!it->BoundingBox(tesseract::RIL_TEXTLINE, &line.left, &line.top, &line.right, &line.bottom)) continue;
      const double lineConfidence = it->Confidence(tesseract::RIL_TEXTLINE);
      std::vector<Gathered> texts = textsOfLine(*it, line);
      for (const Gathered& text : texts)
        lines.push_back(observation(text.text, text.box,
                                    texts.size() == 1 ? lineConfidence : text.confidenceSum / text.words, width,
                                    height));
    } while (it->Next(tesseract::RIL_TEXTLINE));
  }
  api.Clear();
  return lines;
}

}  // namespace quorbelui::witness
