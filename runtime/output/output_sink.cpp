#include "runtime/output/output_sink.hpp"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "platform/foundation/file_io.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kCouldNotWriteStandardOutput = "could not write standard output: ";
constexpr const char* kOutputSinkNullDevice = "/dev/null";

// Writes all of the text: a pipe or terminal that takes part of it gets the
// rest, and a handle left non-blocking by the parent is waited on, so a
// document is never cut short. Gives 0, or the errno of the write that
// failed; a failed write is not retried.
int writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t count = ::write(fd, text.data(), text.size());
    if (count > 0) {
      text.remove_prefix(static_cast<std::size_t>(count));
    } else if (count == 0) {
      return EIO;  // taking nothing, it would be retried for ever
    } else if (errno == EAGAIN) {
      pollfd writable{fd, POLLOUT, 0};
      ::poll(&writable, 1, -1);
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

}  // namespace

OutputError OutputError::couldNotWriteStandardOutput(int errorNumber) {
  return OutputError(Case::couldNotWriteStandardOutput, errorNumber,
                     std::string(kCouldNotWriteStandardOutput) + foundation::errorText(errorNumber));
}

void writeToStandardOutput(std::string_view text) {
  if (int error = writeAll(STDOUT_FILENO, text); error != 0) throw OutputError::couldNotWriteStandardOutput(error);
}

void writeToStandardError(std::string_view text) { writeAll(STDERR_FILENO, text); }

void prepareStandardHandles() {
  std::signal(SIGPIPE, SIG_IGN);
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    // The lowest free number is this one, as the lower ones are open.
    int refusing = ::open(kOutputSinkNullDevice, fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    if (refusing >= 0 && refusing != fd) ::close(refusing);
  }
}

void closeStandardOutput() {
  // After EINTR the handle is closed all the same (Linux), and nothing more can be learned.
  if (::close(STDOUT_FILENO) != 0 && errno != EINTR) throw OutputError::couldNotWriteStandardOutput(errno);
}

void StandardOutput::writeOut(std::string_view text) { writeToStandardOutput(text); }
void StandardOutput::writeError(std::string_view text) { writeToStandardError(text); }

void CapturedOutput::writeOut(std::string_view text) {
  std::lock_guard lock(mutex_);
  out_.append(text);
}

void CapturedOutput::writeError(std::string_view text) {
  std::lock_guard lock(mutex_);
  err_.append(text);
}

std::string CapturedOutput::standardOutput() const {
  std::lock_guard lock(mutex_);
  return out_;
}

std::string CapturedOutput::standardError() const {
  std::lock_guard lock(mutex_);
  return err_;
}

}  // namespace quorbelui::cli
