#pragma once
// Everything that decides a capture's pixels, and its digest: the name of
// the entry on disk.

#include <string>

#include "kernel/tree/geometry.hpp"
#include "kernel/tree/semantic_node.hpp"
#include "probe/pixels/pixel_backend.hpp"

namespace quorbelui::probe {

struct PixelCacheKey {
  std::string scenario;
  std::string treeHash;
  Size viewport;
  // The variant's name, for example "en_US/light/m/ltr".
  std::string variant;
  PixelBackend backend = PixelBackend::cacheDisplay;
  std::string appearance;
  std::string resources;
  std::string buildID;

  // SHA-256 of the eight fields as texts joined by U+001F, the viewport as
  // "390.0x844.0": 64 lowercase hexadecimal digits.
  std::string digest() const;

  // SHA-256 of the tree's compact JSON; "unhashable-<UUID>" when it cannot be
  // written, which matches nothing.
  static std::string hash(const SemanticNode& tree);

  friend bool operator==(const PixelCacheKey&, const PixelCacheKey&) = default;
};

}  // namespace quorbelui::probe
