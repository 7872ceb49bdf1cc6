#include "kernel/wireframe/tree_visualizer.hpp"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "kernel/delta/tree_delta.hpp"
#include "kernel/delta/tree_diff.hpp"
#include "kernel/lint/message_template.hpp"
#include "kernel/tree/attribute_keys.hpp"
#include "platform/foundation/unicode.hpp"
#include "platform/foundation/xml_writer.hpp"

namespace quorbelui {
namespace {

using Mark = TreeVisualizer::Mark;

constexpr std::array<std::string_view, 4> kMarkNames = {"added", "moved", "changed", "removed"};
constexpr std::array<std::string_view, 4> kMarkColours = {"#1a7f37", "#0969da", "#bf8700", "#cf222e"};
constexpr std::string_view kBoxColour = "#57606a";
constexpr std::string_view kHiddenBoxColour = "#afb8c1";
constexpr std::string_view kTextColour = "#24292f";
constexpr std::string_view kHeadingColour = "#57606a";
constexpr std::string_view kDisabledEntryColour = "#afb8c1";
constexpr std::string_view kBackgroundColour = "#ffffff";
constexpr std::string_view kDashes = "4 3";

constexpr std::string_view kFontFamily = "-apple-system, Helvetica, sans-serif";
constexpr std::string_view kViewBox = "0 0 {width} {height}";
constexpr std::string_view kDescription = "quorbelui visualize: {drawn} nodes drawn{listed}{omitted}{delta}";
constexpr std::string_view kListedClause = ", {count} without geometry (outlined, not boxed)";
constexpr std::string_view kOmittedClause = ", {count} omitted past the {maximum}-node bound";
constexpr std::string_view kDeltaClause = "; delta: {summary}";
constexpr std::string_view kStructureHeading = "Structure without geometry ({count})";
constexpr std::string_view kLegendEntry = "{mark} {count}";
// The root's children one a line, everything inside them on that line.
constexpr foundation::XmlStyle kSvgStyle{foundation::XmlInvalidCharacters::drop, 1, ""};

using foundation::XmlElement;
using Children = std::vector<XmlElement>;

std::string_view colour(Mark mark) { return kMarkColours[static_cast<std::size_t>(mark)]; }
std::string num(double value) { return TreeVisualizer::svgNumber(value); }

struct DrawnEntry {
  const SemanticNode* node;
  NodePath path;
  std::optional<Mark> mark;
};

struct ListEntry {
  const SemanticNode* node;
  std::int64_t depth;
};

struct Ghost {
  Rect frame;
  std::string path;
};

struct Placement {
  std::vector<DrawnEntry> drawn;
  std::vector<ListEntry> listed;
  std::int64_t omitted = 0;
};

struct Marks {
  std::unordered_map<NodePath, Mark> table;
  std::unordered_set<NodePath> added;
};

Marks marksOf(const TreeDelta& delta) {
  Marks marks;
  for (const auto& change : delta.changed) marks.table.insert_or_assign(change.path, Mark::changed);
  for (const auto& move : delta.moved) marks.table.insert_or_assign(move.path, Mark::moved);
  for (const auto& addition : delta.added) marks.added.insert(addition.path);
  return marks;
}

Placement collectNodes(const SemanticNode& tree, const Marks& marks, std::int64_t maximumNodes) {
  struct Pending {
    const SemanticNode* node;
    NodePath path;
    std::int64_t depth;
    bool parentAdded;
  };
  Placement placement;
  std::vector<Pending> pending{{&tree, NodePath::root(), 0, false}};
  while (!pending.empty()) {
    Pending item = std::move(pending.back());
    pending.pop_back();
    bool insideAdded = item.parentAdded || marks.added.contains(item.path);
    auto placed = static_cast<std::int64_t>(placement.drawn.size() + placement.listed.size());
    if (placed < maximumNodes) {
      if (item.node->frame.isEmpty()) {
        placement.listed.push_back({item.node, item.depth});
      } else {
        std::optional<Mark> mark;
        if (insideAdded)
          mark = Mark::added;
        else if (auto found = marks.table.find(item.path); found != marks.table.end())
          mark = found->second;
        placement.drawn.push_back({item.node, item.path, mark});
      }
    } else {
      ++placement.omitted;
    }
    const auto segments = TreeDiff::childSegments(*item.node);
    for (std::size_t i = segments.size(); i-- > 0;)
      pending.push_back({&item.node->children[i], item.path.appending(segments[i]), item.depth + 1, insideAdded});
  }
  return placement;
}

std::vector<Ghost> collectRemoved(const SemanticNode& before, const std::vector<NodePath>& removedPaths) {
  std::vector<Ghost> ghosts;
  if (removedPaths.empty()) return ghosts;
  std::unordered_set<NodePath> removed(removedPaths.begin(), removedPaths.end());
  std::vector<std::pair<const SemanticNode*, NodePath>> pending{{&before, NodePath::root()}};
  while (!pending.empty()) {
    auto [node, path] = std::move(pending.back());
    pending.pop_back();
    if (removed.contains(path)) {
      if (!node->frame.isEmpty()) ghosts.push_back({node->frame, path.description()});
      continue;
    }
    const auto segments = TreeDiff::childSegments(*node);
    for (std::size_t i = segments.size(); i-- > 0;)
      pending.push_back({&node->children[i], path.appending(segments[i])});
  }
  return ghosts;
}

std::vector<Rect> moveOrigins(const TreeDelta& delta) {
  std::vector<Rect> origins;
  for (const auto& move : delta.moved)
    if (!move.from.isEmpty()) origins.push_back(move.from);
  return origins;
}

constexpr double kLegendX = 8;
constexpr double kLegendStep = 90;

std::array<std::size_t, 4> legendCounts(const TreeDelta& delta) {
  return {delta.added.size(), delta.moved.size(), delta.changed.size(), delta.removed.size()};
}

std::string legendText(const TreeDelta& delta, std::size_t k) {
  return fillTemplate(kLegendEntry, {{"mark", kMarkNames[k]}, {"count", std::to_string(legendCounts(delta)[k])}});
}

// How far the legend reaches: each item's text at 6.5 per character, as the
// structure list measures its 11-point lines, and the margin after it.
double legendWidth(const TreeDelta& delta) {
  double width = 0;
  for (std::size_t k = 0; k < kMarkNames.size(); ++k) {
    double characters = static_cast<double>(foundation::graphemeCount(legendText(delta, k)));
    width = std::max(width, kLegendX + kLegendStep * static_cast<double>(k) + 14 + characters * 6.5 + 8);
  }
  return width;
}

struct Canvas {
  double width = 0;
  double height = 0;
  double dx = 0;
  double dy = 0;
  double titleBand = 0;
  double bodyHeight = 0;
};

Canvas canvasFor(const Placement& placement, const std::vector<Ghost>& ghosts, const std::vector<Rect>& origins,
                 const std::optional<std::string>& title, const std::optional<TreeDelta>& delta) {
  std::vector<Rect> frames;
  for (const auto& entry : placement.drawn) frames.push_back(entry.node->frame);
  for (const auto& ghost : ghosts) frames.push_back(ghost.frame);
  frames.insert(frames.end(), origins.begin(), origins.end());
  std::erase_if(frames, [](const Rect& r) { return r.isEmpty(); });

  double minX = 0, minY = 0, contentWidth = 17, contentHeight = 1;
  if (!frames.empty()) {
    minX = frames.front().x;
    minY = frames.front().y;
    double maxX = frames.front().maxX(), maxY = frames.front().maxY();
    for (const Rect& r : frames) {
      minX = std::min(minX, r.x);
      minY = std::min(minY, r.y);
      maxX = std::max(maxX, r.maxX());
      maxY = std::max(maxY, r.maxY());
    }
    contentWidth = maxX - minX + 16;
    contentHeight = maxY - minY;
  }

  double listWidth = 0, listHeight = 0, floorWidth = 0;
  if (!placement.listed.empty()) {
    for (const auto& entry : placement.listed) {
      double characters = static_cast<double>(foundation::graphemeCount(TreeVisualizer::structureLine(*entry.node)));
      listWidth = std::max(listWidth, characters * 6.5 + static_cast<double>(entry.depth) * 14 + 16);
    }
    listHeight = 16 * static_cast<double>(placement.listed.size()) + 20;
    floorWidth = 280;
    if (placement.drawn.empty()) contentHeight = 0;
  }

  Canvas canvas;
  canvas.titleBand = title ? 28 : 8;
  double titleWidth =
      title ? static_cast<double>(foundation::graphemeCount(TreeVisualizer::shortened(*title))) * 7.5 + 16 : 0;
  canvas.width = std::max({contentWidth, listWidth, titleWidth, floorWidth, delta ? legendWidth(*delta) : 0});
  canvas.bodyHeight = contentHeight + canvas.titleBand + (contentHeight > 0 ? 8 : 0);
  canvas.height = listHeight + canvas.bodyHeight + 8 + (delta ? 22 : 0);
  canvas.dx = 8 - minX;
  canvas.dy = canvas.titleBand - minY;
  return canvas;
}

XmlElement dashedRect(const Rect& r, const Canvas& c, std::string_view stroke) {
  return {"rect",
          {{"x", num(r.x + c.dx)},
           {"y", num(r.y + c.dy)},
           {"width", num(r.width)},
           {"height", num(r.height)},
           {"fill", "none"},
           {"stroke", stroke},
           {"stroke-width", "1"},
           {"stroke-dasharray", kDashes}}};
}

XmlElement nodeBox(const DrawnEntry& entry, const Canvas& c) {
  const SemanticNode& n = *entry.node;
  bool hidden = n.isVisible == false;
  std::string_view stroke = entry.mark ? colour(*entry.mark) : hidden ? kHiddenBoxColour : kBoxColour;
  XmlElement box{"rect",
                 {{"x", num(n.frame.x + c.dx)},
                  {"y", num(n.frame.y + c.dy)},
                  {"width", num(n.frame.width)},
                  {"height", num(n.frame.height)},
                  {"fill", TreeVisualizer::hexColor(n, attribute_keys::colorBackground).value_or("none")},
                  {"stroke", stroke},
                  {"stroke-width", entry.mark ? "2" : "1"}}};
  if (hidden) box.attributes.emplace_back("stroke-dasharray", kDashes);
  XmlElement group{"g", {{"data-role", n.role.identifier()}, {"data-path", entry.path.description()}}};
  if (!n.id.empty()) group.attributes.emplace_back("data-id", n.id);
  if (entry.mark) group.attributes.emplace_back("class", TreeVisualizer::rawValue(*entry.mark));
  group.content = Children{{"title", {}, TreeVisualizer::nodeTitle(n, entry.path, entry.mark)}, std::move(box)};
  return group;
}

struct Label {
  const DrawnEntry* entry;
  std::string name;
  double x, y, fontSize;
  Rect bounds;
};

std::optional<Label> labelCandidate(const DrawnEntry& entry, const Canvas& c) {
  const SemanticNode& n = *entry.node;
  auto name = TreeVisualizer::displayName(n);
  if (!name || n.frame.height < 6 || n.frame.width < 12) return std::nullopt;
  double fontSize = std::min(std::max(0.6 * n.frame.height, 6.0), 11.0);
  double x = n.frame.x + c.dx + 3;
  double y = n.frame.y + c.dy + std::min(2 + fontSize, n.frame.height - 2);
  double width = static_cast<double>(foundation::graphemeCount(*name)) * fontSize * 0.56 + 2;
  return Label{&entry, *name, x, y, fontSize, Rect{x, y - fontSize, width, fontSize + 2}};
}

XmlElement labelsGroup(const std::vector<DrawnEntry>& drawn, const Canvas& c) {
  std::vector<Label> accepted;
  for (auto entry = drawn.rbegin(); entry != drawn.rend(); ++entry) {
    auto candidate = labelCandidate(*entry, c);
    if (!candidate) continue;
    bool collides = std::any_of(accepted.begin(), accepted.end(),
                                [&](const Label& other) { return other.bounds.intersects(candidate->bounds); });
    if (!collides) accepted.push_back(std::move(*candidate));
  }
  Children labels;
  for (auto label = accepted.rbegin(); label != accepted.rend(); ++label) {
    const SemanticNode& n = *label->entry->node;
    labels.push_back(
        {"text",
         {{"x", num(label->x)},
          {"y", num(label->y)},
          {"font-size", num(label->fontSize)},
          {"fill", TreeVisualizer::hexColor(n, attribute_keys::colorForeground).value_or(std::string(kTextColour))},
          {"stroke",
           TreeVisualizer::hexColor(n, attribute_keys::colorBackground).value_or(std::string(kBackgroundColour))},
          {"stroke-width", "3"},
          {"stroke-linejoin", "round"},
          {"paint-order", "stroke"},
          {"data-for", label->entry->path.description()}},
         label->name});
  }
  return {"g", {{"class", "labels"}}, std::move(labels)};
}

XmlElement structureGroup(const std::vector<ListEntry>& listed, const Canvas& c) {
  const double x0 = 8;
  const double y0 = c.bodyHeight;
  Children entries{
      {"text",
       {{"x", num(x0)}, {"y", num(y0 + 12)}, {"font-size", "12"}, {"font-weight", "600"}, {"fill", kHeadingColour}},
       fillTemplate(kStructureHeading, {{"count", std::to_string(listed.size())}})}};
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const SemanticNode& n = *listed[i].node;
    const AttributeValue* enabled = n.attribute(attribute_keys::menuEnabled);
    bool disabled = enabled && enabled->boolValue() == false;
    entries.push_back({"text",
                       {{"x", num(static_cast<double>(listed[i].depth) * 14 + x0)},
                        {"y", num(static_cast<double>(i + 1) * 16 + y0 + 12)},
                        {"font-size", "11"},
                        {"fill", disabled ? kDisabledEntryColour : kTextColour}},
                       TreeVisualizer::structureLine(n)});
  }
  return {"g", {{"class", "structure"}}, std::move(entries)};
}

XmlElement legend(const TreeDelta& delta, const Canvas& c) {
  const double y = c.height - 7;
  Children keys;
  for (std::size_t k = 0; k < kMarkNames.size(); ++k) {
    double x = kLegendX + kLegendStep * static_cast<double>(k);
    keys.push_back({"rect",
                    {{"x", num(x)},
                     {"y", num(y - 9)},
                     {"width", "10"},
                     {"height", "10"},
                     {"fill", "none"},
                     {"stroke", kMarkColours[k]},
                     {"stroke-width", "2"}}});
    keys.push_back({"text",
                    {{"x", num(x + 14)}, {"y", num(y)}, {"font-size", "11"}, {"fill", kTextColour}},
                    legendText(delta, k)});
  }
  return {"g", {{"class", "legend"}}, std::move(keys)};
}

XmlElement description(const Placement& placement, std::int64_t maximumNodes, const std::optional<TreeDelta>& delta) {
  std::string listed = placement.listed.empty()
                           ? std::string()
                           : fillTemplate(kListedClause, {{"count", std::to_string(placement.listed.size())}});
  std::string omitted = placement.omitted <= 0
                            ? std::string()
                            : fillTemplate(kOmittedClause, {{"count", std::to_string(placement.omitted)},
                                                            {"maximum", std::to_string(maximumNodes)}});
  std::string changes = delta ? fillTemplate(kDeltaClause, {{"summary", delta->summary()}}) : std::string();
  return {"desc",
          {},
          fillTemplate(kDescription, {{"drawn", std::to_string(placement.drawn.size())},
                                      {"listed", listed},
                                      {"omitted", omitted},
                                      {"delta", changes}})};
}

}  // namespace

