#pragma once
// What a web session needs of its DevTools connection: commands, the end of
// the connection, and the network tracking of its page. The transport is the
// one real sender; tests give a session a scripted one.

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "web/devtools/cdp_transport.hpp"
#include "web/devtools/cdp_value.hpp"
#include "web/devtools/download_event.hpp"

namespace quorbelui::web {

class CDPSender {
 public:
  virtual ~CDPSender() = default;
  virtual CDPValue::Object send(const std::string& method, const CDPValue::Object& params,
                                std::chrono::steady_clock::duration timeout,
                                const std::optional<std::string>& sessionID, std::stop_token stop) = 0;
  // The commands in flight together with one deadline, their results in
  // order; the first failure is thrown. This default sends them one after
  // another and stops at the first failure.
  virtual std::vector<CDPValue::Object> sendAll(const std::vector<CDPCommand>& commands,
                                                std::chrono::steady_clock::duration timeout,
                                                const std::optional<std::string>& sessionID, std::stop_token stop) {
    std::vector<CDPValue::Object> results;
    for (const CDPCommand& command : commands)
      results.push_back(send(command.method, command.params, timeout, sessionID, stop));
    return results;
  }
  // Ends the connection; never fails, later calls do nothing more.
  virtual void close() = 0;
  virtual void setNetworkRootFrame(const std::string& frameID, const std::string& sessionID) = 0;
  virtual std::size_t pendingNetworkRequests(const std::string& sessionID) = 0;
  // A copy of the downloads that events have reported, by identifier; none
  // for a sender that tracks no downloads.
  virtual std::map<std::string, DownloadEvent> snapshotDownloads() { return {}; }
  // What events say keeps the session's page from answering; nothing for a
  // sender that tracks no page events.
  virtual PageHindrance pageHindrance(const std::string& /*sessionID*/) { return PageHindrance::none; }
};

// A sender over one DevTools transport, which it owns.
class TransportSender final : public CDPSender {
 public:
  explicit TransportSender(std::unique_ptr<CDPTransport> transport) : transport_(std::move(transport)) {}
  CDPValue::Object send(const std::string& method, const CDPValue::Object& params,
                        std::chrono::steady_clock::duration timeout, const std::optional<std::string>& sessionID,
                        std::stop_token stop) override {
    return transport_->send(method, params, timeout, sessionID, std::move(stop));
  }
  std::vector<CDPValue::Object> sendAll(const std::vector<CDPCommand>& commands,
                                        std::chrono::steady_clock::duration timeout,
                                        const std::optional<std::string>& sessionID, std::stop_token stop) override {
    return transport_->sendAll(commands, timeout, sessionID, std::move(stop));
  }
  void close() override { transport_->close(); }
  void setNetworkRootFrame(const std::string& frameID, const std::string& sessionID) override {
    transport_->setNetworkRootFrame(frameID, sessionID);
  }
  std::size_t pendingNetworkRequests(const std::string& sessionID) override {
    return transport_->pendingNetworkRequests(sessionID);
  }
  std::map<std::string, DownloadEvent> snapshotDownloads() override { return transport_->snapshotDownloads(); }
  PageHindrance pageHindrance(const std::string& sessionID) override { return transport_->pageHindrance(sessionID); }

 private:
  std::unique_ptr<CDPTransport> transport_;
};

// Seconds as the duration a command's deadline takes.
inline std::chrono::steady_clock::duration seconds(double value) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(value));
}

}  // namespace quorbelui::web
