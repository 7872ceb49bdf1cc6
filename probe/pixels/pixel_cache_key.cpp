#include "probe/pixels/pixel_cache_key.hpp"

#include "kernel/tree/semantic_node_json.hpp"
#include "platform/foundation/digest.hpp"
#include "platform/foundation/number_text.hpp"
#include "platform/foundation/random_id.hpp"

namespace quorbelui::probe {
namespace {

constexpr char kUnitSeparator = '\x1f';
constexpr const char* kUnhashable = "unhashable-";

}  // namespace

std::string PixelCacheKey::digest() const {
  const std::string viewportText =
      foundation::platformDescription(viewport.width) + "x" + foundation::platformDescription(viewport.height);
  std::string joined;
  for (const std::string* part : {&scenario, &treeHash, &viewportText, &variant}) {
    joined += *part;
    joined += kUnitSeparator;
  }
  joined += rawValue(backend);
  for (const std::string* part : {&appearance, &resources, &buildID}) {
    joined += kUnitSeparator;
    joined += *part;
  }
  return foundation::sha256Hex(joined);
}

std::string PixelCacheKey::hash(const SemanticNode& tree) {
  try {
    return foundation::sha256Hex(writeSemanticNode(tree));
  } catch (const Error&) {
    return kUnhashable + foundation::randomUuid();
  }
}

}  // namespace quorbelui::probe
