#include "web/session/web_download.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <system_error>

#include "platform/foundation/digest.hpp"
#include "platform/foundation/file_error.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/json_members.hpp"
#include "platform/foundation/random_id.hpp"
#include "platform/foundation/unicode.hpp"
#include "web/browser/profile_registry.hpp"
#include "web/devtools/web_browser_error.hpp"
#include "web/session/operation_steps.hpp"
#include "web/session/web_input.hpp"
#include "web/session/web_operation_cancelled.hpp"
#include "web/session/web_targets.hpp"

namespace quorbelui::web {
namespace {

constexpr const char* kWebDownloadBadTimeout = "download timeout must be in (0, 300] seconds";
constexpr const char* kBadTrigger = "download requires exactly one trigger: either node or url";
constexpr const char* kBadOutput = "download output directory must be an absolute path";
constexpr const char* kCanceled = "browser download was canceled";
constexpr const char* kTimedOutOpening = "download did not complete within ";
constexpr const char* kDownloadsFolder = "downloads";
constexpr const char* kStagingPrefix = ".staging-";
constexpr const char* kPartialSuffix = ".crdownload";
constexpr const char* kFallbackName = "download.bin";
constexpr const char* kCanceledState = "canceled";
constexpr const char* kCompletedState = "completed";

constexpr foundation::JsonKeys kReportKeys{"bytes", "filename", "path", "profile", "sha256"};

constexpr double kMaximumTimeout = 300;
constexpr std::size_t kMaximumNameCharacters = 200;
constexpr auto kWebDownloadPollInterval = std::chrono::milliseconds(100);

// Removes the staging folder and everything in it when the call ends.
struct StagingFolder {
  std::filesystem::path path;
  ~StagingFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

bool isFile(const std::filesystem::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// A name the browser reports that stays inside the staging folder.
bool isStagedName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// The first finished-looking regular file of the staging folder with its size.
std::optional<std::pair<std::string, std::int64_t>> listedFile(const std::filesystem::path& staging) {
  std::error_code error;
  for (std::filesystem::directory_iterator entry(staging, error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name.starts_with(".") || name.ends_with(kPartialSuffix)) continue;
    struct stat status {};
    if (::lstat(entry->path().c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
    return std::pair{name, static_cast<std::int64_t>(status.st_size)};
  }
  return std::nullopt;
}

struct FoundFile {
  std::filesystem::path file;
  std::string suggestedName;
};

// Watches the events of the new download and the staging folder until a
// finished file shows, the browser cancels, or the deadline passes. A listed
// file that no completed event vouches for counts once its size held across
// two polls.
FoundFile awaitFinishedFile(WebSession& session, const std::set<std::string>& known,
                            const std::filesystem::path& staging, double timeout, const std::stop_token& stop) {
  const auto deadline = std::chrono::steady_clock::now() + seconds(timeout);
  std::optional<std::pair<std::string, std::int64_t>> previousListing;
  for (;;) {
    if (std::chrono::steady_clock::now() >= deadline)
      throw WebBrowserError::invalidWebOperation(kTimedOutOpening +
                                                 std::to_string(static_cast<std::int64_t>(std::trunc(timeout))) + "s");
    if (stop.stop_requested()) throw WebOperationCancelled::cancelled();
    const std::map<std::string, DownloadEvent> downloads = session.transport().snapshotDownloads();
    const DownloadEvent* fresh = nullptr;
    for (const auto& [guid, event] : downloads) {
      if (known.contains(guid)) continue;
      if (fresh == nullptr) fresh = &event;
      if (event.state == kCanceledState) throw WebBrowserError::invalidWebOperation(kCanceled);
      if (event.state != kCompletedState) continue;
      for (const std::string& name : {guid, event.suggestedFilename})
        if (isStagedName(name) && isFile(staging / name)) return {staging / name, event.suggestedFilename};
    }
    const auto listing = listedFile(staging);
    if (listing) {
      if (fresh != nullptr && fresh->state == kCompletedState)
        return {staging / listing->first, fresh->suggestedFilename};
      if (fresh == nullptr && listing == previousListing) return {staging / listing->first, listing->first};
    }
    previousListing = listing;
    pauseOperation(kWebDownloadPollInterval, stop);
  }
}

// Moves the file into the output folder, replacing only a regular file of
// the same name, and reads it back.
WebDownloadReport finalizeDownload(const std::string& profile, const FoundFile& found,
                                   const std::filesystem::path& outputFolder) {
  const std::string name = sanitizeDownloadFilename(found.suggestedName);
  const std::filesystem::path destination = outputFolder / name;
  struct stat status {};
  if (::lstat(destination.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
    throw foundation::FileError::cannotWrite(destination, EEXIST);
  if (::rename(found.file.c_str(), destination.c_str()) != 0)
    throw foundation::FileError::cannotWrite(destination, errno);
  const foundation::FileDigest digest = foundation::sha256OfFile(destination);
  return {profile, name, destination.string(), digest.bytes, digest.sha256};
}

void startDownload(WebSession& session, const DownloadRequest& request, const std::stop_token& stop) {
  if (request.nodeID) {
    const SemanticNode tree = session.hooks().captureTree(session, stop);
    clickNode(session, resolveTargetNode(tree, *request.nodeID), stop);
    return;
  }
  try {
    session.transport().send("Page.navigate", {{"url", *request.url}}, session.commandTimeout(),
                             session.pageSessionID(), stop);
  } catch (...) {
    // A navigation that turns into a download may be reported as aborted.
  }
}

}  // namespace

void writeJson(foundation::JsonWriter& out, const WebDownloadReport& report) {
  out.beginObject();
  out.key("bytes");
  out.integer(report.bytes);
  out.key("filename");
  out.string(report.filename);
  out.key("path");
  out.string(report.path);
  out.key("profile");
  out.string(report.profile);
  out.key("sha256");
  out.string(report.sha256);
  out.endObject();
}

WebDownloadReport readWebDownloadReport(foundation::JsonValue value, const foundation::JsonPath& path) {
  const foundation::JsonMembers<kReportKeys> members(value, path);
  WebDownloadReport report;
  report.bytes = members.read("bytes", foundation::readInt64);
  report.filename = members.read("filename", foundation::readString);
  report.path = members.read("path", foundation::readString);
  report.profile = members.read("profile", foundation::readString);
  report.sha256 = members.read("sha256", foundation::readString);
  return report;
}

std::filesystem::path defaultDownloadsFolder(const EnvironmentTable& environment, const std::string& profile) {
  return ProfileRegistry::applicationDataFolder(environment) / kDownloadsFolder / profile;
}

std::string sanitizeDownloadFilename(const std::string& name) {
  std::string cleaned;
  for (char c : name) {
    if (c == '\0') continue;
    cleaned += c == '/' || c == '\\' ? '_' : c;
  }
  cleaned = foundation::trimWhitespace(cleaned);
  if (cleaned.empty() || cleaned.starts_with(".")) return kFallbackName;
  return foundation::graphemePrefix(cleaned, kMaximumNameCharacters);
}

WebDownloadReport download(WebSession& session, const DownloadRequest& request, std::stop_token stop) {
  if (!std::isfinite(request.timeout) || request.timeout <= 0 || request.timeout > kMaximumTimeout)
    throw WebBrowserError::invalidWebOperation(kWebDownloadBadTimeout);
  if (request.nodeID.has_value() == request.url.has_value()) throw WebBrowserError::invalidWebOperation(kBadTrigger);
  if (request.url) validateNavigationURL(*request.url);
  std::filesystem::path outputFolder = request.defaultFolder;
  if (request.outputDirectory) {
    const std::string& given = *request.outputDirectory;
    if (given.empty() || given.front() != '/' || given.find('\0') != std::string::npos)
      throw WebBrowserError::invalidWebOperation(kBadOutput);
    outputFolder = std::filesystem::path(given).lexically_normal();
  }
  foundation::createDirectories(outputFolder);
  const StagingFolder staging{outputFolder / (kStagingPrefix + foundation::randomUuid())};
  foundation::createDirectories(staging.path);
  return session.operate(stop, [&] {
    std::set<std::string> known;
    for (const auto& entry : session.transport().snapshotDownloads()) known.insert(entry.first);
    session.transport().send(
        "Browser.setDownloadBehavior",
        {{"behavior", "allowAndName"}, {"downloadPath", staging.path.string()}, {"eventsEnabled", true}},
        session.commandTimeout(), std::nullopt, stop);
    startDownload(session, request, stop);
    const FoundFile found = awaitFinishedFile(session, known, staging.path, request.timeout, stop);
    return finalizeDownload(session.profile(), found, outputFolder);
  });
}

}  // namespace quorbelui::web
