#pragma once
// The seam for every read and action on another application's accessibility
// elements: the bus for running applications (BusElementSource), memory for
// values the bus never sends (MemoryElementSource). Each call gives the bus's
// code: success, or the error that kept it from an answer.

#include <optional>
#include <string>
#include <vector>

#include "platform/accessibility/protocol/bus_messages.hpp"

namespace quorbelui::platform::accessibility {

// An element of the application with that pid.
struct AxElement {
  long pid = 0;
  AxElementRef ref;
  friend bool operator==(const AxElement&, const AxElement&) = default;
};

inline AxElement applicationElement(long pid) { return {pid, kApplicationElement}; }

template <class T>
struct AxResult {
  AxError code = AxCode::success;
  std::optional<T> value;
  bool ok() const { return code == AxCode::success && value.has_value(); }
};

// Whether an application can be asked at all: a read that gets no answer from
// one that runs and serves the bus may succeed later; from one that does not, never.
enum class ProcessPresence { onBus, notOnBus, notRunning };

class AxElementSource {
 public:
  virtual ~AxElementSource() = default;

  // Sources that cannot tell take every application for one on the bus.
  virtual ProcessPresence presence(long) { return ProcessPresence::onBus; }

  // Whether this process may read other applications at all.
  virtual bool isTrusted() = 0;
  virtual AxResult<AxValue> attribute(const AxElement& element, const std::string& name) = 0;
  // Many attributes in one request, a code and value each, in the order asked.
  virtual AxResult<std::vector<AxAnswer>> attributes(const AxElement& element, const AxTexts& names) = 0;
  virtual AxResult<AxTexts> attributeNames(const AxElement& element) = 0;
  virtual AxResult<AxTexts> actionNames(const AxElement& element) = 0;
  virtual AxError perform(const AxElement& element, const std::string& action) = 0;
  virtual AxResult<bool> isSettable(const AxElement& element, const std::string& name) = 0;
  virtual AxError set(const AxElement& element, const std::string& name, const AxValue& value) = 0;
  // The deepest element of the application at a global point.
  virtual AxResult<AxElement> elementAtPoint(long pid, ui::Point point) = 0;
};

}  // namespace quorbelui::platform::accessibility
