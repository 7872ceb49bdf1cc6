#pragma once
// A TLS front for a plain server on loopback: it listens on 127.0.0.1 with a
// server identity and relays the bytes of every connection, once its TLS
// handshake is done, to and from a port on 127.0.0.1. A browser's DevTools
// endpoint behind it becomes a "wss" endpoint.

#include <memory>

#include "testing/test_certificate_authority.hpp"

namespace quorbelui::testing {

class TlsLoopbackProxy {
 public:
  TlsLoopbackProxy(const ServerIdentity& identity, int targetPort);
  // Stops relaying and drops every connection.
  ~TlsLoopbackProxy();
  TlsLoopbackProxy(const TlsLoopbackProxy&) = delete;
  TlsLoopbackProxy& operator=(const TlsLoopbackProxy&) = delete;

  int port() const { return port_; }

 private:
  struct Running;
  std::unique_ptr<Running> running_;
  int port_ = 0;
};

}  // namespace quorbelui::testing
