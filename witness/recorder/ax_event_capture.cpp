#include "witness/recorder/ax_event_capture.hpp"

#include "platform/foundation/unicode.hpp"
#include "witness/reading/ax_answers.hpp"

namespace quorbelui::witness {
namespace {

namespace ax = platform::accessibility;

const ax::AxTexts kRecorderLabelAttributes{"AXIdentifier", "AXTitle", "AXDescription", "AXRoleDescription"};

}  // namespace

std::optional<std::string> AXEventCapture::label(const ax::AxElement& element) {
  for (const ax::AxAnswer& answer : answers::read(source_, element, kRecorderLabelAttributes)) {
    std::optional<std::string> text = answers::text(answer);
    if (!text) continue;
    std::string trimmed = foundation::trimWhitespace(*text);
    if (!trimmed.empty()) return trimmed;
  }
  return std::nullopt;
}

bool AXEventCapture::isSecure(const ax::AxElement& element) {
  return answers::text(answers::answerOf(source_.attribute(element, "AXSubrole"))) == "AXSecureTextField";
}

std::optional<ax::AxElement> AXEventCapture::focused() {
  return answers::element(pid_,
                          answers::answerOf(source_.attribute(ax::applicationElement(pid_), "AXFocusedUIElement")));
}

void AXEventCapture::typed(const ax::AxElement& element, const std::string& text, bool wholeValue) {
  if (text.empty()) return;
  std::optional<std::string> name = label(element);
  if (!name) return;
  const std::string kept = isSecure(element) ? RecordedAXEvent::redacted : text;
  events_.push_back(wholeValue ? RecordedAXEvent::value(*name, kept) : RecordedAXEvent::type(*name, kept));
}

void AXEventCapture::take(const ax::BusEvent& event) {
  if (event.name == "AXFocusedUIElementChanged" && event.element) {
    if (std::optional<std::string> name = label({pid_, *event.element}))
      events_.push_back(RecordedAXEvent::focus(*name));
  } else if (event.name == "AXValueChanged" && event.element) {
    const ax::AxElement element{pid_, *event.element};
    if (auto value = answers::nonEmptyText(answers::answerOf(source_.attribute(element, "AXValue"))))
      typed(element, *value, true);
  } else if (event.name == "keyDown" && event.characters && isFrontmost()) {
    if (std::optional<ax::AxElement> element = focused()) typed(*element, *event.characters, false);
  } else if (event.name == "leftMouseDown" && event.point && isFrontmost()) {
    std::optional<std::string> name;
    ax::AxResult<ax::AxElement> hit = source_.elementAtPoint(pid_, *event.point);
    if (hit.ok()) name = label(*hit.value);
    if (!name)
      if (std::optional<ax::AxElement> element = focused()) name = label(*element);
    if (name) events_.push_back(RecordedAXEvent::press(*name));
  }
}

}  // namespace quorbelui::witness
