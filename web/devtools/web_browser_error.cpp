#include "web/devtools/web_browser_error.hpp"

#include <cmath>
#include <limits>
#include <utility>

#include "platform/foundation/unicode.hpp"

namespace quorbelui::web {
namespace {

// The leading characters of a raw DevToolsActivePort text that a message shows.
constexpr std::size_t kRawShown = 80;

std::string joined(const std::vector<std::string>& items, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += separator;
    out += items[i];
  }
  return out;
}

// Whole seconds, the fraction dropped; values no integer holds are clamped.
std::string wholeSeconds(double seconds) {
  if (std::isnan(seconds)) return "0";
  constexpr double kLimit = 9.2e18;
  if (seconds >= kLimit) return std::to_string(std::numeric_limits<std::int64_t>::max());
  if (seconds <= -kLimit) return std::to_string(std::numeric_limits<std::int64_t>::min());
  return std::to_string(static_cast<std::int64_t>(std::trunc(seconds)));
}

}  // namespace

bool operator==(const WebBrowserError& a, const WebBrowserError& b) {
  return a.case_ == b.case_ && a.text_ == b.text_ && a.detail_ == b.detail_ && a.channels_ == b.channels_ &&
         a.integer_ == b.integer_ && a.within_ == b.within_;
}

WebBrowserError WebBrowserError::browserNotFound(std::vector<std::string> channelsSearched) {
  WebBrowserError error(Case::browserNotFound,
                        "no Chromium-channel browser found; searched: " + joined(channelsSearched, ", ") +
                            ". Set QUORBELUI_WEB_BROWSER to an explicit path to override.");
  error.channels_ = std::move(channelsSearched);
  return error;
}

WebBrowserError WebBrowserError::overrideNotExecutable(std::string path) {
  WebBrowserError error(Case::overrideNotExecutable,
                        "QUORBELUI_WEB_BROWSER override '" + path +
                            "' is not an executable file; refusing to fall back to the search table.");
  error.text_ = std::move(path);
  return error;
}

WebBrowserError WebBrowserError::profileInUse(std::string profile, std::int32_t pid) {
  WebBrowserError error(Case::profileInUse, "profile '" + profile + "' is held by live pid " + std::to_string(pid) +
                                                "; a second session cannot share one browser.");
  error.text_ = std::move(profile);
  error.integer_ = pid;
  return error;
}

WebBrowserError WebBrowserError::launchFailed(std::string reason) {
  WebBrowserError error(Case::launchFailed, "browser exited during launch: " + reason);
  error.text_ = std::move(reason);
  return error;
}

WebBrowserError WebBrowserError::devtoolsNotDiscovered(std::string profileDirectory, double within) {
  WebBrowserError error(Case::devtoolsNotDiscovered, "DevToolsActivePort never appeared in " + profileDirectory +
                                                         " within " + wholeSeconds(within) + "s.");
  error.text_ = std::move(profileDirectory);
  error.within_ = within;
  return error;
}

WebBrowserError WebBrowserError::invalidDevtoolsPort(std::string raw) {
  WebBrowserError error(Case::invalidDevtoolsPort, "DevToolsActivePort does not name a usable port: " +
                                                       foundation::graphemePrefix(raw, kRawShown));
  error.text_ = std::move(raw);
  return error;
}

WebBrowserError WebBrowserError::processRefusedToDie(std::int32_t pid) {
  WebBrowserError error(
      Case::processRefusedToDie,
      "browser pid " + std::to_string(pid) + " survived SIGTERM and SIGKILL; refusing to report it terminated.");
  error.integer_ = pid;
  return error;
}

WebBrowserError WebBrowserError::invalidProfileName(std::string name) {
  WebBrowserError error(Case::invalidProfileName,
                        "profile name '" + name + "' is not a single safe directory component.");
  error.text_ = std::move(name);
  return error;
}

WebBrowserError WebBrowserError::lockIOFailure(std::string path, std::string reason) {
  WebBrowserError error(Case::lockIOFailure, "lock file operation on '" + path + "' failed: " + reason);
  error.text_ = std::move(path);
  error.detail_ = std::move(reason);
  return error;
}

WebBrowserError WebBrowserError::cdpConnectionClosed(std::string reason) {
  WebBrowserError error(Case::cdpConnectionClosed, "CDP connection closed: " + reason);
  error.text_ = std::move(reason);
  return error;
}

WebBrowserError WebBrowserError::cdpRequestTimedOut(std::string method) {
  WebBrowserError error(Case::cdpRequestTimedOut, "CDP request '" + method + "' exceeded its deadline.");
  error.text_ = std::move(method);
  return error;
}

WebBrowserError WebBrowserError::cdpRequestTimedOut(std::string method, std::string cause) {
  WebBrowserError error(Case::cdpRequestTimedOut, "CDP request '" + method + "' exceeded its deadline: " + cause + ".");
  error.text_ = std::move(method);
  error.detail_ = std::move(cause);
  return error;
}

WebBrowserError WebBrowserError::cdpRequestCancelled(std::string method) {
  WebBrowserError error(Case::cdpRequestCancelled, "CDP request '" + method + "' was cancelled.");
  error.text_ = std::move(method);
  return error;
}

WebBrowserError WebBrowserError::cdpError(std::int64_t code, std::string message) {
  WebBrowserError error(Case::cdpError, "CDP error " + std::to_string(code) + ": " + message);
  error.text_ = std::move(message);
  error.integer_ = code;
  return error;
}

WebBrowserError WebBrowserError::invalidCDPResponse(std::string reason) {
  WebBrowserError error(Case::invalidCDPResponse, "invalid CDP response: " + reason);
  error.text_ = std::move(reason);
  return error;
}

WebBrowserError WebBrowserError::invalidCDPRequest(std::string reason) {
  WebBrowserError error(Case::invalidCDPRequest, "invalid CDP request: " + reason);
  error.text_ = std::move(reason);
  return error;
}

WebBrowserError WebBrowserError::invalidWebOperation(std::string reason) {
  WebBrowserError error(Case::invalidWebOperation, "web operation unavailable: " + reason);
  error.text_ = std::move(reason);
  return error;
}

WebBrowserError WebBrowserError::unknownSession(std::string profile) {
  WebBrowserError error(Case::unknownSession, "no open web session for profile " + profile);
  error.text_ = std::move(profile);
  return error;
}

WebBrowserError WebBrowserError::windowAuditUnsupportedPlatform() {
  return WebBrowserError(Case::windowAuditUnsupportedPlatform,
                         "the CGWindowList window audit does not exist on this platform.");
}

WebBrowserError WebBrowserError::credentialUnavailable() {
  return WebBrowserError(Case::credentialUnavailable, "credential reference could not be resolved");
}

}  // namespace quorbelui::web
