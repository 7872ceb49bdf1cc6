#include "web/devtools/download_event.hpp"

#include "platform/foundation/json_members.hpp"

namespace quorbelui::web {
namespace {

constexpr std::string_view kDefaultFilename = "download.bin";
constexpr std::string_view kInProgress = "inProgress";

constexpr foundation::JsonKeys kDownloadEventKeys("guid", "receivedBytes", "state", "suggestedFilename", "totalBytes");

}  // namespace

DownloadEvent DownloadEvent::fresh(std::string guid) {
  return DownloadEvent{std::move(guid), std::string(kDefaultFilename), std::string(kInProgress), 0, 0};
}

void writeJson(foundation::JsonWriter& out, const DownloadEvent& event) {
  out.beginObject();
  out.key("guid");
  out.string(event.guid);
  out.key("receivedBytes");
  out.integer(event.receivedBytes);
  out.key("state");
  out.string(event.state);
  out.key("suggestedFilename");
  out.string(event.suggestedFilename);
  out.key("totalBytes");
  out.integer(event.totalBytes);
  out.endObject();
}

DownloadEvent readDownloadEvent(foundation::JsonValue value, const foundation::JsonPath& path) {
  foundation::JsonMembers<kDownloadEventKeys> members(value, path);
  return DownloadEvent{
      members.read("guid", foundation::readString), members.read("suggestedFilename", foundation::readString),
      members.read("state", foundation::readString), members.read("receivedBytes", foundation::readInt64),
      members.read("totalBytes", foundation::readInt64)};
}

}  // namespace quorbelui::web
