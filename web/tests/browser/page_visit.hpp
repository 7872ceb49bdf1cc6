#pragma once
// Test support: drives a browser's first page over DevTools to an address and
// reads the loaded document's title.

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "web/devtools/cdp_transport.hpp"

namespace quorbelui::testing {

using web::CDPTransport;
using web::CDPValue;

inline constexpr std::chrono::seconds kCommandTimeout{20};

inline CDPValue::Object command(CDPTransport& transport, const std::string& method, const CDPValue::Object& params,
                                const std::optional<std::string>& session = std::nullopt) {
  return transport.send(method, params, kCommandTimeout, session, {});
}

// The string at a path of members of a reply.
inline std::string stringAt(const CDPValue::Object& reply, std::initializer_list<const char*> path) {
  CDPValue root(reply);
  const CDPValue* value = &root;
  for (const char* name : path) {
    value = value->member(name);
    if (value == nullptr) throw std::runtime_error(std::string("reply lacks ") + name);
  }
  const std::string* text = value->get<std::string>();
  if (text == nullptr) throw std::runtime_error("reply member is not a string");
  return *text;
}

// Attaches flat to the browser's page target and answers the session id.
inline std::string attachToPage(CDPTransport& transport) {
  CDPValue::Object targets = command(transport, "Target.getTargets", {});
  const CDPValue::Array* infos = targets.at("targetInfos").get<CDPValue::Array>();
  for (const CDPValue& info : infos != nullptr ? *infos : CDPValue::Array{}) {
    const CDPValue* type = info.member("type");
    if (type == nullptr || *type != CDPValue("page")) continue;
    CDPValue::Object attached =
        command(transport, "Target.attachToTarget", {{"targetId", *info.member("targetId")}, {"flatten", true}});
    return stringAt(attached, {"sessionId"});
  }
  throw std::runtime_error("the browser has no page target");
}

inline std::string evaluateString(CDPTransport& transport, const std::string& session, const std::string& expression) {
  CDPValue::Object reply =
      command(transport, "Runtime.evaluate", {{"expression", expression}, {"returnByValue", true}}, session);
  return stringAt(reply, {"result", "value"});
}

// Navigates the page session to the address, waits until the document is
// complete and no network request of the session is open, and answers the
// document's title.
inline std::string visitPage(CDPTransport& transport, const std::string& session, const std::string& address) {
  command(transport, "Network.enable", {}, session);
  command(transport, "Page.navigate", {{"url", address}}, session);
  auto deadline = std::chrono::steady_clock::now() + kCommandTimeout;
  while (transport.pendingNetworkRequests(session) != 0 ||
         evaluateString(transport, session, "document.readyState") != "complete") {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the page never finished loading");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return evaluateString(transport, session, "document.title");
}

}  // namespace quorbelui::testing
