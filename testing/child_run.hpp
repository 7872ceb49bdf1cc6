#pragma once
// Runs a program as a child process with the given standard input and
// collects its standard output, standard error, exit status and peak memory.

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace quorbelui::cli::testing {

struct ChildResult {
  std::string out;
  std::string err;
  int status = -1;         // the exit status, or 128 + signal when killed
  long peakMemoryKiB = 0;  // the child's peak resident memory, as wait4 reports it
};

// Where the child's standard output or standard error goes. By default a pipe
// that is read to its end and collected.
struct ChildChannel {
  enum class Kind { pipe, file, closed };
  Kind kind = Kind::pipe;
  std::string file;  // for a file: opened for writing, as with ">"
  // For a pipe: the reader closes its end once it has this many bytes.
  std::size_t readLimit = std::numeric_limits<std::size_t>::max();

  static ChildChannel toFile(std::string path) { return {Kind::file, std::move(path)}; }
  static ChildChannel closed() { return {Kind::closed, {}}; }
  static ChildChannel pipeClosedAfter(std::size_t bytes) { return {Kind::pipe, {}, bytes}; }
};

ChildResult runChild(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& input = {}, const ChildChannel& out = {}, const ChildChannel& err = {});

}  // namespace quorbelui::cli::testing
