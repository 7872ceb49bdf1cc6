#pragma once
// The ledger of builds the installer verified: one JSON record with a
// "sha256" per line, in a file and folder that only this user can write.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quorbelui::cli {

struct VerifiedBuilds {
  static constexpr std::string_view environmentKey = "QUORBELUI_VERIFIED_LEDGER";

  std::string path;
  std::uint32_t owner = 0;

  // The variable's value when non-empty, else
  // "$XDG_DATA_HOME/QuorbelUI/verified-builds.jsonl" when XDG_DATA_HOME is
  // absolute, else the same under the environment's home folder (userHome)
  // joined with ".local/share".
  static std::string standardPath(const std::map<std::string, std::string>& environment);
  // The standard path of this process's environment, owned by its real user.
  static VerifiedBuilds standard();

  // None when the ledger records the hash (any letter case), else why not.
  std::optional<std::string> refusal(std::string_view sha256) const;

  // 64 lower-case hexadecimal digits, read in 1 MiB chunks; none when the
  // file cannot be opened or read.
  static std::optional<std::string> sha256(const std::string& path);
  // The same of an open descriptor, read from its start.
  static std::optional<std::string> sha256(int descriptor);
};

}  // namespace quorbelui::cli
