#include "web/snapshot/transformed_shape.hpp"

#include <cmath>
#include <string>

#include "web/snapshot/snapshot_readers.hpp"
#include "web/snapshot/web_attribute_keys.hpp"

namespace quorbelui::web {
namespace {

// How far (CSS pixels) the quad's bounds may lie from the snapshot's box of the element.
constexpr double kFrameTolerance = 1;

std::string quadKey(std::string_view prefix, std::size_t k) { return std::string(prefix) + std::to_string(k); }

bool near(double a, double b) { return std::fabs(a - b) <= kFrameTolerance; }

bool fitsFrame(const Quad& quad, const Rect& frame) {
  std::optional<Rect> bounds = boundingRect(quadPolygon(quad));
  return bounds && near(bounds->x, frame.x) && near(bounds->y, frame.y) && near(bounds->maxX(), frame.maxX()) &&
         near(bounds->maxY(), frame.maxY());
}

std::optional<Quad> quadOf(const CDPValue* value) {
  const CDPValue::Array* numbers = value ? value->get<CDPValue::Array>() : nullptr;
  Quad quad{};
  if (!numbers || numbers->size() != quad.size()) return std::nullopt;
  for (std::size_t k = 0; k < quad.size(); ++k) {
    std::optional<double> number = numericValue(&(*numbers)[k]);
    if (!number || !std::isfinite(*number)) return std::nullopt;
    quad[k] = *number;
  }
  return quad;
}

bool flagOf(const CDPValue::Object& entry, const std::string& name) {
  const CDPValue* value = memberOf(entry, name);
  const bool* flag = value ? value->get<bool>() : nullptr;
  return flag && *flag;
}

}  // namespace

void writeTransformedShape(const CDPValue::Object& table, std::int64_t backendID, const Rect& frame,
                           const std::optional<Rect>& offset, Attributes& attributes) {
  const CDPValue* value = memberOf(table, std::to_string(backendID));
  const CDPValue::Object* entry = value ? value->get<CDPValue::Object>() : nullptr;
  std::optional<Quad> quad = entry ? quadOf(memberOf(*entry, "quad")) : std::nullopt;
  if (!quad || !fitsFrame(*quad, frame)) return;
  setQuadAttribute(keys::quad, *quad, attributes);
  bool inScene = flagOf(*entry, "inScene");
  if (inScene) attributes.insert_or_assign(std::string(keys::inScene), AttributeValue(true));
  bool fromBehind = isReversed(*quad) && (flagOf(*entry, "backfaceHidden") || inScene);
  // A zero-size pivot also has a quad without area; only a box with area is turned edge-on.
  bool edgeOn = isDegenerate(*quad) && offset && !offset->isEmpty();
  if (fromBehind || edgeOn) attributes.insert_or_assign(std::string(keys::turnedAway), AttributeValue(true));
}

std::optional<Quad> quadAttribute(AttributesView attributes, std::string_view prefix) {
  Quad quad{};
  for (std::size_t k = 0; k < quad.size(); ++k) {
    auto found = attributes.find(quadKey(prefix, k));
    std::optional<double> number = found == attributes.end() ? std::nullopt : found->second.numberValue();
    if (!number) return std::nullopt;
    quad[k] = *number;
  }
  return quad;
}

void setQuadAttribute(std::string_view prefix, const Quad& quad, Attributes& attributes) {
  for (std::size_t k = 0; k < quad.size(); ++k)
    attributes.insert_or_assign(quadKey(prefix, k), AttributeValue(quad[k]));
}

}  // namespace quorbelui::web
