#include "web/devtools/cdp_event_tracking.hpp"

#include <gtest/gtest.h>

#include "platform/foundation/json.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

CDPEvent event(std::string method, std::optional<std::string> session, CDPValue::Object params) {
  return CDPEvent{std::move(method), std::move(session), std::move(params)};
}

CDPEvent request(const std::string& session, const std::string& id, CDPValue::Object extra = {}) {
  extra["requestId"] = id;
  return event("Network.requestWillBeSent", session, std::move(extra));
}

CDPEvent finished(const std::string& session, const std::string& id, const std::string& how = "Finished") {
  return event("Network.loading" + how, session, {{"requestId", id}});
}

TEST(CDPEventTracking, CountsOpenRequestsPerSession) {
  struct Row {
    std::string name;
    CDPEvent event;
    std::size_t open;
  };
  CDPEventTracking tracking;
  tracking.setNetworkRootFrame("F", "S");
  const Row table[] = {
      {"a request without a type", request("S", "1"), 1},
      {"a document of the root frame", request("S", "2", {{"type", "Document"}, {"frameId", "F"}}), 2},
      {"a document of another frame", request("S", "3", {{"type", "Document"}, {"frameId", "G"}}), 2},
      {"a document without a frame", request("S", "4", {{"type", "Document"}}), 3},
      {"a WebSocket", request("S", "5", {{"type", "WebSocket"}}), 3},
      {"an EventSource", request("S", "6", {{"type", "EventSource"}}), 3},
      {"a redirect of an open request", request("S", "1", {{"type", "Script"}}), 3},
      {"a request id that is no string", event("Network.requestWillBeSent", "S", {{"requestId", 7}}), 3},
      {"a browser-level request", event("Network.requestWillBeSent", std::nullopt, {{"requestId", "8"}}), 3},
      {"a request without a method", CDPEvent{std::nullopt, "S", CDPValue::Object{{"requestId", "9"}}}, 3},
      {"another session's finish", finished("T", "1"), 3},
      {"a finish of an unknown request", finished("S", "x"), 3},
      {"a finish", finished("S", "1"), 2},
      {"a failure", finished("S", "2", "Failed"), 1},
      {"another event", event("Network.dataReceived", "S", {{"requestId", "4"}}), 1},
      {"the last finish", finished("S", "4"), 0},
      {"a worker's own script, which no document loads", request("S", "w", {{"type", "Script"}, {"loaderId", ""}}), 0},
      {"a script of the document", request("S", "10", {{"type", "Script"}, {"loaderId", "L"}}), 1},
  };
  for (const Row& row : table) {
    tracking.handle(row.event);
    EXPECT_EQ(tracking.pendingNetworkRequests("S"), row.open) << row.name;
  }
  EXPECT_EQ(tracking.pendingNetworkRequests("never seen"), 0u);
  // Without a root frame every document counts.
  tracking.handle(request("T", "1", {{"type", "Document"}, {"frameId", "G"}}));
  EXPECT_EQ(tracking.pendingNetworkRequests("T"), 1u);
}

CDPEvent navigated(const std::string& session, CDPValue::Object frame) {
  return event("Page.frameNavigated", session, {{"frame", CDPValue(std::move(frame))}, {"type", "Navigation"}});
}

TEST(CDPEventTracking, ANewDocumentOfTheMainFrameDropsTheRequestsOfEarlierDocuments) {
  struct Row {
    std::string name;
    CDPEvent event;
    std::size_t open;
  };
  CDPEventTracking tracking;
  tracking.handle(request("S", "untyped"));
  tracking.handle(request("S", "poll", {{"type", "Fetch"}, {"loaderId", "L1"}}));
  tracking.handle(request("S", "child", {{"type", "XHR"}, {"loaderId", "C1"}}));
  tracking.handle(request("T", "other", {{"type", "Fetch"}, {"loaderId", "L1"}}));
  const Row table[] = {
      {"a child frame's new document", navigated("S", {{"id", "c"}, {"parentId", "m"}, {"loaderId", "C2"}}), 3},
      {"a main frame without a loader", navigated("S", {{"id", "m"}}), 3},
      {"the next document's own request", request("S", "doc", {{"type", "Document"}, {"loaderId", "L2"}}), 4},
      {"the next document of the main frame", navigated("S", {{"id", "m"}, {"loaderId", "L2"}}), 1},
      {"a request of the new document", request("S", "script", {{"type", "Script"}, {"loaderId", "L2"}}), 2},
      {"the same document committed again", navigated("S", {{"id", "m"}, {"loaderId", "L2"}}), 2},
  };
  for (const Row& row : table) {
    tracking.handle(row.event);
    EXPECT_EQ(tracking.pendingNetworkRequests("S"), row.open) << row.name;
  }
  EXPECT_EQ(tracking.pendingNetworkRequests("T"), 1u);
}

