#include "cli/front_ends/web_request_handler.hpp"

#include "cli/front_ends/web_request_action.hpp"
#include "cli/runtime/live_runtime_failure.hpp"
#include "platform/foundation/parsed_url.hpp"
#include "platform/foundation/text_pieces.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kOpenNeedsURL = "web_open requires a valid URL";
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

DaemonResult perform(const WebRequest& request, std::string_view method, WebSessionPort& sessions) {
  if (method == "web_list") return WebSessionList{sessions.list()};
  if (method == "web_open") return openPage(request, sessions);
  if (method == "web_render") return sessions.render(request.profile);
  if (method == "web_verify") return sessions.verify(request.profile, request.expectText);
  if (method == "web_close") return closePage(request, sessions);
  if (method == "web_act") return sessions.act(request.profile, webAction(request), request.expectText);
  refuse(kUnknownOperation);
}

}  // namespace quorbelui::cli
