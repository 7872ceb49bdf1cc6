#include "server/mcp/verified_builds.hpp"

#include <cctype>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/environment/private_paths.hpp"
#include "runtime/environment/home_folder.hpp"
#include "platform/foundation/digest.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/json.hpp"
#include "platform/foundation/process_environment.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::size_t kHashChunkBytes = std::size_t(1) << 20;
constexpr std::string_view kLedgerName = "QuorbelUI/verified-builds.jsonl";
constexpr std::string_view kDefaultDataHome = ".local/share";
constexpr std::string_view kLedgerDirectory = "the ledger directory ";
constexpr std::string_view kLedger = "the ledger ";
constexpr std::string_view kWritableByOthers = " is writable by group or others";
constexpr std::string_view kMissing = "the verified-builds ledger is missing (";
constexpr std::string_view kVerifiedBuildsMissingTail = "); only the install step creates it";
constexpr std::string_view kNotRegular = " is not a regular file";
constexpr std::string_view kNotOwned = " is not owned by this user";
constexpr std::string_view kVerifiedBuildsUnreadable = " is unreadable";
constexpr std::string_view kVerifiedBuildsMalformed = " is malformed";
constexpr std::string_view kNotRecorded = "this build (sha256 ";
constexpr std::string_view kNotRecordedTail = ") is not recorded as verified in ";
constexpr foundation::JsonKeys kRecordKeys{"sha256"};

// The record's hash; throws the reader's error for a line that is no record.
std::string recordHash(std::string_view line) {
  foundation::JsonDocument document = foundation::parseJson(line);
  foundation::JsonPath root;
  foundation::JsonMembers<kRecordKeys> members(document.root(), root);
  return members.read("sha256", foundation::readString);
}

}  // namespace

std::string VerifiedBuilds::standardPath(const std::map<std::string, std::string>& environment) {
  auto named = environment.find(std::string(environmentKey));
  if (named != environment.end() && !named->second.empty()) return named->second;
  auto dataHome = environment.find("XDG_DATA_HOME");
  if (dataHome != environment.end() && std::filesystem::path(dataHome->second).is_absolute())
    return (std::filesystem::path(dataHome->second) / kLedgerName).string();
  auto home = environment.find("HOME");
  return (userHome(home != environment.end() ? std::optional<std::string_view>(home->second) : std::nullopt) /
          kDefaultDataHome / kLedgerName)
      .string();
}

VerifiedBuilds VerifiedBuilds::standard() { return {standardPath(foundation::processEnvironment()), ::getuid()}; }

std::optional<std::string> VerifiedBuilds::refusal(std::string_view sha256) const {
  std::string directory = std::filesystem::path(path).parent_path().string();
  struct stat status;
  if (::lstat(directory.c_str(), &status) == 0 && (status.st_mode & 022))
    return std::string(kLedgerDirectory) + directory + std::string(kWritableByOthers);
  if (::lstat(path.c_str(), &status) != 0)
    return std::string(kMissing) + path + std::string(kVerifiedBuildsMissingTail);
  if (!S_ISREG(status.st_mode)) return std::string(kLedger) + path + std::string(kNotRegular);
  if (status.st_uid != owner) return std::string(kLedger) + path + std::string(kNotOwned);
  if (status.st_mode & 022) return std::string(kLedger) + path + std::string(kWritableByOthers);
  std::string contents;
  try {
    contents = foundation::readFile(path);
  } catch (const std::exception&) {
    return std::string(kLedger) + path + std::string(kVerifiedBuildsUnreadable);
  }
  const std::string wanted = asciiLowercased(sha256);
  bool recorded = false;
  for (std::size_t start = 0; start < contents.size();) {
    std::size_t end = std::min(contents.find('\n', start), contents.size());
    std::string_view line(contents.data() + start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    try {
      if (asciiLowercased(recordHash(line)) == wanted) recorded = true;
    } catch (const std::exception&) {
      return std::string(kLedger) + path + std::string(kVerifiedBuildsMalformed);
    }
  }
  if (recorded) return std::nullopt;
  return std::string(kNotRecorded) + wanted + std::string(kNotRecordedTail) + path;
}

std::optional<std::string> VerifiedBuilds::sha256(const std::string& path) {
  int fd = -1;
  try {
    fd = foundation::openRegularFile(path);
  } catch (const foundation::FileError&) {
    return std::nullopt;
  }
  std::optional<std::string> hash = sha256(fd);
  ::close(fd);
  return hash;
}

std::optional<std::string> VerifiedBuilds::sha256(int descriptor) {
  if (::lseek(descriptor, 0, SEEK_SET) < 0) return std::nullopt;
  return foundation::sha256HexOfDescriptor(descriptor, kHashChunkBytes);
}

}  // namespace quorbelui::cli
