#pragma once
// Content hashes: SHA-256 (OpenSSL) and 64-bit FNV-1a.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quorbelui::foundation {

std::array<std::uint8_t, 32> sha256(std::string_view bytes);
// 64 lowercase hexadecimal digits.
std::string sha256Hex(std::string_view bytes);

// A file's size and SHA-256 (64 lowercase hexadecimal digits), read in
// chunks; throws FileError::cannotRead when it cannot be opened or read.
struct FileDigest {
  std::int64_t bytes = 0;
  std::string sha256;
};
FileDigest sha256OfFile(const std::filesystem::path& path);

// SHA-256 of everything read from the descriptor until its end, in chunks
// of the given size: 64 lowercase hexadecimal digits, or none on a read error.
std::optional<std::string> sha256HexOfDescriptor(int descriptor, std::size_t chunkBytes);

// Offset basis 0xcbf29ce484222325, prime 0x100000001b3.
std::uint64_t fnv1a64(std::string_view bytes);
// 16 lowercase hexadecimal digits.
std::string fnv1a64Hex(std::string_view bytes);

std::string hexLower(const std::uint8_t* bytes, std::size_t count);

}  // namespace quorbelui::foundation
