// Lines of the accessibility bus from a peer that may be hostile: cut into
// lines under the request and reply limits, each read as a request and as a
// reply. What reads is within the limits and reads back the same from its
// own form; nothing else escapes but the system's own errors.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/fuzz_input.hpp"
#include "platform/accessibility/protocol/bus_messages.hpp"
#include "platform/accessibility/protocol/limits.hpp"
#include "platform/accessibility/protocol/line_buffer.hpp"

namespace {

using namespace quorbelui::platform::accessibility;

bool withinLimits(const AxRequest& request) {
  return request.names.size() <= BusLimits::list && request.op.size() <= BusLimits::text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorbelui;
  std::string_view text = fuzz::inputText(data, size);
  // Small limits so that breaches are reached as often as whole lines.
  LineBuffer lines(256);
  lines.append(text.substr(0, text.size() / 2));
  lines.append(text.substr(text.size() / 2));
  std::size_t taken = 0;
  while (std::optional<std::string> line = lines.takeLine()) {
    fuzz::require(line->size() <= 256 && line->find('\n') == std::string::npos);
    taken += line->size() + 1;
  }
  fuzz::require(lines.breached() || taken + lines.pending() == text.size());

  if (std::optional<AxRequest> request = fuzz::readOrNone([&] { return decodeRequest(text); })) {
    fuzz::require(withinLimits(*request));
    fuzz::require(decodeRequest(encodeRequest(*request)) == *request);
  }
  if (std::optional<AxReply> reply = fuzz::readOrNone([&] { return decodeReply(text); })) {
    fuzz::require(reply->values.size() <= BusLimits::list && reply->windows.size() <= BusLimits::list);
    std::string again = reply->event ? encodeEvent(*reply->event) : encodeReply(*reply);
    fuzz::require(decodeReply(again) == *reply);
  }
  return 0;
}
