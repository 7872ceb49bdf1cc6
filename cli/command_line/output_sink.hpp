#pragma once
// The two channels every command reports on: one document on the output
// channel, diagnostics on the error channel.

#include <mutex>
#include <string>
#include <string_view>

namespace quorbelui::cli {

// Shared by reference; callers pass complete lines, or the chunks of one
// document in order as it is produced. Nothing is framed.
class OutputSink {
 public:
  virtual ~OutputSink() = default;
  virtual void writeOut(std::string_view text) = 0;
  virtual void writeError(std::string_view text) = 0;
};

// The process's standard output and standard error, written unbuffered.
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
// a sink, a buffer or an added line feed.
void writeToStandardOutput(std::string_view text);
void writeToStandardError(std::string_view text);

}  // namespace quorbelui::cli
