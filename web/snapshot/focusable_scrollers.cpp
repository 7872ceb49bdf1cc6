#include "web/snapshot/focusable_scrollers.hpp"

#include <algorithm>
#include <array>
#include <string_view>


namespace quorbelui::web {
namespace {

constexpr std::array<std::string_view, 4> kDisableableTags = {"button", "input", "select", "textarea"};

bool scrolls(const std::string& overflow) { return overflow == "auto" || overflow == "scroll"; }

bool isShown(const LayoutEntry& layout) {
  const std::string& visibility = layout.styles[style::visibility];
  return visibility != "hidden" && visibility != "collapse";
}

bool isDisabledControl(const std::string& tag, const ElementAttributes& attributes) {
  return attributes.count("disabled") &&
         std::find(kDisableableTags.begin(), kDisableableTags.end(), tag) != kDisableableTags.end();
}

// Its content reaches past its box on an axis it scrolls. An inline box scrolls nothing, and the document's own
// scrolling is the viewport's, not an element's.
bool overflowsScrollingAxis(const DocumentModel& model, std::size_t i) {
  const StyleRow& row = model.layout[i]->styles;
  const std::string& name = model.names[i];
  if (row[style::display] == "inline" || name == "html" || name == "body") return false;
  const std::optional<Rect>& client = model.clientRects[i];
  const std::optional<Rect>& scroll = model.scrollRects[i];
  if (!client || !scroll) return false;
  return (scrolls(row[style::overflowX]) && scroll->width > client->width) ||
         (scrolls(row[style::overflowY]) && scroll->height > client->height);
}

}  // namespace

std::vector<bool> focusableScrollers(const DocumentModel& model) {
  const std::size_t count = model.size();
  // An inert subtree takes no focus at all.
  std::vector<bool> inert(count, false);
  for (std::size_t i = 0; i < count; ++i)
    inert[i] = (model.parents[i] >= 0 && inert[static_cast<std::size_t>(model.parents[i])]) ||
               (model.nodeTypes[i] == kElementNode && model.attributes[i].count("inert"));
  std::vector<bool> holdsTabStop(count, false);
  std::vector<bool> scrollers(count, false);
  // Children follow their parents: a backward pass sees a node's whole subtree before the node.
  for (std::size_t i = count; i-- > 0;) {
    const bool shown = model.nodeTypes[i] == kElementNode && model.layout[i] && !inert[i] && isShown(*model.layout[i]);
    if (shown && !model.focusable[i] && !holdsTabStop[i] && overflowsScrollingAxis(model, i)) scrollers[i] = true;
    const bool tabStop = shown && (scrollers[i] || (model.focusable[i] && !isSkippedByTab(model.attributes[i]) &&
                                                    !isDisabledControl(model.names[i], model.attributes[i])));
    if (model.parents[i] >= 0 && (tabStop || holdsTabStop[i])) holdsTabStop[static_cast<std::size_t>(model.parents[i])] = true;
  }
  return scrollers;
}

}  // namespace quorbelui::web
