#include "witness/input/native_input.hpp"

#include <cerrno>
#include <cmath>
#include <csignal>

#include "platform/foundation/unicode.hpp"

namespace quorbelui::witness {
namespace {

using Event = NativeInput::Event;

Event mouseEvent(const char* kind, NativeInput::Point at, std::int64_t clicks = 1) {
  Event event;
  event.kind = kind;
  event.point = platform::ui::Point{at.x, at.y};
  event.clicks = clicks;
  event.flags = 0;
  return event;
}

Event keyEvent(const char* kind, std::uint16_t code, std::uint64_t flags, std::optional<std::string> text) {
  Event event;
  event.kind = kind;
  event.code = code;
  event.flags = static_cast<std::int64_t>(flags);
  event.text = std::move(text);
  return event;
}

bool within(double a, double b) { return std::fabs(a - b) <= NativeInput::frameTolerance; }

bool matches(const Rect& a, const Rect& b) {
  return within(a.x, b.x) && within(a.y, b.y) && within(a.width, b.width) && within(a.height, b.height);
}

// The text in chunks of at most 20 UTF-16 units, never splitting a scalar.
std::vector<std::string> chunks(const std::string& text) {
  std::vector<std::string> out;
  std::string current;
  std::size_t units = 0;
  for (char32_t scalar : foundation::codePoints(text)) {
    std::size_t size = scalar > 0xFFFF ? 2 : 1;
    if (units + size > NativeInput::chunkUnits) {
      out.push_back(std::move(current));
      current.clear();
      units = 0;
    }
    foundation::appendUtf8(current, scalar);
    units += size;
  }
  out.push_back(std::move(current));
  return out;
}

}  // namespace

NativeInput::Point NativeInput::Point::make(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) throw Failure::invalidPoint();
  return {x, y};
}

bool NativeInput::processIsAlive(long pid) {
  if (pid <= 0) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

NativeInput NativeInput::pinned(Operations operations, long pid, std::int64_t window) {
  if (pid < 2) throw Failure::invalidPID();
  if (!operations.isAlive(pid)) throw Failure::processUnavailable(pid);
  if (!operations.permission()) throw Failure::permissionDenied();
  if (!operations.windowFrame(pid, window)) throw Failure::targetWindowUnavailable();
  auto alive = operations.isAlive;
  operations.isAlive = [alive, pid](long other) { return other == pid && alive(other); };
  operations.windowAtPoint = [pid, window](long other, Point) -> std::optional<std::int64_t> {
    if (other != pid) return std::nullopt;
    return window;
  };
  return NativeInput(std::move(operations));
}

NativeInput NativeInput::pinned(Operations operations, long pid, const Rect& frame,
                                const std::vector<platform::accessibility::ListedWindow>& windows) {
  if (pid < 2) throw Failure::invalidPID();
  if (!operations.isAlive(pid)) throw Failure::processUnavailable(pid);
  if (!operations.permission()) throw Failure::permissionDenied();
  std::vector<std::int64_t> found;
  for (const auto& listed : windows) {
    const platform::ui::Rect& b = listed.window.bounds;
    if (listed.pid == pid && matches(Rect{b.x, b.y, b.width, b.height}, frame)) found.push_back(listed.window.number);
  }
  if (found.size() != 1) throw Failure::targetWindowUnavailable();
  return pinned(std::move(operations), pid, found.front());
}

void NativeInput::checkTarget(long pid) const {
  if (pid < 2) throw Failure::invalidPID();
  if (!operations_.isAlive(pid)) throw Failure::processUnavailable(pid);
  if (!operations_.permission()) throw Failure::permissionDenied();
}

// Addresses the events to the window hit at `at` and posts them; the bus
// carries global points, so no point is converted here.
void NativeInput::postMouse(std::vector<Event> events, Point at, long pid) const {
  std::optional<std::int64_t> window = operations_.windowAtPoint(pid, at);
  if (!window) throw Failure::targetWindowUnavailable();
  if (!operations_.windowFrame(pid, *window)) throw Failure::targetWindowUnavailable();
  for (Event& event : events) event.window = *window;
  operations_.post(events, pid);
}

void NativeInput::click(Point point, long pid) const {
  checkTarget(pid);
  postMouse({mouseEvent("leftDown", point), mouseEvent("leftUp", point)}, point, pid);
}

void NativeInput::doubleClick(Point point, long pid) const {
  checkTarget(pid);
  postMouse({mouseEvent("leftDown", point, 1), mouseEvent("leftUp", point, 1), mouseEvent("leftDown", point, 2),
             mouseEvent("leftUp", point, 2)},
            point, pid);
}

void NativeInput::rightClick(Point point, long pid) const {
  checkTarget(pid);
  postMouse({mouseEvent("rightDown", point), mouseEvent("rightUp", point)}, point, pid);
}

void NativeInput::hover(Point point, long pid) const {
  checkTarget(pid);
  postMouse({mouseEvent("moved", point)}, point, pid);
}

void NativeInput::drag(Point from, Point to, long pid) const {
  checkTarget(pid);
  std::vector<Event> events{mouseEvent("leftDown", from)};
  for (int i = 1; i <= dragSteps; ++i) {
    Point step = to;
    if (i < dragSteps) {
      double t = static_cast<double>(i) / dragSteps;
      step = {to.x * t + from.x * (1 - t), to.y * t + from.y * (1 - t)};
      if (!std::isfinite(step.x) || !std::isfinite(step.y)) throw Failure::invalidPoint();
    }
    events.push_back(mouseEvent("leftDragged", step));
  }
  events.push_back(mouseEvent("leftUp", to));
  postMouse(std::move(events), from, pid);
}

void NativeInput::key(const KeyChord& chord, long pid) const {
  checkTarget(pid);
  operations_.post({keyEvent("keyDown", chord.keyCode, chord.rawFlags, std::nullopt),
                    keyEvent("keyUp", chord.keyCode, chord.rawFlags, std::nullopt)},
                   pid);
}

void NativeInput::type(const std::string& text, long pid) const {
  checkTarget(pid);
  if (text.empty()) throw Failure::emptyText();
  if (!foundation::isValidUtf8(text)) throw Failure::eventCreationFailed();
  std::vector<Event> events;
  for (const std::string& chunk : chunks(text)) {
    events.push_back(keyEvent("keyDown", 0, 0, chunk));
    events.push_back(keyEvent("keyUp", 0, 0, chunk));
  }
  operations_.post(events, pid);
}

}  // namespace quorbelui::witness
