#pragma once
// The TLS client side of the DevTools connections (the https version fetch
// and wss WebSockets): the peer's certificate must chain to a certificate
// authority that the system trusts (OpenSSL's default locations, which
// SSL_CERT_FILE and SSL_CERT_DIR can name) and must name the host.

#include <string>

#include <boost/asio/ssl/context.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <boost/system/error_code.hpp>

namespace quorbelui::web {

using TlsStream = boost::beast::ssl_stream<boost::beast::tcp_stream>;

// A client context that verifies every peer. Without readable trusted
// certificates every handshake fails at verification.
boost::asio::ssl::context verifyingTlsContext();

// Makes the stream accept only a certificate that names the host: a DNS name,
// also asked for by name in the handshake, or an IP address literal (without
// brackets). Fails with OpenSSL's error when the host cannot be set.
boost::system::error_code expectPeer(TlsStream& stream, const std::string& host);

// The reason of a failed handshake: OpenSSL's reason and, when the peer's
// certificate was refused, the verification's verdict in parentheses, such
// as "certificate verify failed (unable to get local issuer certificate)".
std::string handshakeFailureReason(const boost::system::error_code& error, TlsStream& stream);

}  // namespace quorbelui::web
