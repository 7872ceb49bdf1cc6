#pragma once
// The one error of the web layers: browser discovery and launch, profile
// locks, the DevTools endpoint and transport, and everything built on them.
// Its what() is the one-line message a user reads.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/foundation/error.hpp"

namespace quorbelui::web {

class WebBrowserError : public Error {
 public:
  enum class Case {
    browserNotFound,
    overrideNotExecutable,
    profileInUse,
    launchFailed,
    devtoolsNotDiscovered,
    invalidDevtoolsPort,
    processRefusedToDie,
    invalidProfileName,
    lockIOFailure,
    cdpConnectionClosed,
    cdpRequestTimedOut,
    cdpRequestCancelled,
    cdpError,
    invalidCDPResponse,
    invalidCDPRequest,
    invalidWebOperation,
    unknownSession,
    windowAuditUnsupportedPlatform,
    credentialUnavailable,
  };

  static WebBrowserError browserNotFound(std::vector<std::string> channelsSearched);
  static WebBrowserError overrideNotExecutable(std::string path);
  static WebBrowserError profileInUse(std::string profile, std::int32_t pid);
  static WebBrowserError launchFailed(std::string reason);
  static WebBrowserError devtoolsNotDiscovered(std::string profileDirectory, double within);
  static WebBrowserError invalidDevtoolsPort(std::string raw);
  static WebBrowserError processRefusedToDie(std::int32_t pid);
  static WebBrowserError invalidProfileName(std::string name);
  static WebBrowserError lockIOFailure(std::string path, std::string reason);
  static WebBrowserError cdpConnectionClosed(std::string reason);
  static WebBrowserError cdpRequestTimedOut(std::string method);
  // The same with what kept the page from answering.
  static WebBrowserError cdpRequestTimedOut(std::string method, std::string cause);
  static WebBrowserError cdpRequestCancelled(std::string method);
  static WebBrowserError cdpError(std::int64_t code, std::string message);
  static WebBrowserError invalidCDPResponse(std::string reason);
  static WebBrowserError invalidCDPRequest(std::string reason);
  static WebBrowserError invalidWebOperation(std::string reason);
  static WebBrowserError unknownSession(std::string profile);
  static WebBrowserError windowAuditUnsupportedPlatform();
  static WebBrowserError credentialUnavailable();

  Case errorCase() const { return case_; }
  std::string description() const { return what(); }
  // The browser refused a command or answered out of form; the connection itself still stands.
  bool isRefusal() const { return case_ == Case::cdpError || case_ == Case::invalidCDPResponse; }

  // Payload, by the case's own labels. The text payload: the path, profile,
  // reason, profile directory, raw text, name, method or message of the case
  // (for lockIOFailure the path).
  const std::string& path() const { return text_; }
  const std::string& profile() const { return text_; }
  const std::string& profileDirectory() const { return text_; }
  const std::string& raw() const { return text_; }
  const std::string& name() const { return text_; }
  const std::string& method() const { return text_; }
  const std::string& message() const { return text_; }
  // lockIOFailure keeps its reason apart from its path.
  const std::string& reason() const { return case_ == Case::lockIOFailure ? detail_ : text_; }
  const std::vector<std::string>& channelsSearched() const { return channels_; }
  std::int32_t pid() const { return static_cast<std::int32_t>(integer_); }
  std::int64_t code() const { return integer_; }
  double within() const { return within_; }

  friend bool operator==(const WebBrowserError& a, const WebBrowserError& b);

 private:
  WebBrowserError(Case errorCase, const std::string& description) : Error(description), case_(errorCase) {}
  Case case_;
  std::string text_;
  std::string detail_;
  std::vector<std::string> channels_;
  std::int64_t integer_ = 0;
  double within_ = 0;
};

}  // namespace quorbelui::web
