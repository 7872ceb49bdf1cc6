#include "platform/foundation/random_id.hpp"

#include <cerrno>
#include <cstdio>
#include <random>

#include <sys/random.h>
#include <sys/types.h>

namespace quorbelui::foundation {

std::uint64_t freshRandomBits() {
  std::uint64_t bits = 0;
  for (;;) {
    ssize_t count = ::getrandom(&bits, sizeof bits, 0);
    if (count == static_cast<ssize_t>(sizeof bits)) return bits;
    if (count < 0 && errno == EINTR) continue;
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
  }
}

std::string randomUuid() {
  std::uint64_t high = freshRandomBits();
  std::uint64_t low = freshRandomBits();
  high = (high & ~std::uint64_t{0xf000}) | 0x4000;                         // version 4
  low = (low & ~(std::uint64_t{0xc} << 60)) | (std::uint64_t{0x8} << 60);  // RFC 4122 variant
  char text[37];
  std::snprintf(text, sizeof text, "%08X-%04X-%04X-%04X-%012llX", static_cast<unsigned>(high >> 32),
                static_cast<unsigned>((high >> 16) & 0xffff), static_cast<unsigned>(high & 0xffff),
                static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xffffffffffffULL));
  return text;
}

}  // namespace quorbelui::foundation
