#pragma once
// What one recording captures from the bus events of one application: the
// elements the events name, labelled, as recorded events in arrival order.
// Presses and keys count only while the application is the session's
// frontmost; a secure field's text is never read into an event.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/accessibility/client/bus_element_source.hpp"
#include "platform/accessibility/client/window_server.hpp"
#include "witness/recorder/recorded_ax_event.hpp"

namespace quorbelui::witness {

class AXEventCapture {
 public:
  AXEventCapture(std::filesystem::path folder, long pid) : pid_(pid), source_(folder), windows_(std::move(folder)) {}

  void take(const platform::accessibility::BusEvent& event);
  const std::vector<RecordedAXEvent>& events() const { return events_; }

  // The first of AXIdentifier, AXTitle, AXDescription and AXRoleDescription
  // that reads as text and is not empty once trimmed, trimmed.
  std::optional<std::string> label(const platform::accessibility::AxElement& element);

 private:
  bool isFrontmost() const { return windows_.frontmostPid() == pid_; }
  bool isSecure(const platform::accessibility::AxElement& element);
  std::optional<platform::accessibility::AxElement> focused();
  // The element's label and whether it is a secure field, when it has a label.
  void typed(const platform::accessibility::AxElement& element, const std::string& text, bool wholeValue);

  long pid_;
  platform::accessibility::BusElementSource source_;
  platform::accessibility::WindowServer windows_;
  std::vector<RecordedAXEvent> events_;
};

}  // namespace quorbelui::witness
