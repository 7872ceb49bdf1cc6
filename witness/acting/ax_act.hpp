#pragma once
// Performs one action on the element at a structural path of a surface:
// through the accessibility API (a named action, an attribute write) or with
// synthetic input to the process. It only acts; callers observe the outcome,
// except that a value typed into a text field is read back.

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "witness/acting/ax_action.hpp"
#include "witness/input/native_input.hpp"
#include "witness/reading/ax_reader.hpp"

namespace quorbelui::witness {

// Where act's synthetic input comes from, and how it waits between read-backs.
struct ActingInput {
  std::function<NativeInput()> plain;
  // Bound to the process's one window with that frame.
  std::function<NativeInput(long pid, const Rect& windowFrame)> forWindow;
  std::function<void(std::chrono::milliseconds)> wait;

  // Input over the bus of `folder`, waiting on the monotonic clock.
  static ActingInput onBus(const std::filesystem::path& folder);
};

// The AX roles that are filled by typing.
const std::set<std::string, std::less<>>& textEntryRoles();

// Fails with an AXReader::Failure or a NativeInput::Failure.
void act(AXReader& reader, const ActingInput& input, long pid, std::string_view path, const Surface& surface,
         const AXAction& action);

// Reads of a typed value before it counts as not applied, and the pause between them.
inline constexpr int kReadBackAttempts = 8;
inline constexpr std::chrono::milliseconds kReadBackPause{50};
// Steps from the focused element up through AXParent, itself included.
inline constexpr int kFocusAncestry = 8;

}  // namespace quorbelui::witness
