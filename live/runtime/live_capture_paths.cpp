#include "live/runtime/live_capture_paths.hpp"

#include <array>
#include <filesystem>
#include <fstream>

#include "runtime/environment/live_runtime_failure.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli {
namespace live_capture_paths_texts {

constexpr std::string_view kNotPng = "output_path must name a .png file";
constexpr std::string_view kNotReplaceable =
    "output_path names an existing file that is not a PNG image; refusing to replace it";
constexpr std::string_view kBadBaseline = "baseline_path must name a regular file of at most 67108864 bytes";
constexpr std::uintmax_t kMaximumBaselineBytes = 67108864;
constexpr std::array<unsigned char, 8> kPngSignature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

}  // namespace live_capture_paths_texts

namespace {

using namespace live_capture_paths_texts;

bool startsWithPngSignature(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::array<char, kPngSignature.size()> head{};
  if (!file.read(head.data(), head.size())) return false;
  return std::equal(head.begin(), head.end(), kPngSignature.begin(),
                    [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; });
}

void refuseCapture(std::string_view text) { throw LiveRuntimeFailure::invalidRequest(std::string(text)); }

}  // namespace

void checkCapturePaths(const std::optional<std::string>& outputPath, const std::optional<std::string>& baselinePath) {
  std::error_code error;
  if (outputPath) {
    std::string lower = foundation::toLowerCase(*outputPath);
    if (lower.size() <= 4 || !lower.ends_with(".png")) refuseCapture(kNotPng);
    std::filesystem::file_status status = std::filesystem::symlink_status(*outputPath, error);
    if (std::filesystem::exists(status) &&
        (!std::filesystem::is_regular_file(status) || !startsWithPngSignature(*outputPath)))
      refuseCapture(kNotReplaceable);
  }
  if (baselinePath) {
    if (!std::filesystem::is_regular_file(*baselinePath, error)) refuseCapture(kBadBaseline);
    std::uintmax_t size = std::filesystem::file_size(*baselinePath, error);
    if (error || size > kMaximumBaselineBytes) refuseCapture(kBadBaseline);
  }
}

}  // namespace quorbelui::cli
