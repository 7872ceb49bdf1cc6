#include "probe/pixels/pixel_cache_error.hpp"

namespace quorbelui::probe {

PixelCacheError PixelCacheError::unwritable(std::string path, std::string reason) {
  const std::string text = "pixel cache is unwritable at '" + path + "': " + reason +
                           ". Verification still works — every lookup will simply miss and re-render.";
  return PixelCacheError(Case::unwritable, std::move(path), std::move(reason), text);
}

PixelCacheError PixelCacheError::corruptEntry(std::string name) {
  const std::string text = "pixel cache entry '" + name +
                           "' could not be read back as a capture. It has been discarded; the scenario will "
                           "re-render.";
  return PixelCacheError(Case::corruptEntry, std::move(name), {}, text);
}

}  // namespace quorbelui::probe
