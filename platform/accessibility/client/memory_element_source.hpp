#pragma once
// Elements held in memory: attribute answers, settable names and actions set
// by hand, for readers that must see what no live application sends (codes
// other than success, values of odd kinds). Performed actions and writes are
// recorded in order.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/accessibility/client/ax_element_source.hpp"

namespace quorbelui::platform::accessibility {

class MemoryElementSource : public AxElementSource {
 public:
  struct Element {
    std::map<std::string, AxAnswer> attributes;
    AxTexts actions;
    AxTexts settable;
    // The code a perform or set gives.
    AxError actionCode = AxCode::success;
  };

  // The element's entry, made empty on first use; unknown elements answer invalidElement.
  Element& element(const AxElement& element) { return elements_[key(element)]; }
  void setTrusted(bool trusted) { trusted_ = trusted; }
  void setPresence(long pid, ProcessPresence presence) { presences_[pid] = presence; }
  void setHit(long pid, AxElement element) { hits_[pid] = element; }
  const std::vector<std::pair<AxElement, std::string>>& performed() const { return performed_; }
  const std::vector<std::pair<AxElement, std::string>>& written() const { return written_; }

  bool isTrusted() override { return trusted_; }
  ProcessPresence presence(long pid) override {
    auto found = presences_.find(pid);
    return found == presences_.end() ? ProcessPresence::onBus : found->second;
  }
  AxResult<AxValue> attribute(const AxElement& element, const std::string& name) override;
  AxResult<std::vector<AxAnswer>> attributes(const AxElement& element, const AxTexts& names) override;
  AxResult<AxTexts> attributeNames(const AxElement& element) override;
  AxResult<AxTexts> actionNames(const AxElement& element) override;
  AxError perform(const AxElement& element, const std::string& action) override;
  AxResult<bool> isSettable(const AxElement& element, const std::string& name) override;
  AxError set(const AxElement& element, const std::string& name, const AxValue& value) override;
  AxResult<AxElement> elementAtPoint(long pid, ui::Point point) override;

 private:
  static std::pair<long, std::uint64_t> key(const AxElement& element) { return {element.pid, element.ref.id}; }
  const Element* find(const AxElement& element) const;

  std::map<std::pair<long, std::uint64_t>, Element> elements_;
  std::map<long, AxElement> hits_;
  std::map<long, ProcessPresence> presences_;
  std::vector<std::pair<AxElement, std::string>> performed_;
  std::vector<std::pair<AxElement, std::string>> written_;
  bool trusted_ = true;
};

}  // namespace quorbelui::platform::accessibility
