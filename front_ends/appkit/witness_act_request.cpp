#include "front_ends/appkit/witness_act_request.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kRawActionPrefix = "ax:";
constexpr std::string_view kRootSegment = "root";
constexpr std::string_view kMalformedStart = "--act '";
constexpr std::string_view kMalformedEnd =
    "' must look like <verb>:<structural-path>[=<text>], e.g. press:root/group[0]/checkBox[0]";
constexpr std::string_view kUnknownVerbStart = "--act verb '";
constexpr std::string_view kUnknownVerbEnd = "' is not accepted here (or lacks its value); verbs: ";

}  // namespace

WitnessActRequest::ParseError WitnessActRequest::ParseError::malformed(const std::string& text) {
  return ParseError(Case::malformed, std::string(kMalformedStart) + text + std::string(kMalformedEnd));
}

WitnessActRequest::ParseError WitnessActRequest::ParseError::unknownVerb(const std::string& verb) {
  std::string verbs;
  for (const std::string& known : witness::AXAction::verbs()) verbs += (verbs.empty() ? "" : ", ") + known;
  return ParseError(Case::unknownVerb, std::string(kUnknownVerbStart) + verb + std::string(kUnknownVerbEnd) + verbs);
}

WitnessActRequest WitnessActRequest::parse(std::string_view text) {
  const std::size_t searchFrom = text.starts_with(kRawActionPrefix) ? kRawActionPrefix.size() : 0;
  const std::size_t colon = text.find(':', searchFrom);
  if (colon == std::string_view::npos) throw ParseError::malformed(std::string(text));
  WitnessActRequest request;
  request.verb = std::string(text.substr(0, colon));
  const std::string_view rest = text.substr(colon + 1);
  const std::size_t equals = rest.find('=');
  request.path = std::string(rest.substr(0, equals));
  if (equals != std::string_view::npos) request.value = std::string(rest.substr(equals + 1));
  if (request.verb.empty() || !request.path.starts_with(kRootSegment)) throw ParseError::malformed(std::string(text));
  if (!request.action()) throw ParseError::unknownVerb(request.verb);
  return request;
}

std::optional<witness::AXAction> WitnessActRequest::action() const {
  return witness::AXAction::parse(verb, value ? std::optional<std::string_view>(*value) : std::nullopt);
}

}  // namespace quorbelui::cli
