#include <optional>

#include "platform/foundation/unicode.hpp"
#include "witness/recorder/ax_event_recorder.hpp"

namespace quorbelui::witness::AXEventRecorder {
namespace {

struct PendingTyping {
  std::string label;
  std::string text;
};

class StepLineCompiler {
 public:
  void add(const RecordedAXEvent& event) {
    const std::string label = foundation::trimWhitespace(event.node);
    if (label.empty()) return;
    switch (event.kind) {
      case RecordedAXEvent::Kind::press:
        flush();
        lines_.push_back("press:" + label);
        last_ = label;
        return;
      case RecordedAXEvent::Kind::type: return type(label, event);
      case RecordedAXEvent::Kind::focus:
        if ((pending_ && pending_->label == label) || last_ == label) return;
        flush();
        lines_.push_back("focus:" + label);
        last_ = label;
        return;
    }
  }

  std::vector<std::string> finish() {
    flush();
    return std::move(lines_);
  }

 private:
  void type(const std::string& label, const RecordedAXEvent& event) {
    if (event.text.empty()) return;
    last_ = label;
    if (pending_ && pending_->label == label) {
      if (pending_->text == RecordedAXEvent::redacted) return;
      pending_->text = event.wholeValue ? event.text : pending_->text + event.text;
      return;
    }
    flush();
    pending_ = PendingTyping{label, event.text};
  }

  void flush() {
    if (pending_ && !pending_->text.empty()) lines_.push_back("type:" + pending_->label + "=" + pending_->text);
    pending_.reset();
  }

  std::vector<std::string> lines_;
  std::optional<PendingTyping> pending_;
  std::optional<std::string> last_;
};

}  // namespace

std::vector<std::string> compileEvents(const std::vector<RecordedAXEvent>& events) {
  StepLineCompiler compiler;
  for (const RecordedAXEvent& event : events) compiler.add(event);
  return compiler.finish();
}

}  // namespace quorbelui::witness::AXEventRecorder
