#include "witness/reading/ax_reader_failure.hpp"

namespace quorbelui::witness {
namespace {

std::string joined(const std::vector<std::string>& names) {
  if (names.empty()) return "no actions";
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

}  // namespace

AXReaderFailure AXReaderFailure::noWindow(std::int32_t axError) {
  if (axError == 0)
    return {Case::noWindow,
            "the host publishes no accessibility-visible window \u2014 the windows attribute succeeded but held the "
            "application element rather than a window"};
  return {Case::noWindow,
          "the host published no accessibility-visible window (AXError " + std::to_string(axError) + ")"};
}

AXReaderFailure AXReaderFailure::hostUnavailable(const std::string& text) {
  return {Case::hostUnavailable, "the witness host process is unavailable: " + text};
}

AXReaderFailure AXReaderFailure::actionRefused(std::int32_t axError) {
  return {Case::actionRefused, "the element was found but refused the press (AXError " + std::to_string(axError) + ")"};
}

AXReaderFailure AXReaderFailure::surfaceNotFound(const std::string& text) {
  return {Case::surfaceNotFound, "no such surface: " + text};
}

AXReaderFailure AXReaderFailure::actionUnsupported(const std::string& action,
                                                   const std::vector<std::string>& available) {
  return {Case::actionUnsupported, "the element does not support " + action + "; it advertises " + joined(available)};
}

AXReaderFailure AXReaderFailure::attributeNotSettable(const std::string& attribute) {
  return {Case::attributeNotSettable, "the element does not accept a write to " + attribute};
}

AXReaderFailure AXReaderFailure::inputNotDeliverable(const std::string& reason) {
  return {Case::inputNotDeliverable,
          "typed input cannot be delivered: " + reason +
              ". Typed input needs the app's window to be key (frontmost); QuorbelUI does not activate apps, so "
              "bring the window forward and retry"};
}

AXReaderFailure AXReaderFailure::inputNotApplied(long long expectedLength, long long observedLength) {
  return {Case::inputNotApplied,
          "the keystrokes were posted but the field does not hold the requested text "
          "(requested " +
              std::to_string(expectedLength) + " characters, field reads " + std::to_string(observedLength) +
              "); the input did not take effect"};
}

AXReaderFailure AXReaderFailure::notTrusted() {
  return {Case::notTrusted, "no Accessibility permission (grant it to the process running quorbelui)"};
}

AXReaderFailure AXReaderFailure::anchorUnreadable() {
  return {Case::anchorUnreadable,
          "the host window published no geometry for its hosting group, so node coordinates cannot be converted to "
          "root space"};
}

AXReaderFailure AXReaderFailure::elementNotFound() {
  return {Case::elementNotFound, "no element in the tree matches that name or path"};
}

AXReaderFailure AXReaderFailure::processUnreachable(long pid, bool running) {
  std::string process = "process " + std::to_string(pid);
  if (!running) return {Case::processUnreachable, process + " is not running"};
  return {Case::processUnreachable, process + " is running but is not on the accessibility bus"};
}

}  // namespace quorbelui::witness
