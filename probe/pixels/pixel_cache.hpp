#pragma once
// Captures kept on disk by key digest, two files an entry: the PNG and its
// metadata. Entries are never invalidated, only no longer asked for. Entry
// files are untrusted: a damaged, oversized or mismatched entry is a miss.

#include <filesystem>
#include <optional>
#include <string>

#include "probe/pixels/pixel_cache_key.hpp"
#include "probe/pixels/pixel_capture.hpp"

namespace quorbelui::probe {

class PixelCache {
 public:
  explicit PixelCache(std::filesystem::path directory) : directory_(std::move(directory)) {}
  // home/.quorbelui/cache/pixels.
  static PixelCache standard(const std::filesystem::path& home);

  const std::filesystem::path& directory() const { return directory_; }

  // The stored capture, or nothing; never fails and never changes the folder.
  std::optional<PixelCapture> fetch(const PixelCacheKey& key) const;
  // Writes the PNG, then its metadata, each atomically and private, creating
  // the folder (private) when missing. Throws PixelCacheError::unwritable.
  void store(const PixelCapture& capture, const PixelCacheKey& key) const;
  // Removes the folder with everything in it; nothing to do when it is
  // missing. Throws PixelCacheError::unwritable.
  void clear() const;

  // The stamps of this process's executable and resource folder, read once.
  static const std::string& currentBuildID();
  static const std::string& currentResourceStamp();

 private:
  std::filesystem::path directory_;
};

}  // namespace quorbelui::probe
