#include "probe/pixels/pixel_cache.hpp"

#include <system_error>

#include "platform/foundation/file_io.hpp"
#include "platform/foundation/json_members.hpp"
#include "platform/foundation/json_writer.hpp"
#include "probe/pixels/pixel_cache_error.hpp"
#include "probe/pixels/program_stamps.hpp"

namespace quorbelui::probe {
namespace fs = std::filesystem;
namespace {

constexpr const char* kPngSuffix = ".png";
constexpr const char* kMetadataSuffix = ".json";
constexpr const char* kExecutable = "/proc/self/exe";
constexpr std::size_t kMaxMetadataBytes = std::size_t(64) << 10;
constexpr std::size_t kMaxPngBytes = std::size_t(128) << 20;

constexpr foundation::JsonKeys kMetadataKeys("backend", "contentHash", "pixelsHigh", "pixelsWide", "scenarioName");

std::string metadataJson(const PixelCapture& capture) {
  foundation::JsonWriter out;
  out.beginObject();
  out.key("backend");
  out.string(rawValue(capture.backend));
  out.key("contentHash");
  out.string(capture.contentHash);
  out.key("pixelsHigh");
  out.integer(capture.pixelsHigh);
  out.key("pixelsWide");
  out.integer(capture.pixelsWide);
  out.key("scenarioName");
  out.string(capture.scenarioName);
  out.endObject();
  return out.take();
}

// The capture the two files describe; nothing when they disagree in any way.
std::optional<PixelCapture> readEntry(std::string png, const std::string& metadata) {
  const foundation::JsonDocument document = foundation::parseJson(metadata);
  const foundation::JsonPath root;
  const foundation::JsonMembers<kMetadataKeys> members(document.root(), root);
  const std::optional<PixelBackend> backend = pixelBackend(members.read("backend", foundation::readString));
  const std::string storedHash = members.read("contentHash", foundation::readString);
  const std::int64_t high = members.read("pixelsHigh", foundation::readInt64);
  const std::int64_t wide = members.read("pixelsWide", foundation::readInt64);
  std::string name = members.read("scenarioName", foundation::readString);
  if (!backend) return std::nullopt;
  PixelCapture capture = PixelCapture::of(std::move(png), wide, high, *backend, std::move(name));
  if (!capture.hasPlausibleSize() || capture.contentHash != storedHash) return std::nullopt;
  return capture;
}

}  // namespace

PixelCache PixelCache::standard(const fs::path& home) { return PixelCache(home / ".quorbelui" / "cache" / "pixels"); }

std::optional<PixelCapture> PixelCache::fetch(const PixelCacheKey& key) const {
  const std::string digest = key.digest();
  try {
    std::string png = foundation::readFile(directory_ / (digest + kPngSuffix), kMaxPngBytes);
    const std::string metadata = foundation::readFile(directory_ / (digest + kMetadataSuffix), kMaxMetadataBytes);
    return readEntry(std::move(png), metadata);
  } catch (const Error&) {
    return std::nullopt;
  }
}

void PixelCache::store(const PixelCapture& capture, const PixelCacheKey& key) const {
  const std::string digest = key.digest();
  try {
    foundation::createDirectories(directory_, foundation::kPrivateFolderMode);
    foundation::writeFileAtomically(directory_ / (digest + kPngSuffix), capture.png, foundation::kPrivateFileMode);
    foundation::writeFileAtomically(directory_ / (digest + kMetadataSuffix), metadataJson(capture),
                                    foundation::kPrivateFileMode);
  } catch (const foundation::FileError& error) {
    throw PixelCacheError::unwritable(directory_.string(), foundation::failureReason(error));
  }
}

void PixelCache::clear() const {
  std::error_code error;
  if (!fs::exists(fs::symlink_status(directory_, error))) return;
  fs::remove_all(directory_, error);
  if (error) throw PixelCacheError::unwritable(directory_.string(), error.message());
}

const std::string& PixelCache::currentBuildID() {
  static const std::string stamp = buildStampOf(kExecutable);
  return stamp;
}

const std::string& PixelCache::currentResourceStamp() {
  static const std::string stamp = resourceStampOf(resourceFolderOf(kExecutable));
  return stamp;
}

}  // namespace quorbelui::probe
