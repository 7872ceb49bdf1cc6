#include "cli/command_line/output_sink.hpp"

#include <cerrno>

#include <unistd.h>

namespace quorbelui::cli {
namespace {

// One write call where the handle takes it all; a pipe or terminal that takes
// part of it gets the rest, so a document is never cut short. Refusals are not
// retried.
void writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t count = ::write(fd, text.data(), text.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      return;
    }
    text.remove_prefix(static_cast<std::size_t>(count));
  }
}

}  // namespace

void writeToStandardOutput(std::string_view text) { writeAll(STDOUT_FILENO, text); }
void writeToStandardError(std::string_view text) { writeAll(STDERR_FILENO, text); }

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
