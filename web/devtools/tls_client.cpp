#include "web/devtools/tls_client.hpp"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include <boost/asio/ip/address.hpp>

namespace quorbelui::web {
namespace {

namespace asio = boost::asio;
namespace ssl = asio::ssl;

boost::system::error_code lastError() {
  return {static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category()};
}

}  // namespace

ssl::context verifyingTlsContext() {
  ssl::context context(ssl::context::tls_client);
  boost::system::error_code ignored;
  context.set_default_verify_paths(ignored);
  context.set_verify_mode(ssl::verify_peer, ignored);
  return context;
}

boost::system::error_code expectPeer(TlsStream& stream, const std::string& host) {
  SSL* connection = stream.native_handle();
  X509_VERIFY_PARAM* checks = ::SSL_get0_param(connection);
  boost::system::error_code notAddress;
  asio::ip::make_address(host, notAddress);
  if (!notAddress) {
    if (::X509_VERIFY_PARAM_set1_ip_asc(checks, host.c_str()) != 1) return lastError();
    return {};
  }
  if (::X509_VERIFY_PARAM_set1_host(checks, host.c_str(), host.size()) != 1 ||
      ::SSL_set_tlsext_host_name(connection, host.c_str()) != 1)
    return lastError();
  return {};
}

std::string handshakeFailureReason(const boost::system::error_code& error, TlsStream& stream) {
  std::string reason = error.message();
  const long verdict = ::SSL_get_verify_result(stream.native_handle());
  if (verdict != X509_V_OK) reason += std::string(" (") + ::X509_verify_cert_error_string(verdict) + ")";
  return reason;
}

}  // namespace quorbelui::web
