#pragma once
// The lines of the bus, JSON objects one a line. A client sends
// {"id":n,"op":...} and gets {"id":n,"code":c,...}; an observing connection
// also receives pushed events {"event":...}.
//
// Ops: hello, attributes (names, a code and value each), attributeNames,
// actionNames, perform, isSettable, set, elementAtPoint, activate, windows,
// capture (the reply line is followed by w x h x 4 premultiplied RGBA bytes),
// post and observe.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/accessibility/protocol/ax_error.hpp"
#include "platform/accessibility/protocol/ax_value.hpp"

namespace quorbelui::platform::accessibility {

// Input posted to an application. Mouse kinds: leftDown, leftUp, rightDown,
// rightUp, moved, leftDragged, scroll; key kinds: keyDown, keyUp.
struct PostedInput {
  std::string kind;
  // Mouse: the global point, the window it is addressed to, the click count.
  std::optional<ui::Point> point;
  std::optional<std::int64_t> window;
  std::optional<std::int64_t> clicks;
  // Keys: the virtual key code, the raw modifier flags, the characters.
  std::optional<std::int64_t> code;
  std::optional<std::int64_t> flags;
  std::optional<std::string> text;
  friend bool operator==(const PostedInput&, const PostedInput&) = default;
};

struct AxRequest {
  std::int64_t id = 0;
  std::string op;
  std::optional<AxElementRef> element;
  // The attribute or action an op names.
  std::optional<std::string> name;
  AxTexts names;
  std::optional<AxValue> value;
  std::optional<ui::Point> point;
  std::optional<std::int64_t> window;
  std::optional<PostedInput> input;
  friend bool operator==(const AxRequest&, const AxRequest&) = default;
};

struct HelloInfo {
  std::int64_t pid = 0;
  std::string name;
  std::string applicationId;
  std::string executable;
  // "regular" or "accessory".
  std::string policy;
  std::int64_t protocol = 0;
  friend bool operator==(const HelloInfo&, const HelloInfo&) = default;
};

// One window of an application, in global points (the title bar included).
struct BusWindow {
  std::int64_t number = 0;
  ui::Rect bounds;
  double alpha = 1;
  std::int64_t layer = 0;
  bool onScreen = true;
  std::string title;
  // Drawn when the window last came to the front: larger is nearer the front.
  std::int64_t stamp = 0;
  friend bool operator==(const BusWindow&, const BusWindow&) = default;
};

// An attribute's answer in an `attributes` reply.
struct AxAnswer {
  AxError code = AxCode::success;
  std::optional<AxValue> value;
  friend bool operator==(const AxAnswer&, const AxAnswer&) = default;
};

// Pushed to observers: AXFocusedUIElementChanged and AXValueChanged (element),
// leftMouseDown (point) and keyDown (characters).
struct BusEvent {
  std::string name;
  std::optional<AxElementRef> element;
  std::optional<ui::Point> point;
  std::optional<std::string> characters;
  friend bool operator==(const BusEvent&, const BusEvent&) = default;
};

struct AxReply {
  std::int64_t id = 0;
  AxError code = AxCode::success;
  std::optional<AxValue> value;
  std::vector<AxAnswer> values;
  std::optional<HelloInfo> hello;
  std::vector<BusWindow> windows;
  // Set on a pushed event line instead of a reply.
  std::optional<BusEvent> event;
  friend bool operator==(const AxReply&, const AxReply&) = default;
};

// Each line ends with one line feed.
std::string encodeRequest(const AxRequest& request);
std::string encodeReply(const AxReply& reply);
std::string encodeEvent(const BusEvent& event);

// Fail with a BusProtocolError or a JsonError for a malformed line or one
// over the limits (the line's own length is checked by the reader of lines).
AxRequest decodeRequest(std::string_view line);
AxReply decodeReply(std::string_view line);

}  // namespace quorbelui::platform::accessibility
