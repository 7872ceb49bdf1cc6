#pragma once
// What identifies an executable file on disk: its inode, size and
// modification time. A replaced, touched or rewritten file differs.

#include <cstdint>
#include <optional>
#include <string>

namespace quorbelui::cli {

struct BuildIdentity {
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  // Seconds since 1970 UTC, nanoseconds included.
  double modified = 0;

  // The file's identity, symbolic links followed; none when it cannot be examined.
  static std::optional<BuildIdentity> read(const std::string& path);

  // "inode <n>, <size> bytes, modified <YYYY-MM-DDTHH:MM:SS.mmmZ>"
  std::string summary() const;

  bool operator==(const BuildIdentity&) const = default;
};

}  // namespace quorbelui::cli
