#pragma once
// The two channels every command reports on: one document on the output
// channel, diagnostics on the error channel.

#include <mutex>
#include <string>
#include <string_view>

#include "platform/foundation/error.hpp"

namespace quorbelui::cli {

// The process's standard output refused what was written to it.
class OutputError : public Error {
 public:
  enum class Case { couldNotWriteStandardOutput };

  // "could not write standard output: <strerror text>"
  static OutputError couldNotWriteStandardOutput(int errorNumber);

  Case errorCase() const { return case_; }
  int errorNumber() const { return errorNumber_; }

 private:
  OutputError(Case errorCase, int errorNumber, const std::string& description)
      : Error(description), case_(errorCase), errorNumber_(errorNumber) {}

  Case case_;
  int errorNumber_;
};

// Shared by reference; callers pass complete lines, or the chunks of one
// document in order as it is produced. Nothing is framed.
class OutputSink {
 public:
  virtual ~OutputSink() = default;
  virtual void writeOut(std::string_view text) = 0;
  virtual void writeError(std::string_view text) = 0;
};

// The process's standard output and standard error, written unbuffered.
// writeOut throws OutputError when the output refuses the text.
class StandardOutput final : public OutputSink {
 public:
  void writeOut(std::string_view text) override;
  void writeError(std::string_view text) override;
};

// Keeps both channels in memory for a caller that runs a command inside its
// own process. Safe to write from several threads.
class CapturedOutput final : public OutputSink {
 public:
  void writeOut(std::string_view text) override;
  void writeError(std::string_view text) override;
  std::string standardOutput() const;
  std::string standardError() const;

 private:
  mutable std::mutex mutex_;
  std::string out_;
  std::string err_;
};

// Write the UTF-8 bytes straight to the process's standard handles, without
// a sink, a buffer or an added line feed. A refused write to standard output
// throws OutputError (what was written before it stays written); a refused
// write to standard error is dropped, since nothing is left to report it on.
void writeToStandardOutput(std::string_view text);
void writeToStandardError(std::string_view text);

// For a program's entry, before anything else runs: a write to a pipe whose
// reader has gone fails with EPIPE instead of killing the process (SIGPIPE is
// ignored; children must set it back before they run another program), and a
// standard handle that was closed at start is held by /dev/null opened the
// way that refuses every transfer, so that a file opened later cannot take
// its number and a write to it still fails ("Bad file descriptor").
void prepareStandardHandles();

// Closes standard output once the document is written, so that a write error
// the file system reports late (at close) is not lost; throws OutputError.
void closeStandardOutput();

}  // namespace quorbelui::cli
