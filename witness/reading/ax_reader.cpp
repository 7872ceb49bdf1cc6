#include "witness/reading/ax_reader.hpp"

#include "witness/reading/ax_answers.hpp"
#include "witness/reading/ax_node_builder.hpp"

namespace quorbelui::witness {
namespace {

namespace ax = platform::accessibility;

constexpr std::string_view kTruncatedKey = attribute_keys::quorbelTruncated;

void requirePid(long pid) {
  if (pid <= 0) throw AXReader::Failure::hostUnavailable("target PID must be greater than zero");
}

// An application that answers as another user's is one we may not read.
void refuseForeign(ax::AxError code) {
  if (code == ax::AxCode::apiDisabled) throw AXReader::Failure::notTrusted();
}

// The limits a read reached, named for the finding that reports the cut.
std::optional<std::string> cutText(const NodeRead& read) {
  std::string nodes = std::to_string(AXReader::nodeBudget) + " nodes";
  std::string levels = std::to_string(AXReader::depthLimit) + " levels";
  if (read.truncated && read.depthCut) return nodes + " and " + levels;
  if (read.truncated) return nodes;
  if (read.depthCut) return levels;
  return std::nullopt;
}

}  // namespace

void AXReader::requireTrusted() {
  if (!source_.isTrusted()) throw Failure::notTrusted();
}

void AXReader::refuseUnreachable(long pid, ax::AxError code) {
  if (code != ax::AxCode::cannotComplete) return;
  ax::ProcessPresence presence = source_.presence(pid);
  if (presence != ax::ProcessPresence::onBus)
    throw Failure::processUnreachable(pid, presence == ax::ProcessPresence::notOnBus);
}

std::vector<AXReader::Element> AXReader::windows(long pid) {
  requirePid(pid);
  requireTrusted();
  ax::AxAnswer listed = answers::answerOf(source_.attribute(ax::applicationElement(pid), "AXWindows"));
  refuseForeign(listed.code);
  refuseUnreachable(pid, listed.code);
  if (listed.code != ax::AxCode::success) throw Failure::noWindow(listed.code);
  std::optional<std::vector<Element>> entries = answers::elements(pid, listed);
  if (!entries) throw Failure::noWindow(0);
  std::vector<Element> kept;
  for (const Element& entry : *entries) {
    std::optional<std::string> role = stringAttribute("AXRole", entry);
    if (role && *role != "AXApplication") kept.push_back(entry);
  }
  if (kept.empty()) throw Failure::noWindow(0);
  return kept;
}

AXReader::Element AXReader::contentRoot(const Element& window) {
  std::vector<Element> children = answers::children(source_, window);
  std::optional<Element> firstGroup;
  for (const Element& child : children) {
    std::vector<ax::AxAnswer> roles = answers::read(source_, child, {"AXSubrole", "AXRole"});
    if (answers::text(roles[0]) == "AXHostingView") return child;
    if (!firstGroup && answers::text(roles[1]) == "AXGroup") firstGroup = child;
  }
  return firstGroup.value_or(window);
}

std::optional<AXReader::Element> AXReader::toolbar(const Element& window) {
  std::vector<Element> children = answers::children(source_, window);
  for (const Element& child : children)
    if (stringAttribute("AXRole", child) == "AXToolbar") return child;
  return std::nullopt;
}

AXReader::SurfaceRoot AXReader::surfaceRoot(long pid, const Surface& surface) {
  requirePid(pid);
  if (surface.kind == Surface::Kind::menuBar || surface.kind == Surface::Kind::extrasMenuBar) {
    requireTrusted();
    bool menuBar = surface.kind == Surface::Kind::menuBar;
    ax::AxAnswer bar =
        answers::answerOf(source_.attribute(ax::applicationElement(pid), menuBar ? "AXMenuBar" : "AXExtrasMenuBar"));
    refuseForeign(bar.code);
    refuseUnreachable(pid, bar.code);
    std::optional<Element> root = answers::element(pid, bar);
    if (!root) throw Failure::surfaceNotFound(surface.description() + " \u2014 the app publishes none");
    return {*root, std::nullopt, std::nullopt};
  }
  if (surface.index < 0) throw Failure::surfaceNotFound("window:" + std::to_string(surface.index));
  std::vector<Element> all = windows(pid);
  if (surface.index >= static_cast<long long>(all.size()))
    throw Failure::surfaceNotFound(surface.description() + " \u2014 the app publishes " + std::to_string(all.size()) +
                                   " window(s)");
  Element window = all[static_cast<std::size_t>(surface.index)];
  std::optional<std::string> title = stringAttribute("AXTitle", window);
  if (surface.kind == Surface::Kind::window) return {contentRoot(window), window, title};
  std::optional<Element> bar = toolbar(window);
  if (!bar)
    throw Failure::surfaceNotFound(surface.description() + " \u2014 window " + std::to_string(surface.index) +
                                   " has no toolbar");
  return {*bar, window, title};
}

SurfaceRead AXReader::readSurface(long pid, const Surface& surface, ReadOptions options) {
  SurfaceRoot resolved = surfaceRoot(pid, surface);
  std::optional<Rect> rootFrame = frame(resolved.root);
  if (!rootFrame) throw Failure::anchorUnreadable();
  platform::ui::Point anchor{rootFrame->x, rootFrame->y};
  NodeRead read{
      source_, nodeBudget,
      answers::element(pid, answers::answerOf(source_.attribute(ax::applicationElement(pid), "AXFocusedUIElement"))),
      anchor};
  read.identifiersAsIds = options.identifiersAsIds;
  SemanticNode tree = buildNode(read, resolved.root, 0, "");
  if (std::optional<std::string> cut = cutText(read))
    tree.attributes.insert_or_assign(std::string(kTruncatedKey), std::move(*cut));
  SurfaceRead result;
  result.tree = tree.withAssignedStructuralPaths(rootPath);
  result.title = resolved.title;
  result.anchorOrigin = anchor;
  if (resolved.window) result.windowFrame = frame(*resolved.window);
  return result;
}

std::vector<SurfaceTree> AXReader::readAllSurfaces(long pid) {
  requirePid(pid);
  std::vector<SurfaceTree> entries;
  std::vector<Surface> surfaces;
  try {
    std::size_t count = windows(pid).size();
    for (std::size_t i = 0; i < count; ++i) {
      surfaces.push_back(Surface::window(static_cast<long long>(i)));
      surfaces.push_back(Surface::windowToolbar(static_cast<long long>(i)));
    }
  } catch (const Failure& failure) {
    if (failure.errorCase() == Failure::Case::notTrusted || failure.errorCase() == Failure::Case::processUnreachable)
      throw;
    entries.push_back({"window:*", std::nullopt, std::nullopt, failure.description()});
  }
  surfaces.push_back(Surface::menuBar());
  surfaces.push_back(Surface::extrasMenuBar());
  for (const Surface& surface : surfaces) {
    try {
      SurfaceRead read = readSurface(pid, surface);
      entries.push_back({surface.description(), read.title, std::move(read.tree), std::nullopt});
    } catch (const Failure& failure) {
      if (failure.errorCase() == Failure::Case::notTrusted) throw;
      if (failure.errorCase() == Failure::Case::surfaceNotFound) continue;
      entries.push_back({surface.description(), std::nullopt, std::nullopt, failure.description()});
    }
  }
  if (entries.empty()) throw Failure::noWindow(0);
  return entries;
}

std::optional<Rect> AXReader::frame(const Element& element) {
  std::vector<ax::AxAnswer> both = answers::read(source_, element, {"AXPosition", "AXSize"});
  return answers::frame(both[0], both[1]);
}

std::optional<std::string> AXReader::stringAttribute(std::string_view name, const Element& element) {
  return answers::text(answers::answerOf(source_.attribute(element, std::string(name))));
}

}  // namespace quorbelui::witness
