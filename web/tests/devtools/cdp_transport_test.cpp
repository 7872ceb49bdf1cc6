#include "web/devtools/cdp_transport.hpp"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <thread>
#include <vector>

#include "web/tests/devtools/scripted_websocket_server.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace std::chrono_literals;
using testing::ScriptedPeer;
using testing::ScriptedWebSocketServer;

constexpr auto kPatience = 5s;

CDPValue::Object sendPlain(CDPTransport& transport, const std::string& method,
                           std::chrono::steady_clock::duration timeout = kPatience, const CDPValue::Object& params = {},
                           std::stop_token stop = {}) {
  return transport.send(method, params, timeout, std::nullopt, stop);
}

// The error a command fails with; a test failure when it succeeds.
WebBrowserError failureOf(const std::function<void()>& command) {
  try {
    command();
  } catch (const WebBrowserError& error) {
    return error;
  }
  ADD_FAILURE() << "the command succeeded";
  return WebBrowserError::credentialUnavailable();
}

std::int64_t idOf(const CDPValue::Object& command) { return *command.at("id").get<std::int64_t>(); }

std::string reply(std::int64_t id, const std::string& result = "{}") {
  return R"({"id":)" + std::to_string(id) + R"(,"result":)" + result + "}";
}

// Answers every command with an empty result until the client goes.
void answerAll(ScriptedPeer& peer) {
  for (;;) peer.sendText(reply(idOf(peer.receiveCommand())));
}

// Keeps the number of every command and answers all but the silent one.
ScriptedWebSocketServer::Script recordingAnswerer(std::vector<std::int64_t>& ids,
                                                  std::optional<std::int64_t> silent = std::nullopt) {
  return [&ids, silent](ScriptedPeer& peer) {
    for (;;) {
      std::int64_t id = idOf(peer.receiveCommand());
      ids.push_back(id);
      if (id != silent) peer.sendText(reply(id));
    }
  };
}

TEST(CDPTransport, NumbersCommandsFromOneAndReturnTheirResults) {
  std::vector<std::string> frames;
  ScriptedWebSocketServer server([&](ScriptedPeer& peer) {
    frames.push_back(peer.receiveText());
    peer.sendText(R"({"id":1,"result":{"targetInfos":[{"type":"page"}]}})");
    frames.push_back(peer.receiveText());
    peer.sendText(R"({"id":2,"result":{"value":"x"},"error":null})");
  });
  {
    CDPTransport transport(server.url());
    CDPValue::Object first = sendPlain(transport, "Target.getTargets");
    EXPECT_EQ(CDPValue(first),
              CDPValue(CDPValue::Object{{"targetInfos", CDPValue::Array{CDPValue::Object{{"type", "page"}}}}}));
    CDPValue::Object second =
        transport.send("Runtime.evaluate", {{"expression", "document.title"}}, kPatience, "S1", {});
    EXPECT_EQ(CDPValue(second), CDPValue(CDPValue::Object{{"value", "x"}}));
  }
  ASSERT_EQ(server.scriptFailure(), "");
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0], R"({"id":1,"method":"Target.getTargets","params":{}})");
  EXPECT_EQ(frames[1], R"({"id":2,"method":"Runtime.evaluate","params":{"expression":"document.title"},)"
                       R"("sessionId":"S1"})");
}

TEST(CDPTransport, OpensWithoutOriginSubprotocolOrCompression) {
  ScriptedWebSocketServer server(answerAll);
  {
    CDPTransport transport(server.url());
    sendPlain(transport, "Browser.getVersion");
  }
  const auto& fields = server.handshakeFields();
  EXPECT_EQ(fields.count("origin"), 0u);
  EXPECT_EQ(fields.count("sec-websocket-protocol"), 0u);
  EXPECT_EQ(fields.count("sec-websocket-extensions"), 0u);
  EXPECT_EQ(fields.at("host"), "127.0.0.1:" + std::to_string(server.port()));
}

TEST(CDPTransport, LocalhostReachesTheLoopbackServer) {
  ScriptedWebSocketServer server(answerAll);
  CDPTransport transport("ws://LOCALHOST:" + std::to_string(server.port()) + "/devtools/browser/x");
  EXPECT_TRUE(sendPlain(transport, "Browser.getVersion").empty());
}

