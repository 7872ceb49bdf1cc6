#include "web/snapshot/slider_thumbs.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "web/devtools/web_browser_error.hpp"
#include "web/snapshot/dom_snapshot_assembly.hpp"
#include "web/snapshot/snapshot_readers.hpp"
#include "web/snapshot/web_attribute_keys.hpp"

namespace quorbelui::web::SliderThumbs {
namespace {

constexpr std::int64_t kElementNode = 1;
constexpr std::size_t kQuadNumbers = 8;
// The user-agent shadow tree of a range input is a few elements deep; an answer past this many nodes is not one.
constexpr std::size_t kMaximumDescribedNodes = 64;
constexpr std::string_view kUserAgentShadow = "user-agent";
constexpr std::string_view kTrackPseudo = "-webkit-slider-runnable-track";

const std::string* stringMember(const CDPValue::Object& object, const std::string& name) {
  const CDPValue* value = memberOf(object, name);
  return value ? value->get<std::string>() : nullptr;
}

// The node's attribute, from DOM's flat [name, value, ...] list.
const std::string* attributeOf(const CDPValue::Object& node, std::string_view name) {
  const CDPValue::Array* pairs = arrayMemberOf(node, "attributes");
  if (!pairs) return nullptr;
  for (std::size_t k = 0; k + 1 < pairs->size(); k += 2) {
    const std::string* key = (*pairs)[k].get<std::string>();
    if (key && *key == name) return (*pairs)[k + 1].get<std::string>();
  }
  return nullptr;
}

bool isElement(const CDPValue::Object& node) {
  std::optional<double> type = numericValue(memberOf(node, "nodeType"));
  return type && *type == kElementNode;
}

// The nodes below `from`, children and shadow roots alike, in no set order; at most the bound.
std::vector<const CDPValue::Object*> descendants(const CDPValue::Object& from) {
  std::vector<const CDPValue::Object*> found;
  std::vector<const CDPValue::Object*> pending{&from};
  while (!pending.empty() && found.size() < kMaximumDescribedNodes) {
    const CDPValue::Object* node = pending.back();
    pending.pop_back();
    for (const char* list : {"children", "shadowRoots"})
      if (const CDPValue::Array* nodes = arrayMemberOf(*node, list))
        for (const CDPValue& each : *nodes)
          if (const CDPValue::Object* child = each.get<CDPValue::Object>()) {
            found.push_back(child);
            pending.push_back(child);
          }
  }
  return found;
}

std::optional<std::int64_t> thumbInTrack(const CDPValue::Object& track) {
  const CDPValue::Array* children = arrayMemberOf(track, "children");
  if (!children) return std::nullopt;
  for (const CDPValue& each : *children) {
    const CDPValue::Object* child = each.get<CDPValue::Object>();
    if (!child || !isElement(*child)) continue;
    std::optional<double> id = numericValue(memberOf(*child, "backendNodeId"));
    if (id && std::trunc(*id) == *id) return static_cast<std::int64_t>(*id);
  }
  return std::nullopt;
}

std::optional<Size> thumbSize(std::int64_t input, const WebInlineGeometry::Budget& budget,
                              WebInlineGeometry::CommandSender& sender) {
  CDPValue::Object described =
      sender.send("DOM.describeNode", {{"backendNodeId", input}, {"depth", std::int64_t{-1}}, {"pierce", true}},
                  budget.requestTimeout(), {});
  std::optional<std::int64_t> thumb = thumbOf(described);
  if (!thumb) return std::nullopt;
  return borderSize(sender.send("DOM.getBoxModel", {{"backendNodeId", *thumb}}, budget.requestTimeout(), {}));
}

}  // namespace

std::optional<std::int64_t> thumbOf(const CDPValue::Object& described) {
  const CDPValue* value = memberOf(described, "node");
  const CDPValue::Object* input = value ? value->get<CDPValue::Object>() : nullptr;
  const CDPValue::Array* roots = input ? arrayMemberOf(*input, "shadowRoots") : nullptr;
  if (!roots) return std::nullopt;
  for (const CDPValue& each : *roots) {
    const CDPValue::Object* root = each.get<CDPValue::Object>();
    const std::string* kind = root ? stringMember(*root, "shadowRootType") : nullptr;
    if (!kind || *kind != kUserAgentShadow) continue;
    for (const CDPValue::Object* node : descendants(*root)) {
      const std::string* pseudo = attributeOf(*node, "pseudo");
      if (pseudo && *pseudo == kTrackPseudo) return thumbInTrack(*node);
    }
  }
  return std::nullopt;
}

std::optional<Size> borderSize(const CDPValue::Object& boxModel) {
  const CDPValue* value = memberOf(boxModel, "model");
  const CDPValue::Object* model = value ? value->get<CDPValue::Object>() : nullptr;
  const CDPValue::Array* border = model ? arrayMemberOf(*model, "border") : nullptr;
  if (!border || border->size() != kQuadNumbers) return std::nullopt;
  double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (std::size_t k = 0; k < kQuadNumbers; ++k) {
    std::optional<double> number = numericValue(&(*border)[k]);
    if (!number || !std::isfinite(*number)) return std::nullopt;
    double& low = k % 2 == 0 ? minX : minY;
    double& high = k % 2 == 0 ? maxX : maxY;
    low = std::min(low, *number);
    high = std::max(high, *number);
  }
  return Size{maxX - minX, maxY - minY};
}

CDPValue::Object measure(CDPValue::Object snapshot, const WebInlineGeometry::Budget& budget,
                         WebInlineGeometry::CommandSender& sender) {
  std::vector<std::int64_t> inputs = DOMSnapshotAssembly::rangeInputs(snapshot, maxSliders);
  if (inputs.empty()) return snapshot;
  CDPValue::Object sizes;
  for (std::int64_t input : inputs) {
    try {
      if (std::optional<Size> size = thumbSize(input, budget, sender))
        sizes.insert_or_assign(std::to_string(input),
                               CDPValue::Object{{"width", size->width}, {"height", size->height}});
    } catch (const WebBrowserError& error) {
      if (!error.isRefusal()) throw;
    }
  }
  CDPValue::Array& documents = *snapshot.find("documents")->second.get<CDPValue::Array>();
  documents[0].get<CDPValue::Object>()->insert_or_assign(std::string(member), std::move(sizes));
  return snapshot;
}

void writeSliderThumb(const CDPValue::Object& table, std::int64_t backendID, Attributes& attributes) {
  const CDPValue* value = memberOf(table, std::to_string(backendID));
  const CDPValue::Object* entry = value ? value->get<CDPValue::Object>() : nullptr;
  if (!entry) return;
  std::optional<double> width = numericValue(memberOf(*entry, "width"));
  std::optional<double> height = numericValue(memberOf(*entry, "height"));
  if (!width || !height || !std::isfinite(*width) || !std::isfinite(*height) || *width < 0 || *height < 0) return;
  attributes.insert_or_assign(std::string(keys::sliderThumbWidth), AttributeValue(*width));
  attributes.insert_or_assign(std::string(keys::sliderThumbHeight), AttributeValue(*height));
}

}  // namespace quorbelui::web::SliderThumbs
