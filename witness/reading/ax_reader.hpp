#pragma once
// Reads another application's accessibility elements, one surface at a time,
// into semantic trees; resolves structural paths back to live elements and
// presses them. Holds nothing between calls but the source it asks: every
// operation reads the application as it is at that moment.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/tree/semantic_node.hpp"
#include "platform/accessibility/client/ax_element_source.hpp"
#include "witness/reading/ax_reader_failure.hpp"
#include "witness/reading/surface.hpp"
#include "witness/reading/surface_read.hpp"

namespace quorbelui::witness {

// What a surface read gives beyond its tree of roles, frames and texts.
struct AXReadOptions {
  // Each node's id is the element's "AXIdentifier" when it reads as non-empty
  // text, for comparisons that pair nodes by identifier; otherwise ids stay empty.
  bool identifiersAsIds = false;
};

class AXReader {
 public:
  using Failure = AXReaderFailure;
  using Element = platform::accessibility::AxElement;

  // Nodes built per surface read, the root included.
  static constexpr long nodeBudget = 4096;
  // Children are read only below this depth; the root has depth 0.
  static constexpr int depthLimit = 64;
  static constexpr std::size_t childLimit = 100;
  // Elements visited by a press by name.
  static constexpr long pressBudget = 4096;
  static constexpr std::string_view rootPath = "root";

  static constexpr std::string_view enabledKey = attribute_keys::enabled;
  static constexpr std::string_view selectedKey = "selected";
  static constexpr std::string_view focusedKey = attribute_keys::focused;

  // A surface's root element, its window (for the window kinds) and title.
  struct SurfaceRoot {
    Element root;
    std::optional<Element> window;
    std::optional<std::string> title;
  };

  explicit AXReader(platform::accessibility::AxElementSource& source) : source_(source) {}

  // Whether this process may read other applications.
  bool isTrusted() { return source_.isTrusted(); }

  using ReadOptions = AXReadOptions;

  SurfaceRead readSurface(long pid, const Surface& surface, ReadOptions options = {});
  SemanticNode readTree(long pid, const Surface& surface, ReadOptions options = {}) {
    return readSurface(pid, surface, options).tree;
  }
  // Every window's content and toolbar, then the menu bar and extras, each read or failed on its own.
  std::vector<SurfaceTree> readAllSurfaces(long pid);
  // AXPress on the element at a structural path of the surface.
  void press(long pid, std::string_view path, const Surface& surface);
  // AXPress on the first element, depth first, whose title, description or value equals `name`.
  void pressNamed(long pid, std::string_view name, const Surface& surface);

  SurfaceRoot surfaceRoot(long pid, const Surface& surface);
  // The live element at a structural path below a surface root.
  std::optional<Element> elementAtPath(std::string_view path, const Element& root);
  // The element's frame in screen coordinates.
  std::optional<Rect> frame(const Element& element);
  // An attribute that reads as text (an empty text counts).
  std::optional<std::string> stringAttribute(std::string_view name, const Element& element);
  // The node role of an AX role text.
  static Role role(std::string_view axRole);

  platform::accessibility::AxElementSource& source() { return source_; }

 private:
  void requireTrusted();
  // An application that did not answer and cannot answer later fails at once.
  void refuseUnreachable(long pid, platform::accessibility::AxError code);
  std::vector<Element> windows(long pid);
  Element contentRoot(const Element& window);
  std::optional<Element> toolbar(const Element& window);
  void performPress(const Element& element);

  platform::accessibility::AxElementSource& source_;
};

}  // namespace quorbelui::witness
