#include "platform/foundation/digest.hpp"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

#include "platform/foundation/file_error.hpp"
#include "platform/foundation/file_io.hpp"

namespace quorbelui::foundation {

std::array<std::uint8_t, 32> sha256(std::string_view bytes) {
  std::array<std::uint8_t, 32> digest{};
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
  return digest;
}

std::string sha256Hex(std::string_view bytes) {
  auto digest = sha256(bytes);
  return hexLower(digest.data(), digest.size());
}

namespace {

// The digest of everything read from the descriptor, counting the bytes;
// none on a read error, with errno as the read left it.
std::optional<std::string> hashDescriptor(int descriptor, std::size_t chunkBytes, std::int64_t& bytes) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) return std::nullopt;
  std::vector<char> chunk(chunkBytes);
  for (;;) {
    const ssize_t n = ::read(descriptor, chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    EVP_DigestUpdate(context.get(), chunk.data(), static_cast<std::size_t>(n));
    bytes += n;
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_DigestFinal_ex(context.get(), digest, &size) != 1) return std::nullopt;
  return hexLower(digest, size);
}

}  // namespace

FileDigest sha256OfFile(const std::filesystem::path& path) {
  const int descriptor = openRegularFile(path);
  FileDigest digest;
  std::optional<std::string> hex = hashDescriptor(descriptor, 65536, digest.bytes);
  const int error = errno;
  ::close(descriptor);
  if (!hex) throw FileError::cannotRead(path, error);
  digest.sha256 = std::move(*hex);
  return digest;
}

std::optional<std::string> sha256HexOfDescriptor(int descriptor, std::size_t chunkBytes) {
  std::int64_t bytes = 0;
  return hashDescriptor(descriptor, chunkBytes, bytes);
}

std::uint64_t fnv1a64(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

std::string fnv1a64Hex(std::string_view bytes) {
  std::uint64_t hash = fnv1a64(bytes);
  std::uint8_t big[8];
  for (int i = 0; i < 8; ++i) big[i] = static_cast<std::uint8_t>(hash >> (56 - 8 * i));
  return hexLower(big, 8);
}

std::string hexLower(const std::uint8_t* bytes, std::size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 0xF];
  }
  return out;
}

}  // namespace quorbelui::foundation
