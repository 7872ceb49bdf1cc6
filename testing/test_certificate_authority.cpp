#include "testing/test_certificate_authority.hpp"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <stdexcept>

namespace quorbelui::testing {
namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&::EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&::X509_free)>;

void require(bool done, const char* what) {
  if (!done) throw std::runtime_error(std::string("test certificate: ") + what);
}

Key newKey() {
  Key key(::EVP_EC_gen("P-256"), &::EVP_PKEY_free);
  require(key != nullptr, "no key");
  return key;
}

void addExtension(X509* certificate, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX context;
  X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = ::X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
  require(extension != nullptr && ::X509_add_ext(certificate, extension, -1) == 1, "bad extension");
  ::X509_EXTENSION_free(extension);
}

// A certificate for the key under the common name, valid from an hour ago
// for a day, without issuer or extensions yet.
Certificate newCertificate(EVP_PKEY* key, const std::string& commonName, long serial) {
  Certificate certificate(::X509_new(), &::X509_free);
  require(certificate != nullptr, "no certificate");
  ::X509_set_version(certificate.get(), 2);
  ::ASN1_INTEGER_set(::X509_get_serialNumber(certificate.get()), serial);
  ::X509_gmtime_adj(::X509_getm_notBefore(certificate.get()), -3600);
  ::X509_gmtime_adj(::X509_getm_notAfter(certificate.get()), 86400);
  ::X509_set_pubkey(certificate.get(), key);
  X509_NAME* name = ::X509_get_subject_name(certificate.get());
  ::X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                               -1, -1, 0);
  return certificate;
}

void write(const std::filesystem::path& path, const auto& writePem) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  require(file != nullptr, "cannot write");
  const bool written = writePem(file);
  std::fclose(file);
  require(written, "cannot write PEM");
}

}  // namespace

struct TestCertificateAuthority::Keys {
  Key key;
  Certificate certificate;
  // Serial numbers of the certificates it issues.
  long nextSerial = 2;
};

TestCertificateAuthority::TestCertificateAuthority(std::filesystem::path folder, std::string name)
    : folder_(std::move(folder)), certificate_(folder_ / (name + "-authority.pem")) {
  Key key = newKey();
  Certificate certificate = newCertificate(key.get(), name + " test authority", 1);
  ::X509_set_issuer_name(certificate.get(), ::X509_get_subject_name(certificate.get()));
  addExtension(certificate.get(), certificate.get(), NID_basic_constraints, "critical,CA:TRUE");
  addExtension(certificate.get(), certificate.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
  addExtension(certificate.get(), certificate.get(), NID_subject_key_identifier, "hash");
  require(::X509_sign(certificate.get(), key.get(), ::EVP_sha256()) > 0, "cannot sign");
  write(certificate_, [&](std::FILE* file) { return ::PEM_write_X509(file, certificate.get()) == 1; });
  keys_ = std::make_unique<Keys>(Keys{std::move(key), std::move(certificate)});
}

TestCertificateAuthority::~TestCertificateAuthority() = default;

ServerIdentity TestCertificateAuthority::issue(const std::string& alternativeNames, const std::string& stem) {
  Key key = newKey();
  Certificate certificate = newCertificate(key.get(), stem, keys_->nextSerial++);
  ::X509_set_issuer_name(certificate.get(), ::X509_get_subject_name(keys_->certificate.get()));
  addExtension(certificate.get(), keys_->certificate.get(), NID_basic_constraints, "critical,CA:FALSE");
  addExtension(certificate.get(), keys_->certificate.get(), NID_ext_key_usage, "serverAuth");
  addExtension(certificate.get(), keys_->certificate.get(), NID_subject_alt_name, alternativeNames);
  addExtension(certificate.get(), keys_->certificate.get(), NID_authority_key_identifier, "keyid");
  require(::X509_sign(certificate.get(), keys_->key.get(), ::EVP_sha256()) > 0, "cannot sign");
  ServerIdentity identity{folder_ / (stem + ".pem"), folder_ / (stem + "-key.pem")};
  write(identity.certificate, [&](std::FILE* file) { return ::PEM_write_X509(file, certificate.get()) == 1; });
  write(identity.privateKey, [&](std::FILE* file) {
    return ::PEM_write_PrivateKey(file, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
  });
  return identity;
}

}  // namespace quorbelui::testing