TEST(CDPTransport, FramesThatEndTheConnection) {
  struct Row {
    std::string name;
    std::function<void(ScriptedPeer&)> answer;
    std::string message;
  };
  auto text = [](std::string frame) { return [frame](ScriptedPeer& peer) { peer.sendText(frame); }; };
  const std::string tooDeep = R"({"id":1,"result":{"a":)" + std::string(999, '[') + std::string(999, ']') + "}}";
  const Row table[] = {
      {"binary frame", [](ScriptedPeer& peer) { peer.sendBinary(R"({"id":1,"result":{}})"); },
       "invalid CDP response: expected a text frame"},
      {"not JSON", text("hello"), "invalid CDP response: malformed CDP envelope"},
      {"not an object", text("[1]"), "invalid CDP response: malformed CDP envelope"},
      {"string id", text(R"({"id":"1","result":{}})"), "invalid CDP response: malformed CDP envelope"},
      {"array result", text(R"({"id":1,"result":[]})"), "invalid CDP response: malformed CDP envelope"},
      {"error without message", text(R"({"id":1,"error":{"code":1}})"), "invalid CDP response: malformed CDP envelope"},
      {"nested too deep", text(tooDeep), "invalid CDP response: malformed CDP envelope"},
      {"both result and error", text(R"({"id":1,"result":{},"error":{"code":1,"message":"m"}})"),
       "invalid CDP response: reply must contain exactly one result or error"},
      {"only an id", text(R"({"id":1})"), "invalid CDP response: reply must contain exactly one result or error"},
      {"a reply nobody waits for", text(R"({"id":99,"result":null})"),
       "invalid CDP response: reply must contain exactly one result or error"},
      {"empty object", text("{}"), "invalid CDP response: envelope has neither id nor event method"},
      {"peer close", [](ScriptedPeer& peer) { peer.close(); }, "CDP connection closed: POSIX (107)"},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.name);
    ScriptedWebSocketServer server([&](ScriptedPeer& peer) {
      peer.receiveCommand();
      row.answer(peer);
      peer.awaitClose();
    });
    CDPTransport transport(server.url());
    WebBrowserError first = failureOf([&] { sendPlain(transport, "Page.enable"); });
    EXPECT_EQ(first.what(), row.message);
    // The first error stays, and later commands fail with it at once.
    EXPECT_EQ(failureOf([&] { sendPlain(transport, "Page.enable"); }), first);
    transport.close();
    EXPECT_EQ(failureOf([&] { sendPlain(transport, "Page.enable"); }), first);
  }
}

TEST(CDPTransport, EveryWaitingCommandGetsTheEndingError) {
  ScriptedWebSocketServer server([](ScriptedPeer& peer) {
    peer.receiveCommand();
    peer.receiveCommand();
    peer.sendText(R"({"id":7})");
    peer.awaitClose();
  });
  CDPTransport transport(server.url());
  std::vector<std::string> messages(2);
  {
    std::jthread a([&] { messages[0] = failureOf([&] { sendPlain(transport, "A"); }).what(); });
    std::jthread b([&] { messages[1] = failureOf([&] { sendPlain(transport, "B"); }).what(); });
  }
  for (const std::string& message : messages)
    EXPECT_EQ(message, "invalid CDP response: reply must contain exactly one result or error");
}

TEST(CDPTransport, BrowserErrorsFailOnlyTheirCommand) {
  ScriptedWebSocketServer server([](ScriptedPeer& peer) {
    peer.receiveCommand();
    peer.sendText(R"({"id":1,"result":null,"error":{"code":-32000,"message":"No node","data":"x"}})");
    peer.sendText(R"({"method":"Any.event","params":{"x":[1,{"y":null}]}})");
    answerAll(peer);
  });
  CDPTransport transport(server.url());
  WebBrowserError error = failureOf([&] { sendPlain(transport, "DOM.describeNode"); });
  EXPECT_EQ(error, WebBrowserError::cdpError(-32000, "No node"));
  EXPECT_TRUE(sendPlain(transport, "DOM.enable").empty());
}

TEST(CDPTransport, ALateReplyTimesOutAndIsDropped) {
  ScriptedWebSocketServer server([](ScriptedPeer& peer) {
    std::int64_t late = idOf(peer.receiveCommand());
    std::int64_t next = idOf(peer.receiveCommand());
    peer.sendText(reply(late, R"({"late":true})"));
    peer.sendText(reply(next));
    peer.awaitClose();
  });
  CDPTransport transport(server.url());
  EXPECT_EQ(failureOf([&] { sendPlain(transport, "Page.navigate", 100ms); }),
            WebBrowserError::cdpRequestTimedOut("Page.navigate"));
  EXPECT_TRUE(sendPlain(transport, "Page.enable").empty());
}

