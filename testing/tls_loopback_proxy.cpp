#include "testing/tls_loopback_proxy.hpp"

#include <array>
#include <thread>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>

namespace quorbelui::testing {
namespace {

namespace asio = boost::asio;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using boost::system::error_code;

// One client connection and its connection to the target; it lives as long
// as an operation of either direction holds it.
class Relay : public std::enable_shared_from_this<Relay> {
 public:
  Relay(tcp::socket client, ssl::context& context, tcp::endpoint target)
      : front_(std::move(client), context), back_(front_.get_executor()), target_(target) {}

  void start() {
    front_.async_handshake(ssl::stream_base::server, [self = shared_from_this()](error_code error) {
      if (error) return self->drop();
      self->back_.async_connect(self->target_, [self](error_code refused) {
        if (refused) return self->drop();
        self->forward(self->front_, self->back_, self->toTarget_);
        self->forward(self->back_, self->front_, self->toClient_);
      });
    });
  }

 private:
  using Buffer = std::array<char, 16384>;

  // Reads what one side sends and writes it to the other, until either ends.
  template <class From, class To>
  void forward(From& from, To& to, Buffer& buffer) {
    from.async_read_some(asio::buffer(buffer), [self = shared_from_this(), &from, &to, &buffer](error_code error,
                                                                                                  std::size_t size) {
      if (error) return self->drop();
      asio::async_write(to, asio::buffer(buffer.data(), size), [self, &from, &to, &buffer](error_code failed, std::size_t) {
        if (failed) return self->drop();
        self->forward(from, to, buffer);
      });
    });
  }

  void drop() {
    error_code ignored;
    front_.lowest_layer().close(ignored);
    back_.close(ignored);
  }

  ssl::stream<tcp::socket> front_;
  tcp::socket back_;
  tcp::endpoint target_;
  Buffer toTarget_{};
  Buffer toClient_{};
};

}  // namespace

struct TlsLoopbackProxy::Running {
  // Made before the context that runs the relays, and gone after it.
  ssl::context context{ssl::context::tls_server};
  asio::io_context io;
  tcp::acceptor acceptor{io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
  tcp::endpoint target;
  std::thread thread;

  void accept() {
    acceptor.async_accept([this](error_code error, tcp::socket client) {
      if (error) return;
      std::make_shared<Relay>(std::move(client), context, target)->start();
      accept();
    });
  }
};

TlsLoopbackProxy::TlsLoopbackProxy(const ServerIdentity& identity, int targetPort)
    : running_(std::make_unique<Running>()) {
  running_->context.use_certificate_chain_file(identity.certificate.string());
  running_->context.use_private_key_file(identity.privateKey.string(), ssl::context::pem);
  running_->target = tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(targetPort));
  port_ = running_->acceptor.local_endpoint().port();
  running_->accept();
  running_->thread = std::thread([running = running_.get()] { running->io.run(); });
}

TlsLoopbackProxy::~TlsLoopbackProxy() {
  running_->io.stop();
  running_->thread.join();
}

}  // namespace quorbelui::testing
