#include "testing/child_run.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorbelui::cli::testing {
namespace {
namespace QUORBELUI_TEST_UNIT {

void makePipe(int fds[2]) {
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
}

// In the child, after the pipes are in place: points the handle at what the
// channel asks for.
void redirect(const ChildChannel& channel, int fd) {
  if (channel.kind == ChildChannel::Kind::closed) {
    ::close(fd);
  } else if (channel.kind == ChildChannel::Kind::file) {
    int file = ::open(channel.file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0 || ::dup2(file, fd) < 0) ::_exit(126);
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
using namespace QUORBELUI_TEST_UNIT;

ChildResult runChild(const std::string& program, const std::vector<std::string>& arguments, const std::string& input,
                     const ChildChannel& outChannel, const ChildChannel& errChannel) {
  std::signal(SIGPIPE, SIG_IGN);  // the child may stop reading its input early
  int in[2], out[2], err[2];
  makePipe(in);
  makePipe(out);
  makePipe(err);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    redirect(outChannel, STDOUT_FILENO);
    redirect(errChannel, STDERR_FILENO);
    std::signal(SIGPIPE, SIG_DFL);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);

  ChildResult result;
  std::size_t written = 0;
  int inFd = in[1];
  if (input.empty()) {
    ::close(inFd);
    inFd = -1;
  } else {
    ::fcntl(inFd, F_SETFL, O_NONBLOCK);
  }
  int outFd = out[0], errFd = err[0];
  const ChildChannel* channels[2] = {&outChannel, &errChannel};
  for (int index = 0; index < 2; ++index) {
    int& fd = index == 0 ? outFd : errFd;
    if (channels[index]->kind != ChildChannel::Kind::pipe || channels[index]->readLimit == 0) {
      ::close(fd);
      fd = -1;
    }
  }
  while (outFd >= 0 || errFd >= 0 || inFd >= 0) {
    pollfd fds[3] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}, {inFd, POLLOUT, 0}};
    if (::poll(fds, 3, -1) < 0 && errno != EINTR) break;
    for (int index = 0; index < 2; ++index) {
      int& fd = index == 0 ? outFd : errFd;
      if (fd < 0 || fds[index].revents == 0) continue;
      std::string& collected = index == 0 ? result.out : result.err;
      char buffer[65536];
      ssize_t count = ::read(fd, buffer, std::min(sizeof buffer, channels[index]->readLimit - collected.size()));
      if (count > 0) collected.append(buffer, static_cast<std::size_t>(count));
      if (collected.size() >= channels[index]->readLimit || count == 0 || (count < 0 && errno != EINTR)) {
        ::close(fd);
        fd = -1;
      }
    }
    if (inFd >= 0 && fds[2].revents != 0) {
      ssize_t count = ::write(inFd, input.data() + written, input.size() - written);
      if (count > 0) written += static_cast<std::size_t>(count);
      if ((count < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) {
        ::close(inFd);
        inFd = -1;
      }
    }
  }
  if (inFd >= 0) ::close(inFd);
  int status = 0;
  rusage usage{};
  while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  result.peakMemoryKiB = usage.ru_maxrss;
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace quorbelui::cli::testing
