#include "witness/vision/tesseract_recognizer.hpp"

#include <locale.h>

#include <memory>
#include <string>

#include "platform/foundation/error.hpp"
#include "witness/vision/tesseract_library.hpp"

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

// An engine and the library it came from, deleted with the thread that made it.
struct Engine {
  const TesseractLibrary& library;
  TessBaseAPI* api;
  Engine(const TesseractLibrary& from, TessBaseAPI* made) : library(from), api(made) {}
  ~Engine() { library.destroy(api); }
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
};

Engine& engine() {
  thread_local std::unique_ptr<Engine> made;
  if (!made) {
    const TesseractLibrary& library = TesseractLibrary::loaded();
    auto fresh = std::make_unique<Engine>(library, library.create());
    if (library.init(fresh->api, nullptr, TesseractRecognizer::language) != 0)
      throw Error(std::string("the text recognition engine could not load the language ") +
                  TesseractRecognizer::language);
    library.setVariable(fresh->api, "debug_file", "/dev/null");
    made = std::move(fresh);
  }
  return *made;
}

// A text the engine allocated, freed by the engine.
struct EngineText {
  const TesseractLibrary& library;
  char* text;
  ~EngineText() {
    if (text) library.deleteText(text);
  }
};

// An iterator over the engine's results, deleted with the value.
struct Results {
  const TesseractLibrary& library;
  TessResultIterator* it;
  ~Results() {
    if (it) library.deleteIterator(it);
  }
};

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

std::vector<Gathered> textsOfLine(const TesseractLibrary& library, TessResultIterator* it, const Box& line) {
  std::vector<Gathered> texts;
  const double separating = kSeparatingGap * (line.bottom - line.top);
  const TessPageIterator* page = library.pageIterator(it);
  do {
    EngineText word{library, library.text(it, tesseract::RIL_WORD)};
    Box box;
    if (!word.text || !library.boundingBox(page, tesseract::RIL_WORD, &box.left, &box.top, &box.right, &box.bottom)) continue;
    if (texts.empty() || box.left - texts.back().box.right > separating) {
      texts.push_back({box, word.text, 0, 0});
    } else {
      Gathered& last = texts.back();
      last.text += std::string(" ") + word.text;
      last.box = {std::min(last.box.left, box.left), std::min(last.box.top, box.top),
                  std::max(last.box.right, box.right), std::max(last.box.bottom, box.bottom)};
    }
    texts.back().confidenceSum += library.confidence(it, tesseract::RIL_WORD);
    ++texts.back().words;
  } while (!library.isAtFinalElement(page, tesseract::RIL_TEXTLINE, tesseract::RIL_WORD) && library.next(it, tesseract::RIL_WORD));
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
  Engine& made = engine();
  const TesseractLibrary& library = made.library;
  TessBaseAPI* api = made.api;
  const int width = static_cast<int>(raster.width());
  const int height = static_cast<int>(raster.height());
  library.setImage(api, raster.samples().data(), width, height, 4, width * 4);
  library.setSourceResolution(api, kSourceResolution);
  if (library.recognize(api, nullptr) != 0) {
    library.clear(api);
    throw Error("the text recognition engine could not read the picture");
  }
  std::vector<RecognizedObservation> lines;
  if (Results results{library, library.iterator(api)}; results.it) {
    const TessPageIterator* page = library.pageIterator(results.it);
    do {
      Box line;
      if (!library.boundingBox(page, tesseract::RIL_TEXTLINE, &line.left, &line.top, &line.right, &line.bottom)) continue;
      const double lineConfidence = library.confidence(results.it, tesseract::RIL_TEXTLINE);
      std::vector<Gathered> texts = textsOfLine(library, results.it, line);
      for (const Gathered& text : texts)
        lines.push_back(observation(text.text, text.box,
                                    texts.size() == 1 ? lineConfidence : text.confidenceSum / text.words, width,
                                    height));
    } while (library.next(results.it, tesseract::RIL_TEXTLINE));
  }
  library.clear(api);
  return lines;
}

}  // namespace quorbelui::witness