std::string_view TreeVisualizer::rawValue(Mark mark) { return kMarkNames[static_cast<std::size_t>(mark)]; }

std::optional<TreeVisualizer::Mark> TreeVisualizer::markFromRawValue(std::string_view raw) {
  for (std::size_t i = 0; i < kMarkNames.size(); ++i)
    if (kMarkNames[i] == raw) return static_cast<Mark>(i);
  return std::nullopt;
}

std::string TreeVisualizer::svg(const SemanticNode& tree, const SemanticNode* before, const Options& options) {
  std::optional<TreeDelta> delta;
  if (before) delta = TreeDiff::compute(*before, tree);
  const Marks marks = delta ? marksOf(*delta) : Marks{};
  const Placement placement = collectNodes(tree, marks, options.maximumNodes);
  const std::vector<Ghost> ghosts = delta ? collectRemoved(*before, delta->removed) : std::vector<Ghost>{};
  const std::vector<Rect> origins = delta ? moveOrigins(*delta) : std::vector<Rect>{};
  const Canvas c = canvasFor(placement, ghosts, origins, options.title, delta);

  const std::string w = num(c.width), h = num(c.height);
  Children parts{description(placement, options.maximumNodes, delta),
                 {"rect", {{"x", "0"}, {"y", "0"}, {"width", w}, {"height", h}, {"fill", kBackgroundColour}}}};
  if (options.title)
    parts.push_back({"text",
                     {{"x", "8"}, {"y", "21"}, {"font-size", "13"}, {"font-weight", "600"}, {"fill", kTextColour}},
                     shortened(*options.title)});
  for (const Rect& origin : origins) {
    parts.push_back(dashedRect(origin, c, colour(Mark::moved)));
    parts.back().attributes.emplace_back("class", "move-origin");
  }
  for (const auto& entry : placement.drawn) parts.push_back(nodeBox(entry, c));
  for (const auto& ghost : ghosts) {
    parts.push_back(dashedRect(ghost.frame, c, colour(Mark::removed)));
    parts.back().attributes.emplace_back("class", "removed");
    parts.back().attributes.emplace_back("data-path", ghost.path);
  }
  if (options.labels) parts.push_back(labelsGroup(placement.drawn, c));
  if (!placement.listed.empty()) parts.push_back(structureGroup(placement.listed, c));
  if (delta) parts.push_back(legend(*delta, c));
  XmlElement svg{"svg",
                 {{"xmlns", "http://www.w3.org/2000/svg"},
                  {"width", w},
                  {"height", h},
                  {"viewBox", fillTemplate(kViewBox, {{"width", w}, {"height", h}})},
                  {"font-family", kFontFamily}},
                 std::move(parts)};
  return foundation::writeXml(svg, kSvgStyle);
}

}  // namespace quorbelui