TEST(CDPEventTracking, KeepsTheLatestStateOfEachDownload) {
  CDPEventTracking tracking;
  auto record = [&](const std::string& guid) { return tracking.snapshotDownloads().at(guid); };

  tracking.handle(event("Browser.downloadProgress", std::nullopt, {{"guid", "g"}, {"receivedBytes", 3}}));
  EXPECT_EQ(record("g"), (DownloadEvent{"g", "download.bin", "inProgress", 3, 0}));

  struct Row {
    CDPValue::Object params;
    DownloadEvent expected;
  };
  const Row progress[] = {
      {{{"guid", "g"}, {"receivedBytes", -5}, {"totalBytes", 10.9}}, {"g", "download.bin", "inProgress", 0, 10}},
      {{{"guid", "g"}, {"receivedBytes", "7"}, {"state", "completed"}}, {"g", "download.bin", "completed", 0, 10}},
      {{{"guid", "g"}, {"receivedBytes", 1e300}, {"totalBytes", nullptr}},
       {"g", "download.bin", "completed", std::numeric_limits<std::int64_t>::max(), 10}},
      {{{"guid", "g"}, {"receivedBytes", 4.0}, {"state", 1}}, {"g", "download.bin", "completed", 4, 10}},
  };
  for (const Row& row : progress) {
    tracking.handle(event("Page.downloadProgress", "S", row.params));
    EXPECT_EQ(record("g"), row.expected) << foundation::jsonText(CDPValue(row.params));
  }

  tracking.handle(event("Page.downloadWillBegin", "S", {{"guid", "g"}, {"suggestedFilename", ""}}));
  EXPECT_EQ(record("g"), (DownloadEvent{"g", "", "inProgress", 0, 0}));
  tracking.handle(event("Browser.downloadWillBegin", std::nullopt, {{"guid", "h"}, {"suggestedFilename", 5}}));
  EXPECT_EQ(record("h"), (DownloadEvent{"h", "download.bin", "inProgress", 0, 0}));

  // Events without a usable guid change nothing.
  tracking.handle(event("Browser.downloadWillBegin", std::nullopt, {{"guid", ""}}));
  tracking.handle(event("Browser.downloadWillBegin", std::nullopt, {{"guid", 1}}));
  tracking.handle(event("Browser.downloadProgress", std::nullopt, {}));
  EXPECT_EQ(tracking.snapshotDownloads().size(), 2u);

  std::map<std::string, DownloadEvent> before = tracking.snapshotDownloads();
  tracking.clearDownloads();
  EXPECT_TRUE(tracking.snapshotDownloads().empty());
  EXPECT_EQ(before.size(), 2u);
}

TEST(CDPEventTracking, TellsAnOpenDialogAndACrashedRendererPerSession) {
  struct Row {
    const char* name;
    CDPEvent event;
    PageHindrance s;
    PageHindrance t;
  };
  using enum PageHindrance;
  CDPEventTracking tracking;
  const Row table[] = {
      {"a dialog opens on S", event("Page.javascriptDialogOpening", "S", {{"type", "alert"}}), dialog, none},
      {"another event", request("S", "1"), dialog, none},
      {"the dialog closes", event("Page.javascriptDialogClosed", "S", {{"result", true}}), none, none},
      {"T's renderer crashes", CDPEvent{"Inspector.targetCrashed", "T", std::nullopt}, none, crashed},
      {"a dialog on T too", event("Page.javascriptDialogOpening", "T", {}), none, crashed},
  };
  for (const Row& row : table) {
    tracking.handle(row.event);
    EXPECT_EQ(tracking.pageHindrance("S"), row.s) << row.name;
    EXPECT_EQ(tracking.pageHindrance("T"), row.t) << row.name;
  }
}

TEST(DownloadEvent, JsonFormReadsBack) {
  DownloadEvent event{"g", "a b.txt", "completed", 5, 9};
  std::string text = foundation::jsonText(event);
  EXPECT_EQ(text, R"({"guid":"g","receivedBytes":5,"state":"completed","suggestedFilename":"a b.txt","totalBytes":9})");
  foundation::JsonDocument document = foundation::parseJson(text);
  EXPECT_EQ(readDownloadEvent(document.root(), {}), event);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
