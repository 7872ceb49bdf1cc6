#include "witness/input/native_input_failure.hpp"

namespace quorbelui::witness {

NativeInputFailure NativeInputFailure::processUnavailable(long pid) {
  return {Case::processUnavailable, "native input target process " + std::to_string(pid) + " is unavailable"};
}
NativeInputFailure NativeInputFailure::invalidPID() {
  return {Case::invalidPID, "native input requires an application PID greater than 1"};
}
NativeInputFailure NativeInputFailure::invalidPoint() {
  return {Case::invalidPoint, "native input coordinates must be finite display points"};
}
NativeInputFailure NativeInputFailure::invalidKeyChord() {
  return {Case::invalidKeyChord, "invalid key chord; use a supported key with distinct modifiers"};
}
NativeInputFailure NativeInputFailure::emptyText() { return {Case::emptyText, "native input text must not be empty"}; }
NativeInputFailure NativeInputFailure::permissionDenied() {
  return {Case::permissionDenied, "macOS denied input event posting; no input was sent"};
}
NativeInputFailure NativeInputFailure::eventCreationFailed() {
  return {Case::eventCreationFailed, "macOS could not create the requested input event"};
}
NativeInputFailure NativeInputFailure::targetWindowUnavailable() {
  return {Case::targetWindowUnavailable, "the requested target-process window is unavailable or ambiguous"};
}

}  // namespace quorbelui::witness
