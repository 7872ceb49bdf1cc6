#pragma once
// A small application held in memory for reader and actor tables: elements
// made with a role, a frame and children, and the application's windows.

#include <string>
#include <vector>

#include "platform/accessibility/client/memory_element_source.hpp"

namespace quorbelui::witness::testing {

namespace ax = platform::accessibility;

class MemoryApp {
 public:
  static constexpr long pid = 42;

  MemoryApp() { source.element(ax::applicationElement(pid)).attributes["AXRole"] = {0, std::string("AXApplication")}; }

  ax::MemoryElementSource source;

  ax::AxElement make(const std::string& role, platform::ui::Rect frame = {0, 0, 10, 10}) {
    ax::AxElement element{pid, {next_++}};
    auto& entry = source.element(element);
    entry.attributes["AXRole"] = {0, role};
    entry.attributes["AXPosition"] = {0, platform::ui::Point{frame.x, frame.y}};
    entry.attributes["AXSize"] = {0, platform::ui::Size{frame.width, frame.height}};
    return element;
  }
  void set(const ax::AxElement& element, const std::string& name, ax::AxValue value) {
    source.element(element).attributes[name] = {0, std::move(value)};
  }
  void fail(const ax::AxElement& element, const std::string& name, ax::AxError code) {
    source.element(element).attributes[name] = {code, std::nullopt};
  }
  void children(const ax::AxElement& parent, const std::vector<ax::AxElement>& kids) {
    ax::AxElementList refs;
    for (const auto& kid : kids) refs.push_back(kid.ref);
    set(parent, "AXChildren", refs);
  }
  void windows(const std::vector<ax::AxElement>& list) {
    ax::AxElementList refs;
    for (const auto& w : list) refs.push_back(w.ref);
    set(ax::applicationElement(pid), "AXWindows", refs);
  }
  // A window at (100, 200) whose content root is a hosting view holding `content`.
  ax::AxElement window(const std::vector<ax::AxElement>& content, const std::string& title = "Main") {
    ax::AxElement w = make("AXWindow", {100, 172, 400, 328});
    set(w, "AXTitle", title);
    ax::AxElement host = make("AXGroup", {100, 200, 400, 300});
    set(host, "AXSubrole", std::string("AXHostingView"));
    children(host, content);
    children(w, {host});
    return w;
  }

 private:
  std::uint64_t next_ = 100;
};

}  // namespace quorbelui::witness::testing