TEST(CDPTransport, ABatchIsInFlightAtOnceAndItsFirstFailureEndsTheRest) {
  ScriptedWebSocketServer server([](ScriptedPeer& peer) {
    std::vector<std::int64_t> ids;
    for (int k = 0; k < 3; ++k) ids.push_back(idOf(peer.receiveCommand()));
    // Every command of the batch is sent before any reply, which come in reverse.
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) peer.sendText(reply(*id, "{\"n\":" + std::to_string(*id) + "}"));
    for (int k = 0; k < 3; ++k) ids[k] = idOf(peer.receiveCommand());
    peer.sendText(R"({"id":)" + std::to_string(ids[1]) + R"(,"error":{"code":-32000,"message":"No node"}})");
    peer.sendText(reply(ids[0]));
    answerAll(peer);
  });
  CDPTransport transport(server.url());
  const std::vector<CDPCommand> batch{{"DOM.resolveNode", {}}, {"DOM.resolveNode", {}}, {"DOM.resolveNode", {}}};
  const std::vector<CDPValue::Object> results = transport.sendAll(batch, kPatience, "S", {});
  ASSERT_EQ(results.size(), 3u);
  for (std::int64_t k = 0; k < 3; ++k) EXPECT_EQ(CDPValue(results[k]), CDPValue(CDPValue::Object{{"n", k + 1}}));

  // The third command never gets a reply: the error ends it at once.
  EXPECT_EQ(failureOf([&] { transport.sendAll(batch, kPatience, "S", {}); }),
            WebBrowserError::cdpError(-32000, "No node"));
  EXPECT_TRUE(sendPlain(transport, "DOM.enable").empty());
  EXPECT_TRUE(transport.sendAll({}, kPatience, "S", {}).empty());
}

TEST(CDPTransport, CancellationBeforeSendingUsesNoNumber) {
  std::vector<std::int64_t> ids;
  ScriptedWebSocketServer server(recordingAnswerer(ids, 2));
  {
    CDPTransport transport(server.url());
    std::stop_source cancelled;
    cancelled.request_stop();
    EXPECT_EQ(failureOf([&] { sendPlain(transport, "Page.enable", kPatience, {}, cancelled.get_token()); }),
              WebBrowserError::cdpRequestCancelled("Page.enable"));
    sendPlain(transport, "Page.enable");

    // Cancelled while it waits for a reply that never comes.
    std::stop_source later;
    std::jthread canceller([&] {
      std::this_thread::sleep_for(100ms);
      later.request_stop();
    });
    EXPECT_EQ(failureOf([&] { sendPlain(transport, "Page.reload", kPatience, {}, later.get_token()); }),
              WebBrowserError::cdpRequestCancelled("Page.reload"));
    sendPlain(transport, "Page.enable");
  }
  EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 2, 3}));
}

TEST(CDPTransport, RefusesInvalidCommands) {
  std::vector<std::int64_t> ids;
  ScriptedWebSocketServer server(recordingAnswerer(ids));
  {
    CDPTransport transport(server.url());
    const WebBrowserError refused = WebBrowserError::invalidCDPRequest("positive timeout and nonempty method required");
    EXPECT_EQ(failureOf([&] { sendPlain(transport, "Page.enable", 0s); }), refused);
    EXPECT_EQ(failureOf([&] { sendPlain(transport, "Page.enable", -1s); }), refused);
    EXPECT_EQ(failureOf([&] { sendPlain(transport, ""); }), refused);
    // Unwritable parameters use up their number.
    CDPValue::Object nan{{"x", CDPValue::Array{std::nan("")}}};
    EXPECT_EQ(failureOf([&] { sendPlain(transport, "Page.enable", kPatience, nan); }),
              WebBrowserError::invalidCDPRequest("parameters are not valid JSON"));
    sendPlain(transport, "Page.enable");
  }
  EXPECT_EQ(ids, (std::vector<std::int64_t>{2}));
}

