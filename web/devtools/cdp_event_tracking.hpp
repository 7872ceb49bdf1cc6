#pragma once
// State built from DevTools events: the network requests of each session
// that are still open (those of the page's current document only), and the
// latest state of each download.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "web/devtools/cdp_value.hpp"
#include "web/devtools/download_event.hpp"

namespace quorbelui::web {

// What keeps a page from answering, as its events tell.
enum class PageHindrance { none, dialog, crashed };

// One received event: its name, flat session and parameters.
struct CDPEvent {
  std::optional<std::string> method;
  std::optional<std::string> sessionId;
  std::optional<CDPValue::Object> params;
};

// Not thread-safe: the transport that owns it serialises every call.
class CDPEventTracking {
 public:
  // The network handler, the download handler, then the page handler. Events with missing or
  // mistyped members are passed over. A main frame that commits a new document drops the
  // session's open requests of other documents: the browser need not report their end.
  void handle(const CDPEvent& event);

  // The frame whose document loads count for the session, replacing an
  // earlier one; the session's open requests stay.
  void setNetworkRootFrame(const std::string& frameID, const std::string& sessionID);
  // Open requests of the session; 0 for a session never seen.
  std::size_t pendingNetworkRequests(const std::string& sessionID) const;
  // A crashed renderer, else a JavaScript dialog still open, on the session.
  PageHindrance pageHindrance(const std::string& sessionID) const;
  std::map<std::string, DownloadEvent> snapshotDownloads() const { return downloads_; }
  void clearDownloads() { downloads_.clear(); }

 private:
  void handleNetwork(const CDPEvent& event);
  void handleDownload(const CDPEvent& event);
  void handlePage(const CDPEvent& event);

  void dropRequestsOfEarlierDocuments(const CDPEvent& event);

  // Per session: each open request with the loader of its document.
  std::map<std::string, std::map<std::string, std::string>> inFlightNetwork_;
  std::map<std::string, std::string> networkRootFrames_;
  std::map<std::string, DownloadEvent> downloads_;
  std::set<std::string> openDialogs_;
  std::set<std::string> crashed_;
};

}  // namespace quorbelui::web
