#include "front_ends/discover/discover_helper.hpp"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/foundation/unicode.hpp"
#include "process-guardian/process/owned_command_failure.hpp"
#include "runtime/process/bounded_command.hpp"
#include "runtime/sandbox/command_path.hpp"

namespace quorbelui::cli::DiscoverHelper {
namespace fs = std::filesystem;
namespace {

// The caller names the program; a reason says only what went wrong.
constexpr std::string_view kCouldNotRun = "it could not be run: ";
constexpr std::string_view kItLead = "it ";
constexpr std::string_view kExited = "it exited ";
constexpr std::string_view kNoticeStart = "quorbelui: ";
constexpr std::string_view kNoticeUnavailable = " is unavailable (";
constexpr std::string_view kNoticeFallback =
    "); falling back to the lexical scan, which cannot see generics, extensions or stored properties and builds no "
    "subjects for views that need data\n";
constexpr const char* kSelfCommandLine = "/proc/self/cmdline";

}  // namespace

bool isExecutableFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

std::optional<fs::path> locate(const std::optional<fs::path>& executable, const IsExecutable& isExecutable) {
  if (!executable) return std::nullopt;
  std::error_code error;
  fs::path resolved = fs::weakly_canonical(fs::absolute(*executable, error), error);
  for (const fs::path& folder : {resolved.parent_path(), fs::absolute(*executable, error).parent_path()}) {
    if (folder.empty()) continue;
    fs::path candidate = folder / programName;
    if (isExecutable(candidate)) return candidate;
  }
  return std::nullopt;
}

std::optional<fs::path> invokedPath(std::string_view argumentZero, std::string_view pathVariable) {
  if (argumentZero.find('/') != std::string_view::npos) return fs::path(argumentZero);
  if (argumentZero.empty()) return std::nullopt;
  return findOnPath(argumentZero, pathVariable);
}

std::optional<fs::path> invokedPath() {
  std::ifstream in(kSelfCommandLine, std::ios::binary);
  std::string first;
  std::getline(in, first, '\0');
  const char* path = std::getenv("PATH");
  return invokedPath(first, path != nullptr ? path : "");
}

Outcome run(const fs::path& program, const std::vector<std::string>& arguments, std::int64_t cap, double limit) {
  BoundedCommand::Result result;
  try {
    std::error_code error;
    BoundedCommand::Request request{program, arguments, fs::current_path(error), {}, limit, cap, true, std::nullopt};
    result = BoundedCommand::run(request);
  } catch (const BoundedCommand::Failure& failure) {
    return Unusable{std::string(kCouldNotRun) + std::string(kItLead) + failure.reason()};
  } catch (const guardian::OwnedCommandFailure& failure) {
    return Unusable{std::string(kCouldNotRun) + failure.reason()};
  } catch (const std::exception& error) {
    return Unusable{std::string(kCouldNotRun) + error.what()};
  }
  std::string standardError = foundation::repairUtf8(result.error);
  if (result.code != 0 && result.code != 2) {
    std::string reason = std::string(kExited) + std::to_string(result.code);
    const std::string trimmed = foundation::trimWhitespace(standardError);
    if (!trimmed.empty()) reason += ": " + trimmed;
    return Unusable{std::move(reason)};
  }
  return Exited{result.code, std::move(result.output), std::move(standardError)};
}

std::string fallbackNotice(std::string_view reason) {
  return std::string(kNoticeStart) + std::string(programName) + std::string(kNoticeUnavailable) + std::string(reason) +
         std::string(kNoticeFallback);
}

}  // namespace quorbelui::cli::DiscoverHelper
