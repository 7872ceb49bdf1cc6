#include "web/browser/profile_lock.hpp"

#include <charconv>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/foundation/file_io.hpp"
#include "web/browser/profile_name.hpp"
#include "web/devtools/web_browser_error.hpp"

namespace quorbelui::web {
namespace {

constexpr std::string_view kGuardSuffix = ".guard";
constexpr std::string_view kCannotOpenGuard = "cannot open coordination lock";
constexpr std::string_view kCannotWriteRecord = "cannot write owner pid";
// A record is a pid and a newline; anything far larger is not one.
constexpr std::size_t kRecordLimit = 4096;
constexpr std::string_view kWhiteSpace = " \t\n\r\v\f";

std::optional<std::int32_t> parsePid(std::string_view text) {
  auto first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
  if (text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  std::int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

// The pid the record names; nothing for a missing, unreadable or malformed one.
std::optional<std::int32_t> recordedPid(const std::filesystem::path& record) {
  try {
    return parsePid(foundation::readFile(record, kRecordLimit));
  } catch (const Error&) {
    return std::nullopt;
  }
}

std::filesystem::path guardPath(const std::filesystem::path& record) {
  std::filesystem::path guard = record;
  guard += kGuardSuffix;
  return guard;
}

}  // namespace

std::unique_ptr<ProfileLock> ProfileLock::acquire(std::string_view profile, const ProfileRegistry& registry) {
  ProfileName::validate(profile);
  std::filesystem::path record = registry.lockPath(profile);
  foundation::createDirectories(record.parent_path(), foundation::kPrivateFolderMode);

  int descriptor =
      ::open(guardPath(record).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, foundation::kPrivateFileMode);
  if (descriptor < 0) throw WebBrowserError::lockIOFailure(record.string(), std::string(kCannotOpenGuard));

  bool locked = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
  std::optional<std::int32_t> holder = recordedPid(record);
  if (!locked) {
    ::close(descriptor);
    throw WebBrowserError::profileInUse(std::string(profile), holder.value_or(-1));
  }

  std::int32_t self = ::getpid();
  try {
    foundation::writeFileAtomically(record, std::to_string(self) + "\n", foundation::kPrivateFileMode);
  } catch (const Error&) {
    ::close(descriptor);
    throw WebBrowserError::lockIOFailure(record.string(), std::string(kCannotWriteRecord));
  }
  return std::unique_ptr<ProfileLock>(new ProfileLock(std::move(record), self, descriptor));
}

ProfileLock::~ProfileLock() { release(); }

void ProfileLock::holdUntilProcessExit() {
  std::lock_guard guard(descriptorMutex_);
  descriptor_ = -1;
}

void ProfileLock::release() {
  std::lock_guard guard(descriptorMutex_);
  if (descriptor_ < 0) return;
  if (recordedPid(path_) == lockHolderPid_) {
    try {
      foundation::removeFile(path_);
    } catch (const Error&) {
      // A record that cannot be deleted is stale once the flock is dropped.
    }
  }
  ::flock(descriptor_, LOCK_UN);
  ::close(descriptor_);
  descriptor_ = -1;
}

}  // namespace quorbelui::web
