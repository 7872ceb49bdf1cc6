#include "web/snapshot/transport_command_sender.hpp"

#include <utility>

namespace quorbelui::web {

TransportCommandSender::TransportCommandSender(CDPTransport& transport, std::string sessionID)
    : transport_(transport), sessionID_(std::move(sessionID)) {}

CDPValue::Object TransportCommandSender::send(const std::string& method, CDPValue::Object params,
                                              std::chrono::nanoseconds timeout, std::stop_token stop) {
  return transport_.send(method, params, timeout, sessionID_, std::move(stop));
}

std::vector<CDPValue::Object> TransportCommandSender::sendAll(std::vector<CDPCommand> commands,
                                                             std::chrono::nanoseconds timeout) {
  return transport_.sendAll(commands, timeout, sessionID_, std::stop_token());
}

}  // namespace quorbelui::web
