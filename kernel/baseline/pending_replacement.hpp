#pragma once
// The record of a baseline replacement under way. It is written before the
// superseded copy and removed after the audit line, so that the next update
// can finish or undo a replacement whose process died half way.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorbelui {

struct PendingReplacement {
  std::string scenario;
  // The superseded copy's file name in the copies folder.
  std::string copyName;
  // SHA-256 of the replaced bytes, 64 lower-case hexadecimal digits.
  std::string previousDigest;
  // The audit log's size before the line was appended (0 when it was missing).
  std::uint64_t auditLogSize = 0;
  // The whole audit line, line feed included.
  std::string auditLine;

  // One field per line, the audit line last.
  std::string encode() const;
  // Nothing for a text that encode did not write.
  static std::optional<PendingReplacement> decode(std::string_view text);
};

}  // namespace quorbelui
