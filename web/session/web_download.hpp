#pragma once
// A file that a session's page offers, fetched through the browser into a
// private staging folder, moved into the output folder under a safe name,
// and described with its size and SHA-256.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>

#include "platform/foundation/json_reader.hpp"
#include "platform/foundation/json_writer.hpp"
#include "web/browser/process_environment.hpp"
#include "web/session/web_session.hpp"

namespace quorbelui::web {

struct WebDownloadReport {
  std::string profile;
  std::string filename;
  std::string path;
  std::int64_t bytes = 0;
  std::string sha256;

  friend bool operator==(const WebDownloadReport&, const WebDownloadReport&) = default;
};

// An object with exactly "bytes", "filename", "path", "profile" and "sha256".
void writeJson(foundation::JsonWriter& out, const WebDownloadReport& report);
// All five keys required, others ignored; fails with a JsonError.
WebDownloadReport readWebDownloadReport(foundation::JsonValue value, const foundation::JsonPath& path);

// Exactly one trigger, a click on a node or a navigation to a URL; the
// output folder (none: `defaultFolder`); the wait in seconds, in (0, 300].
struct DownloadRequest {
  std::optional<std::string> nodeID;
  std::optional<std::string> url;
  std::optional<std::string> outputDirectory;
  double timeout = 0;
  std::filesystem::path defaultFolder;
};

// $XDG_DATA_HOME/QuorbelUI/downloads/<profile>, as the environment gives it.
std::filesystem::path defaultDownloadsFolder(const EnvironmentTable& environment, const std::string& profile);

// The name a suggested file name is stored under: no NUL, no folder
// separators, no blanks at the ends, no leading dot, at most 200 characters.
std::string sanitizeDownloadFilename(const std::string& name);

// One operation of the session. The staging folder inside the output folder
// is removed on every path; the output folder and the stored file remain.
WebDownloadReport download(WebSession& session, const DownloadRequest& request, std::stop_token stop);

}  // namespace quorbelui::web