TEST(CDPTransport, CloseEndsWaitingCommandsAndSends1001) {
  std::optional<ScriptedPeer::CloseFrame> closing;
  ScriptedWebSocketServer server([&](ScriptedPeer& peer) {
    peer.receiveCommand();
    closing = peer.awaitClose();
  });
  CDPTransport transport(server.url());
  const WebBrowserError closed = WebBrowserError::cdpConnectionClosed("closed by caller");
  std::jthread closer([&] {
    std::this_thread::sleep_for(100ms);
    transport.close();
  });
  EXPECT_EQ(failureOf([&] { sendPlain(transport, "Page.enable"); }), closed);
  closer.join();
  transport.close();
  EXPECT_EQ(failureOf([&] { sendPlain(transport, "Page.enable"); }), closed);
  ASSERT_EQ(server.scriptFailure(), "");
  ASSERT_TRUE(closing.has_value());
  EXPECT_EQ(closing->code, 1001);
  EXPECT_EQ(closing->reason, "");
}

TEST(CDPTransport, ARefusedConnectionIsAPosixError) {
  // A port that was free a moment ago and has no listener now.
  int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(probe);
  CDPTransport transport(DevtoolsEndpoint{ntohs(address.sin_port), "/devtools/browser/none"});
  EXPECT_EQ(failureOf([&] { sendPlain(transport, "Page.enable"); }),
            WebBrowserError::cdpConnectionClosed("POSIX (111)"));
}

TEST(CDPTransport, AcceptsOnlyLoopbackWebSocketAddresses) {
  const std::string accepted[] = {
      "ws://127.0.0.1:9/devtools/page/1",
      "WS://LOCALHOST:9",
      "wss://[::1]:9/x?y=1",
      "ws://localhost/",
  };
  for (const std::string& url : accepted) EXPECT_NO_THROW(CDPTransport{url}) << url;
  const WebBrowserError refused = WebBrowserError::invalidCDPRequest(
      "external CDP WebSocket must use ws:// or wss:// on loopback (127.0.0.1/localhost)");
  const std::string refusedURLs[] = {
      "http://127.0.0.1:9/x",
      "ws://example.com:9/",
      "ws://10.0.0.1:9/",
      "ws://127.0.0.2:9/",
      "ws://[::2]:9/",
      "not a url",
      "",
      "ws:///devtools",
  };
  for (const std::string& url : refusedURLs) EXPECT_EQ(failureOf([&] { CDPTransport{url}; }), refused) << url;

  const WebBrowserError badEndpoint = WebBrowserError::invalidCDPRequest("invalid browser WebSocket endpoint");
  const DevtoolsEndpoint refusedEndpoints[] = {
      {0, "/devtools/browser/x"}, {65536, "/devtools/browser/x"}, {9222, "/devtools/page/x"}, {9222, ""}};
  for (const DevtoolsEndpoint& endpoint : refusedEndpoints)
    EXPECT_EQ(failureOf([&] { CDPTransport{endpoint}; }), badEndpoint) << endpoint.port << endpoint.browserPath;
}

TEST(CDPTransport, EventsFeedTheTrackingAndNeverEndTheConnection) {
  ScriptedWebSocketServer server([](ScriptedPeer& peer) {
    peer.receiveCommand();
    peer.sendText(R"({"method":"Network.requestWillBeSent","sessionId":"S","params":{"requestId":"r1"}})");
    peer.sendText(R"({"method":"Network.requestWillBeSent","sessionId":"S",)"
                  R"("params":{"requestId":"r2","type":"WebSocket"}})");
    peer.sendText(R"({"method":"Browser.downloadWillBegin","params":{"guid":"g","suggestedFilename":"a.txt"}})");
    peer.sendText(reply(1));
    peer.receiveCommand();
    peer.sendText(R"({"method":"Network.loadingFinished","sessionId":"S","params":{"requestId":"r1"}})");
    peer.sendText(reply(2));
    peer.awaitClose();
  });
  CDPTransport transport(server.url());
  sendPlain(transport, "Network.enable");
  EXPECT_EQ(transport.pendingNetworkRequests("S"), 1u);
  EXPECT_EQ(transport.snapshotDownloads().at("g").suggestedFilename, "a.txt");
  sendPlain(transport, "Page.reload");
  EXPECT_EQ(transport.pendingNetworkRequests("S"), 0u);
  transport.close();
  EXPECT_EQ(transport.snapshotDownloads().size(), 1u);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
