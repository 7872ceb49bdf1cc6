#pragma once
// A certificate authority made by a test: a fresh key, a self-signed
// authority certificate and the server certificates it issues, written as PEM
// files into a folder of the test.

#include <filesystem>
#include <memory>
#include <string>

namespace quorbelui::testing {

// A server's certificate and private key, as PEM files.
struct ServerIdentity {
  std::filesystem::path certificate;
  std::filesystem::path privateKey;
};

class TestCertificateAuthority {
 public:
  // Writes "<name>-authority.pem" into the folder.
  TestCertificateAuthority(std::filesystem::path folder, std::string name);
  ~TestCertificateAuthority();
  TestCertificateAuthority(const TestCertificateAuthority&) = delete;
  TestCertificateAuthority& operator=(const TestCertificateAuthority&) = delete;

  // The authority's certificate, for a client to trust.
  const std::filesystem::path& certificate() const { return certificate_; }

  // A server certificate signed by this authority for the subject
  // alternative names, written as "<stem>.pem" and "<stem>-key.pem", such as
  // issue("IP:127.0.0.1,DNS:localhost", "loopback").
  ServerIdentity issue(const std::string& alternativeNames, const std::string& stem);

 private:
  struct Keys;
  std::filesystem::path folder_;
  std::filesystem::path certificate_;
  std::unique_ptr<Keys> keys_;
};

}  // namespace quorbelui::testing
