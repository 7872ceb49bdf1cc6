#pragma once
// Why accessibility reading or acting on another application failed: the one
// error of the reader and of acting, printable through what().

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/error.hpp"

namespace quorbelui::witness {

class AXReaderFailure : public Error {
 public:
  enum class Case {
    noWindow,
    hostUnavailable,
    actionRefused,
    surfaceNotFound,
    actionUnsupported,
    attributeNotSettable,
    inputNotDeliverable,
    inputNotApplied,
    notTrusted,
    anchorUnreadable,
    elementNotFound,
    processUnreachable
  };

  // Contained in both noWindow texts, so a caller can recognise the condition.
  static constexpr std::string_view noVisibleWindowPhrase = "no accessibility-visible window";

  static AXReaderFailure noWindow(std::int32_t axError);
  static AXReaderFailure hostUnavailable(const std::string& text);
  static AXReaderFailure actionRefused(std::int32_t axError);
  static AXReaderFailure surfaceNotFound(const std::string& text);
  static AXReaderFailure actionUnsupported(const std::string& action, const std::vector<std::string>& available);
  static AXReaderFailure attributeNotSettable(const std::string& attribute);
  static AXReaderFailure inputNotDeliverable(const std::string& reason);
  static AXReaderFailure inputNotApplied(long long expectedLength, long long observedLength);
  static AXReaderFailure notTrusted();
  static AXReaderFailure anchorUnreadable();
  static AXReaderFailure elementNotFound();
  // No process has the pid (`running` false), or it runs but serves no accessibility socket.
  static AXReaderFailure processUnreachable(long pid, bool running);

  Case errorCase() const { return case_; }
  std::string description() const { return what(); }

  // Same case and same payload: the payload is all in the text.
  friend bool operator==(const AXReaderFailure& a, const AXReaderFailure& b) {
    return a.case_ == b.case_ && std::string_view(a.what()) == std::string_view(b.what());
  }

 private:
  AXReaderFailure(Case c, const std::string& text) : Error(text), case_(c) {}
  Case case_;
};

}  // namespace quorbelui::witness
