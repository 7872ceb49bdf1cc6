#include "platform/accessibility/client/input_poster.hpp"

#include "platform/foundation/unicode.hpp"

namespace quorbelui::platform::accessibility {

AxError InputPoster::post(long pid, const PostedInput& input) {
  BusClient client(folder_, pid, timeouts_);
  AxRequest request;
  request.op = "post";
  request.input = input;
  return client.request(request).code;
}

AxError InputPoster::mouse(long pid, const std::string& kind, ui::Point global, std::int64_t window,
                           std::int64_t clicks) {
  PostedInput input;
  input.kind = kind;
  input.point = global;
  input.window = window;
  input.clicks = clicks;
  return post(pid, input);
}

AxError InputPoster::click(long pid, ui::Point global, std::int64_t window, bool right) {
  AxError down = mouse(pid, right ? "rightDown" : "leftDown", global, window);
  if (down != AxCode::success) return down;
  return mouse(pid, right ? "rightUp" : "leftUp", global, window);
}

AxError InputPoster::key(long pid, std::uint16_t code, std::uint64_t flags, std::optional<std::string> text) {
  for (const char* kind : {"keyDown", "keyUp"}) {
    PostedInput input;
    input.kind = kind;
    input.code = code;
    input.flags = static_cast<std::int64_t>(flags);
    input.text = text;
    if (AxError result = post(pid, input); result != AxCode::success) return result;
  }
  return AxCode::success;
}

AxError InputPoster::type(long pid, const std::string& text) {
  for (const std::string& character : foundation::graphemeClusters(text))
    if (AxError result = key(pid, 0, 0, character); result != AxCode::success) return result;
  return AxCode::success;
}

}  // namespace quorbelui::platform::accessibility
