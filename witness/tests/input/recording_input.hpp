#pragma once
// NativeInput operations that record what would be posted: every process is
// alive, permission is given, window 7 at (0, 0, 500, 500) takes every point.

#include <vector>

#include "witness/input/native_input.hpp"

namespace quorbelui::witness::testing {

struct RecordingInput {
  std::vector<std::vector<NativeInput::Event>> batches;
  bool permitted = true;

  NativeInput::Operations operations() {
    NativeInput::Operations ops;
    ops.permission = [this] { return permitted; };
    ops.isAlive = [](long pid) { return pid != 999999; };
    ops.post = [this](const std::vector<NativeInput::Event>& events, long) { batches.push_back(events); };
    ops.windowAtPoint = [](long, NativeInput::Point) -> std::optional<std::int64_t> { return 7; };
    ops.windowFrame = [](long, std::int64_t window) -> std::optional<Rect> {
      if (window != 7) return std::nullopt;
      return Rect{0, 0, 500, 500};
    };
    return ops;
  }
  NativeInput input() { return NativeInput(operations()); }
};

}  // namespace quorbelui::witness::testing
