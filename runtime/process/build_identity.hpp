#pragma once
// What identifies an executable file on disk: its inode, size and
// modification time. A replaced, touched or rewritten file differs.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace quorbelui::cli {

struct BuildIdentity {
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  // Since 1970 UTC, as the file system records it: whole seconds and nanoseconds.
  std::chrono::sys_time<std::chrono::nanoseconds> modified{};

  // The file's identity, symbolic links followed; none when it cannot be examined.
  static std::optional<BuildIdentity> read(const std::string& path);

  // "inode <n>, <size> bytes, modified <YYYY-MM-DDTHH:MM:SS.mmmZ>"
  std::string summary() const;

  bool operator==(const BuildIdentity&) const = default;
};

}  // namespace quorbelui::cli
