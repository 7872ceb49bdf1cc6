#include "front_ends/web/web_request_handler.hpp"

#include <algorithm>

#include "front_ends/web/web_operation_deadline.hpp"
#include "front_ends/web/web_request_action.hpp"
#include "runtime/environment/live_runtime_failure.hpp"
#include "platform/foundation/parsed_url.hpp"
#include "platform/foundation/text_pieces.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kOpenNeedsURL = "web_open requires a valid URL";
constexpr std::string_view kUploadNeedsNode = "web_upload requires node from web_render";
constexpr std::string_view kUploadNeedsFiles = "web_upload requires nonempty files";
constexpr std::string_view kDownloadURLInvalid = "web_download url is invalid";
constexpr std::string_view kEvalNeedsExpression = "web_eval requires a nonempty expression";
constexpr std::string_view kHandoffURLInvalid = "web_handoff url is invalid";
constexpr std::string_view kUnknownOperation = "unknown web operation";

[[noreturn]] void refuse(std::string_view text) { throw LiveRuntimeFailure::invalidRequest(std::string(text)); }

bool isHorizontalBlank(char c) { return c == ' ' || c == '\t'; }

std::string trimmedOfBlanks(std::string_view piece) {
  std::size_t begin = 0;
  std::size_t end = piece.size();
  while (begin < end && isHorizontalBlank(piece[begin])) ++begin;
  while (end > begin && isHorizontalBlank(piece[end - 1])) --end;
  return std::string(piece.substr(begin, end - begin));
}

WebSessionList openPage(const WebRequest& request, WebSessionPort& sessions) {
  if (!request.url || !parsesAsURL(*request.url)) refuse(kOpenNeedsURL);
  return {{sessions.open(request.profile, *request.url, kWebViewportWidth, kWebViewportHeight)}};
}

bool nonEmpty(const std::optional<std::string>& value) { return value && !value->empty(); }

std::optional<std::string> nonEmptyOrAbsent(const std::optional<std::string>& value) {
  return nonEmpty(value) ? value : std::nullopt;
}

// Absent for a missing or empty URL; a URL that does not parse is refused.
std::optional<std::string> optionalURL(const std::optional<std::string>& url, std::string_view refusal) {
  if (!nonEmpty(url)) return std::nullopt;
  if (!parsesAsURL(*url)) refuse(refusal);
  return url;
}

bool isBlankOrLineBreak(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

Quorbel uploadFiles(const WebRequest& request, WebSessionPort& sessions) {
  if (!nonEmpty(request.node)) refuse(kUploadNeedsNode);
  std::vector<std::string> files = uploadFileList(request.files);
  if (files.empty()) refuse(kUploadNeedsFiles);
  return sessions.upload(request.profile, *request.node, files, request.expectText);
}

web::WebDownloadReport downloadFile(const WebRequest& request, WebSessionPort& sessions) {
  std::optional<std::string> url = optionalURL(request.url, kDownloadURLInvalid);
  return sessions.download(request.profile, nonEmptyOrAbsent(request.node), url, nonEmptyOrAbsent(request.outputDir),
                           request.timeout.value_or(kWebDownloadSeconds));
}

web::WebEvalReport evaluateExpression(const WebRequest& request, WebSessionPort& sessions) {
  const std::string& expression = request.expression.value_or("");
  if (std::all_of(expression.begin(), expression.end(), isBlankOrLineBreak)) refuse(kEvalNeedsExpression);
  return sessions.evaluate(request.profile, expression, nonEmptyOrAbsent(request.node));
}

web::WebHandoffReport handOff(const WebRequest& request, WebSessionPort& sessions) {
  web::WebHandoffRequest handoff;
  handoff.profile = request.profile;
  handoff.url = optionalURL(request.url, kHandoffURLInvalid);
  handoff.cdpEndpoint = request.cdpURL;
  handoff.expectText = request.expectText;
  handoff.expectURLSubstring = request.expectURL;
  handoff.timeout = request.timeout.value_or(kWebHandoffSeconds);
  handoff.keepHeaded = request.keepHeaded.value_or(false);
  handoff.width = kWebViewportWidth;
  handoff.height = kWebViewportHeight;
  return sessions.handoff(handoff);
}

WebSessionList closePage(const WebRequest& request, WebSessionPort& sessions) {
  sessions.close(request.profile);
  return {sessions.list()};
}

}  // namespace

bool parsesAsURL(std::string_view text) { return !text.empty() && foundation::ParsedUrl(text).isValid(); }

std::vector<std::string> uploadFileList(const std::optional<std::string>& files) {
  std::vector<std::string> list;
  for (const std::string& piece :
       foundation::nonEmptyPieces(files.value_or(""), [](char c) { return c == ',' || c == '\n'; })) {
    std::string trimmed = trimmedOfBlanks(piece);
    if (!trimmed.empty()) list.push_back(std::move(trimmed));
  }
  return list;
}

WebResult perform(const WebRequest& request, std::string_view method, WebSessionPort& sessions) {
  if (method == "web_list") return WebSessionList{sessions.list()};
  if (method == "web_open") return openPage(request, sessions);
  if (method == "web_render") return sessions.render(request.profile);
  if (method == "web_verify") return sessions.verify(request.profile, request.expectText);
  if (method == "web_close") return closePage(request, sessions);
  if (method == "web_act") return sessions.act(request.profile, webAction(request), request.expectText);
  if (method == "web_upload") return uploadFiles(request, sessions);
  if (method == "web_download") return downloadFile(request, sessions);
  if (method == "web_eval") return evaluateExpression(request, sessions);
  if (method == "web_capture")
    return sessions.capturePixels(request.profile, nonEmptyOrAbsent(request.node), request.outputPath,
                                  request.baselinePath);
  if (method == "web_handoff") return handOff(request, sessions);
  refuse(kUnknownOperation);
}

}  // namespace quorbelui::cli
