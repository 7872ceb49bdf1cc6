#pragma once
// Synthetic mouse and keyboard input posted to one application process. Every
// operation checks its target, builds all its events, and posts them only
// when every one could be built, back to back. The five operations on the
// system are stored, so an instance can run on any of them.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kernel/tree/geometry.hpp"
#include "platform/accessibility/client/window_server.hpp"
#include "platform/accessibility/protocol/bus_messages.hpp"
#include "witness/input/key_chord.hpp"
#include "witness/input/native_input_failure.hpp"

namespace quorbelui::witness {

class NativeInput {
 public:
  using Failure = NativeInputFailure;
  // One event: its kind, global point, window, click count, key code, flags and text.
  using Event = platform::accessibility::PostedInput;

  // A point in global display coordinates, both numbers finite.
  struct Point {
    double x = 0;
    double y = 0;
    // Fails with invalidPoint unless both numbers are finite.
    static Point make(double x, double y);
    friend bool operator==(const Point&, const Point&) = default;
  };

  struct Operations {
    std::function<bool()> permission;
    std::function<bool(long pid)> isAlive;
    // Delivers an operation's events, in order, to the process.
    std::function<void(const std::vector<Event>& events, long pid)> post;
    // The window of the process that takes pointer input at a global point.
    std::function<std::optional<std::int64_t>(long pid, Point point)> windowAtPoint;
    // The frame of a window of the process; only its owner is asked.
    std::function<std::optional<Rect>(long pid, std::int64_t window)> windowFrame;
  };

  // The bus's tolerance when a window is looked up by its frame, in points.
  static constexpr double frameTolerance = 0.5;
  static constexpr int dragSteps = 12;
  // UTF-16 code units a typed chunk holds at most.
  static constexpr std::size_t chunkUnits = 20;

  explicit NativeInput(Operations operations) : operations_(std::move(operations)) {}

  // Any pid; pointer events go to the window hit at their point.
  static NativeInput onBus(const std::filesystem::path& folder);
  // Pinned to one process and one window number.
  static NativeInput onBus(const std::filesystem::path& folder, long pid, std::int64_t window);
  // Pinned to the one window of the process whose bounds match `frame` within 0.5 point.
  static NativeInput onBus(const std::filesystem::path& folder, long pid, const Rect& frame);
  // The pinned instances on given operations.
  static NativeInput pinned(Operations operations, long pid, std::int64_t window);
  // The windows listed front to back: exactly one of the pid's must match `frame`.
  static NativeInput pinned(Operations operations, long pid, const Rect& frame,
                            const std::vector<platform::accessibility::ListedWindow>& windows);

  void click(Point point, long pid) const;
  void doubleClick(Point point, long pid) const;
  void rightClick(Point point, long pid) const;
  void hover(Point point, long pid) const;
  void drag(Point from, Point to, long pid) const;
  void key(const KeyChord& chord, long pid) const;
  void type(const std::string& text, long pid) const;

  // Whether a process exists: kill(pid, 0) succeeds or fails with EPERM.
  static bool processIsAlive(long pid);

 private:
  void checkTarget(long pid) const;
  void postMouse(std::vector<Event> events, Point at, long pid) const;

  Operations operations_;
};

}  // namespace quorbelui::witness
