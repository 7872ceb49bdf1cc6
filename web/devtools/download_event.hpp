#pragma once
// The latest known state of one download, as DevTools events report it.

#include <cstdint>
#include <string>

#include "platform/foundation/json_reader.hpp"
#include "platform/foundation/json_writer.hpp"

namespace quorbelui::web {

struct DownloadEvent {
  std::string guid;
  std::string suggestedFilename;
  // The browser's state verbatim, such as "inProgress", "completed" or "canceled".
  std::string state;
  std::int64_t receivedBytes = 0;
  // 0 until an event gives one.
  std::int64_t totalBytes = 0;

  // The record of a download that no event has described yet.
  static DownloadEvent fresh(std::string guid);

  friend bool operator==(const DownloadEvent&, const DownloadEvent&) = default;
};

// The five fields under their own names as keys.
void writeJson(foundation::JsonWriter& out, const DownloadEvent& event);
DownloadEvent readDownloadEvent(foundation::JsonValue value, const foundation::JsonPath& path);

}  // namespace quorbelui::web
