#include "server/daemon/quorbel_daemon.hpp"

#include "platform/foundation/well_formed_json.hpp"

namespace quorbelui::cli {
namespace {

template <class T>
std::string line(const T& value) {
  foundation::JsonWriter out(foundation::JsonStyle::compact);
  writeJson(out, value);
  out.endDocument();
  return out.take();
}

}  // namespace

std::string QuorbelDaemon::encode(const DaemonResponse& response) { return line(response); }

std::string QuorbelDaemon::encode(const DaemonRequest& request) { return line(request); }

DaemonRequest QuorbelDaemon::decode(std::string_view bytes) {
  foundation::JsonDocument document = foundation::parseWellFormedJson(bytes);
  return daemonRequestFromJson(document.root());
}

DaemonResponse QuorbelDaemon::decodeResponse(std::string_view bytes) {
  foundation::JsonDocument document = foundation::parseJson(bytes);
  return daemonResponseFromJson(document.root());
}

}  // namespace quorbelui::cli
