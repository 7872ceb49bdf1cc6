#include "platform/foundation/base64.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

namespace quorbelui::foundation {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kInvalid = 0xFF;

constexpr std::array<std::uint8_t, 256> decodingTable() {
  std::array<std::uint8_t, 256> table{};
  for (auto& entry : table) entry = kInvalid;
  for (std::size_t i = 0; i < kAlphabet.size(); ++i)
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
  return table;
}

constexpr std::array<std::uint8_t, 256> kTable = decodingTable();

}  // namespace

std::optional<std::string> decodeBase64Strict(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  const std::size_t symbols = text.size() - padding;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  std::uint32_t buffer = 0;
  int bits = 0;
  for (std::size_t i = 0; i < symbols; ++i) {
    const std::uint8_t value = kTable[static_cast<unsigned char>(text[i])];
    if (value == kInvalid) return std::nullopt;
    buffer = (buffer << 6) | value;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
    }
  }
  return out;
}

std::string encodeBase64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  Base64Encoder encoder(out);
  encoder.append(bytes);
  encoder.finish();
  return out;
}

namespace {

// Four symbols of up to three bytes, "=" for the missing ones.
void appendGroup(std::string& out, const unsigned char* bytes, std::size_t count) {
  std::uint32_t group = 0;
  for (std::size_t j = 0; j < 3; ++j) group = (group << 8) | (j < count ? bytes[j] : 0u);
  char symbols[4];
  for (std::size_t j = 0; j < 4; ++j) symbols[j] = j <= count ? kAlphabet[(group >> (18 - 6 * j)) & 0x3F] : '=';
  out.append(symbols, 4);
}

}  // namespace

void Base64Encoder::append(std::string_view bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t i = 0;
  while (heldCount_ > 0 && heldCount_ < 3 && i < bytes.size()) held_[heldCount_++] = data[i++];
  if (heldCount_ == 3) {
    appendGroup(out_, held_, 3);
    heldCount_ = 0;
  }
  out_.reserve(out_.size() + (bytes.size() - i) / 3 * 4 + 4);
  for (; i + 3 <= bytes.size(); i += 3) appendGroup(out_, data + i, 3);
  while (i < bytes.size()) held_[heldCount_++] = data[i++];
}

void Base64Encoder::finish() {
  if (heldCount_ > 0) appendGroup(out_, held_, std::size_t(heldCount_));
  heldCount_ = 0;
}

}  // namespace quorbelui::foundation
