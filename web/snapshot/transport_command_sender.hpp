#pragma once
// The inline measurement's command sender over a live DevTools connection:
// every command goes to the one session that took the snapshot.

#include <string>

#include "web/devtools/cdp_transport.hpp"
#include "web/snapshot/web_inline_geometry.hpp"

namespace quorbelui::web {

class TransportCommandSender : public WebInlineGeometry::CommandSender {
 public:
  // The transport must outlive the sender.
  TransportCommandSender(CDPTransport& transport, std::string sessionID);

  CDPValue::Object send(const std::string& method, CDPValue::Object params, std::chrono::nanoseconds timeout,
                        std::stop_token stop) override;
  std::vector<CDPValue::Object> sendAll(std::vector<CDPCommand> commands, std::chrono::nanoseconds timeout) override;

 private:
  CDPTransport& transport_;
  const std::string sessionID_;
};

}  // namespace quorbelui::web
