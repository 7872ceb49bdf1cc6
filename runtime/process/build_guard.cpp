#include "runtime/process/build_guard.hpp"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace quorbelui::cli {
namespace {

constexpr std::string_view kBuildGuardReplaced =
    "This quorbelui server is running a build that has since been replaced on disk, so it would answer from old "
    "behaviour. No UI quorbel was produced. Reconnect this session's QuorbelUI MCP server (in Claude Code: /mcp, "
    "reconnect quorbelui) to use the new build. ";
constexpr std::string_view kStartedWith = "Started with: ";
constexpr std::string_view kOnDiskNow = ". On disk now: ";
constexpr std::string_view kGone = "the file is gone";

std::string resolveExecutable() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::canonical("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

// Resolved while the program starts, before anything can replace the file.
[[maybe_unused]] const bool kResolvedAtStart = !BuildGuard::standardExecutablePath().empty();

}  // namespace

BuildGuard::BuildGuard(Provider provider) : provider_(std::move(provider)), started_(provider_()) {}

const std::string& BuildGuard::standardExecutablePath() {
  static const std::string path = resolveExecutable();
  return path;
}

const BuildGuard& BuildGuard::standard() {
  static const BuildGuard guard([path = standardExecutablePath()] { return BuildIdentity::read(path); });
  return guard;
}

std::optional<std::string> BuildGuard::staleMessage() const {
  if (!started_) return std::nullopt;
  std::optional<BuildIdentity> now = provider_();
  if (now && *now == *started_) return std::nullopt;
  std::string message(kBuildGuardReplaced);
  message += kStartedWith;
  message += started_->summary();
  message += kOnDiskNow;
  message += now ? now->summary() : std::string(kGone);
  message += ".";
  return message;
}

}  // namespace quorbelui::cli
