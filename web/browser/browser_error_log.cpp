#include "web/browser/browser_error_log.hpp"

#include <algorithm>
#include <cerrno>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

#include "platform/foundation/file_error.hpp"
#include "platform/foundation/file_io.hpp"

namespace quorbelui::web {
namespace {

constexpr std::string_view kLogName = "browser-stderr.log";
// Only the end of the log is read: the last line is all a launch error shows.
constexpr off_t kTailBytes = 4096;
constexpr std::size_t kLongestLine = 300;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

int openBrowserErrorLog(const std::filesystem::path& profileDirectory) {
  const std::filesystem::path log = profileDirectory / kLogName;
  int descriptor = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW,
                          foundation::kPrivateFileMode);
  if (descriptor < 0) throw foundation::FileError::cannotWrite(log.string(), errno);
  return descriptor;
}

std::string lastBrowserErrorLine(const std::filesystem::path& profileDirectory) {
  int descriptor = ::open((profileDirectory / kLogName).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (descriptor < 0) return "";
  std::string tail(static_cast<std::size_t>(kTailBytes), '\0');
  off_t end = ::lseek(descriptor, 0, SEEK_END);
  ssize_t got = end < 0 ? -1 : ::pread(descriptor, tail.data(), tail.size(), std::max<off_t>(0, end - kTailBytes));
  ::close(descriptor);
  tail.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  while (!tail.empty() && isBlank(tail.back())) tail.pop_back();
  std::size_t start = tail.rfind('\n');
  std::string line = tail.substr(start == std::string::npos ? 0 : start + 1);
  line.erase(line.begin(), std::find_if_not(line.begin(), line.end(), isBlank));
  if (line.size() > kLongestLine) line.resize(kLongestLine);
  return line;
}

}  // namespace quorbelui::web
