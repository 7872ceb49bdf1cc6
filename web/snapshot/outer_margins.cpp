#include "web/snapshot/outer_margins.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "platform/foundation/unicode.hpp"
#include "web/snapshot/element_semantics.hpp"

namespace quorbelui::web {
namespace {

constexpr std::int64_t kNone = -1;
constexpr std::array<std::string_view, 2> kCollapsingDisplays = {"block", "list-item"};

bool hasFullRow(const std::optional<LayoutEntry>& entry) {
  return entry && entry->styles.size() == kComputedStyleCount;
}

double lengthAt(const StyleRow& row, std::size_t position) {
  std::optional<double> value = cssPixels(row[position]);
  return value && std::isfinite(*value) ? *value : 0;
}

bool isBlank(const std::optional<std::string>& text) {
  if (!text) return true;
  for (char32_t c : foundation::codePoints(*text))
    if (!foundation::isWhitespace(c)) return false;
  return true;
}

// Lays its children out in a flex or grid context, whose items keep their children's margins to themselves.
bool isFlexOrGridContainer(const StyleRow& row) {
  const std::string& display = row[style::display];
  return display.find("flex") != std::string::npos || display.find("grid") != std::string::npos;
}

// A block in block flow that starts no formatting context of its own: its margins meet its children's.
bool sharesMarginsWithChildren(const StyleRow& row, const StyleRow* parent) {
  auto shows = [](const std::string& overflow) { return overflow == "visible" || overflow == "clip"; };
  return std::find(kCollapsingDisplays.begin(), kCollapsingDisplays.end(), row[style::display]) !=
             kCollapsingDisplays.end() &&
         shows(row[style::overflowX]) && shows(row[style::overflowY]) && !isOutOfFlow(row) &&
         !(parent != nullptr && isFlexOrGridContainer(*parent));
}

// Collapsed margins: the largest positive one plus the most negative one.
double collapsed(double a, double b) { return std::max({a, b, 0.0}) + std::min({a, b, 0.0}); }

const StyleRow* styleRow(const LayoutByNode& layout, std::int64_t index) {
  if (index < 0) return nullptr;
  const std::optional<LayoutEntry>& entry = layout[static_cast<std::size_t>(index)];
  return hasFullRow(entry) ? &entry->styles : nullptr;
}

OuterMargins ownMargins(const StyleRow& row) {
  return {lengthAt(row, style::marginTop), lengthAt(row, style::marginTop + 1), lengthAt(row, style::marginTop + 2),
          lengthAt(row, style::marginTop + 3)};
}

// The first and last child of each node that takes part in its flow (a block or a line of content).
struct FlowEnds {
  std::vector<std::int64_t> first;
  std::vector<std::int64_t> last;
};

class MarginCollapse {
 public:
  MarginCollapse(const std::vector<std::int64_t>& nodeTypes, const LayoutByNode& layout)
      : nodeTypes_(nodeTypes), layout_(layout) {}

  // The margin of one side of the box with this row, collapsed with that of its child at the side's end
  // unless a padding or border lies between them or the child is not a block.
  double through(const StyleRow& row, std::size_t side, std::int64_t child, double own, double childMargin) const {
    if (child == kNone || lengthAt(row, style::paddingTop + side) != 0 ||
        lengthAt(row, style::borderTopWidth + side) != 0)
      return own;
    const StyleRow* childRow = styleRow(layout_, child);
    if (nodeTypes_[static_cast<std::size_t>(child)] != kElementNode || childRow == nullptr || !isBlockLevel(*childRow))
      return own;
    return collapsed(own, childMargin);
  }

 private:
  const std::vector<std::int64_t>& nodeTypes_;
  const LayoutByNode& layout_;
};

bool takesPartInFlow(std::size_t i, const std::vector<std::int64_t>& nodeTypes,
                     const std::vector<std::optional<std::string>>& values, const LayoutByNode& layout) {
  if (nodeTypes[i] == kTextNode) return layout[i].has_value() && !isBlank(values[i]);
  const StyleRow* row = styleRow(layout, static_cast<std::int64_t>(i));
  return nodeTypes[i] == kElementNode && row != nullptr && !isOutOfFlow(*row);
}

}  // namespace

std::vector<OuterMargins> outerMargins(const std::vector<std::int64_t>& parents,
                                       const std::vector<std::int64_t>& nodeTypes,
                                       const std::vector<std::optional<std::string>>& values,
                                       const LayoutByNode& layout) {
  const std::size_t count = parents.size();
  std::vector<OuterMargins> margins(count);
  FlowEnds ends{std::vector<std::int64_t>(count, kNone), std::vector<std::int64_t>(count, kNone)};
  const MarginCollapse collapse(nodeTypes, layout);
  constexpr std::size_t kTop = 0;
  constexpr std::size_t kBottom = 2;
  // Children follow their parent in document order: walking backwards, a node's children are done before it.
  for (std::size_t i = count; i-- > 0;) {
    if (const StyleRow* row = nodeTypes[i] == kElementNode ? styleRow(layout, static_cast<std::int64_t>(i)) : nullptr) {
      OuterMargins& own = margins[i] = ownMargins(*row);
      if (sharesMarginsWithChildren(*row, styleRow(layout, parents[i]))) {
        const std::int64_t first = ends.first[i];
        const std::int64_t last = ends.last[i];
        own.top = collapse.through(*row, kTop, first, own.top,
                                   first == kNone ? 0 : margins[static_cast<std::size_t>(first)].top);
        own.bottom = collapse.through(*row, kBottom, last, own.bottom,
                                      last == kNone ? 0 : margins[static_cast<std::size_t>(last)].bottom);
      }
    }
    if (parents[i] < 0 || !takesPartInFlow(i, nodeTypes, values, layout)) continue;
    auto parent = static_cast<std::size_t>(parents[i]);
    ends.first[parent] = static_cast<std::int64_t>(i);
    if (ends.last[parent] == kNone) ends.last[parent] = static_cast<std::int64_t>(i);
  }
  return margins;
}

}  // namespace quorbelui::web
