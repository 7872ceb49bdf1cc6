#include "witness/vision/vision_inspector.hpp"

#include <stdlib.h>

#include <algorithm>
#include <cmath>

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "platform/accessibility/session/bus_folder.hpp"
#include "platform/foundation/random_id.hpp"
#include "platform/foundation/unicode.hpp"
#include "witness/vision/rectangle_detector.hpp"

namespace quorbelui::witness {
namespace {

constexpr std::string_view kNotDecoded = "could not decode captured PNG at ";

// A private folder in the temporary directory, removed with everything in it when the value goes.
class PrivateScratch {
 public:
  PrivateScratch() {
    std::error_code ignored;
    std::string pattern = (std::filesystem::temp_directory_path(ignored) / "quorbelui-vision-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw VisionFailure::visionFailed("no private temporary folder");
    folder_ = pattern;
  }
  ~PrivateScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  PrivateScratch(const PrivateScratch&) = delete;
  PrivateScratch& operator=(const PrivateScratch&) = delete;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

// The larger operand, a NaN counting as 0.
double largerOf(double a, double b) {
  if (std::isnan(a)) a = 0;
  if (std::isnan(b)) b = 0;
  return std::max(a, b);
}

// The smaller operand, a NaN giving way to the other.
double smallerOf(double a, double b) {
  if (std::isnan(a)) return b;
  if (std::isnan(b)) return a;
  return std::min(a, b);
}

struct Positioned {
  const RecognizedObservation* observation;
  Rect rect;
};

std::optional<Positioned> placed(const RecognizedObservation& o, double W, double H) {
  const double boxW = std::fabs(o.normalizedBox.width), boxH = std::fabs(o.normalizedBox.height);
  if (!(boxW > 0 && boxH > 0 && W > 0 && H > 0)) return std::nullopt;
  const double minX = std::min(o.normalizedBox.x, o.normalizedBox.x + o.normalizedBox.width);
  const double minY = std::min(o.normalizedBox.y, o.normalizedBox.y + o.normalizedBox.height);
  const double x = largerOf(0, minX * W);
  const double w = smallerOf(boxW * W, W - x);
  if (!(w > 0)) return std::nullopt;
  const double y = largerOf(0, (1 - minY - boxH) * H);
  const double h = smallerOf(boxH * H, H - y);
  if (!(h > 0)) return std::nullopt;
  return Positioned{&o, Rect{x, y, w, h}};
}

double band(const Positioned& p) { return std::round(p.rect.y / VisionInspector::bandHeight); }

}  // namespace

VisionInspector::VisionInspector(std::filesystem::path folder, TextRecognizer& recognizer,
                                 std::filesystem::path capturesFolder)
    : folder_(folder), capture_(std::move(folder)), recognizer_(recognizer), capturesFolder_(std::move(capturesFolder)) {}

std::filesystem::path VisionInspector::defaultCapturesFolder() {
  std::optional<std::string> home = platform::accessibility::processEnvironment("HOME");
  return std::filesystem::path(home.value_or(std::string())) / ".quorbelui" / "captures";
}

std::vector<RecognizedObservation> VisionInspector::recognize(const std::filesystem::path& image,
                                                              bool includeRectangles) const {
  std::optional<PixelRaster> raster;
  try {
    raster = WindowCapture::decode(image);
  } catch (const WindowCaptureFailure& failure) {
    if (failure.errorCase() == WindowCaptureFailure::Case::imageTooLarge) throw Failure::visionFailed(failure.what());
    throw Failure::visionFailed(std::string(kNotDecoded) + image.filename().string());
  } catch (const Error&) {
    throw Failure::visionFailed(std::string(kNotDecoded) + image.filename().string());
  }
  std::vector<RecognizedObservation> lines;
  try {
    lines = recognizer_.recognizeLines(*raster);
  } catch (const Error& failure) {
    throw Failure::visionFailed(failure.what());
  }
  std::vector<RecognizedObservation> out;
  for (RecognizedObservation& line : lines) {
    std::string text = foundation::trimWhitespace(line.text.value_or(std::string()));
    if (text.empty()) continue;
    line.text = std::move(text);
    line.role = Role::Kind::text;
    out.push_back(std::move(line));
  }
  if (includeRectangles)
    for (RecognizedObservation& box : RectangleDetector::detect(*raster)) out.push_back(std::move(box));
  return out;
}

SemanticNode VisionInspector::assembleTree(const WindowInfo& window,
                                           const std::vector<RecognizedObservation>& observations) {
  std::vector<Positioned> items;
  for (const RecognizedObservation& o : observations)
    if (std::optional<Positioned> p = placed(o, window.width, window.height)) items.push_back(*p);
  std::stable_sort(items.begin(), items.end(), [](const Positioned& a, const Positioned& b) {
    if (band(a) != band(b)) return band(a) < band(b);
    return a.rect.x < b.rect.x;
  });
  const double windowID = static_cast<double>(window.windowID);
  SemanticNode root;
  root.id = "vision-window-" + std::to_string(window.windowID);
  root.role = Role::Kind::container;
  root.frame = Rect{0, 0, window.width, window.height};
  root.text = window.title;
  root.attributes.emplace(attribute_keys::visionWindowID, windowID);
  root.attributes.emplace(attribute_keys::visionScreenX, window.x);
  root.attributes.emplace(attribute_keys::visionScreenY, window.y);
  root.isVisible = true;
  for (std::size_t i = 0; i < items.size(); ++i) {
    SemanticNode child;
    child.id = "vision-" + std::to_string(i);
    child.role = items[i].observation->role;
    child.frame = items[i].rect;
    child.text = items[i].observation->text;
    child.attributes.emplace(attribute_keys::visionConfidence, items[i].observation->confidence);
    child.attributes.emplace(attribute_keys::visionScreenX, window.x + items[i].rect.x);
    child.attributes.emplace(attribute_keys::visionScreenY, window.y + items[i].rect.y);
    child.attributes.emplace(attribute_keys::visionWindowID, windowID);
    if (child.role == Role::Kind::text)
      child.attributes.emplace(attribute_keys::quorbelFrameTolerance, recognisedTextTolerance);
    child.isVisible = true;
    root.children.push_back(std::move(child));
  }
  return root.withAssignedStructuralPaths("root");
}

VisionInspector::Inspection VisionInspector::inspect(long pid, long long windowIndex, bool includeRectangles) const {
  if (windowIndex < 0) throw Failure::invalidWindowIndex(windowIndex);
  return inspectWindow(capture_.window(pid, windowIndex), includeRectangles);
}

VisionInspector::Inspection VisionInspector::inspectWindow(const WindowInfo& window, bool includeRectangles) const {
  PrivateScratch scratch;
  std::filesystem::path file = scratch.folder() / ("quorbelui-vision-" + foundation::randomUuid() + ".png");
  WindowCapture::Capture captured = capture_.capture(window, file, [this] { return capture_.isTrusted(); });
  SemanticNode tree = assembleTree(captured.window, recognize(file, includeRectangles));
  return {std::move(tree), std::move(captured)};
}

bool VisionInspector::containsIgnoringCase(const std::string& text, const std::string& expected) {
  icu::UnicodeString haystack = icu::UnicodeString::fromUTF8(text);
  icu::UnicodeString needle = icu::UnicodeString::fromUTF8(expected);
  haystack.foldCase(U_FOLD_CASE_DEFAULT);
  needle.foldCase(U_FOLD_CASE_DEFAULT);
  return haystack.indexOf(needle) >= 0;
}

}  // namespace quorbelui::witness
