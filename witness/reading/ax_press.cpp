// Structural paths back to live elements, and presses by path and by name.

#include <charconv>

#include "witness/reading/ax_answers.hpp"
#include "witness/reading/ax_reader.hpp"

namespace quorbelui::witness {
namespace {

namespace ax = platform::accessibility;

std::vector<std::string_view> pieces(std::string_view path) {
  std::vector<std::string_view> out;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view piece = path.substr(0, slash);
    if (!piece.empty()) out.push_back(piece);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return out;
}

struct Step {
  std::string_view name;
  std::size_t index = 0;
};

// "<name>[<index>]" with a decimal index that is not negative.
std::optional<Step> step(std::string_view piece) {
  std::size_t open = piece.rfind('[');
  if (open == std::string_view::npos || piece.back() != ']' || open + 1 >= piece.size()) return std::nullopt;
  std::string_view digits = piece.substr(open + 1, piece.size() - open - 2);
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty() || digits.front() == '+') return std::nullopt;
  long long index = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (error != std::errc() || end != digits.data() + digits.size() || index < 0) return std::nullopt;
  return Step{piece.substr(0, open), static_cast<std::size_t>(index)};
}

}  // namespace

std::optional<AXReader::Element> AXReader::elementAtPath(std::string_view path, const Element& root) {
  std::vector<std::string_view> parts = pieces(path);
  if (parts.empty() || parts.front() != rootPath) return std::nullopt;
  Element current = root;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    std::optional<Step> next = step(parts[i]);
    if (!next) return std::nullopt;
    std::vector<Element> children = answers::children(source_, current);
    if (next->index >= children.size()) return std::nullopt;
    Element child = children[next->index];
    if (role(stringAttribute("AXRole", child).value_or("")).identifier() != next->name) return std::nullopt;
    current = child;
  }
  return current;
}

void AXReader::performPress(const Element& element) {
  ax::AxError code = source_.perform(element, "AXPress");
  if (code != ax::AxCode::success) throw Failure::actionRefused(code);
}

void AXReader::press(long pid, std::string_view path, const Surface& surface) {
  SurfaceRoot resolved = surfaceRoot(pid, surface);
  std::optional<Element> element = elementAtPath(path, resolved.root);
  if (!element) throw Failure::elementNotFound();
  performPress(*element);
}

namespace {

const ax::AxTexts kNameAttributes{"AXTitle", "AXDescription", "AXValue", "AXChildren"};

std::optional<ax::AxElement> findNamed(ax::AxElementSource& source, const ax::AxElement& element, std::string_view name,
                                       long& budget) {
  if (budget <= 0) return std::nullopt;
  budget -= 1;
  std::vector<ax::AxAnswer> answers = answers::read(source, element, kNameAttributes);
  std::string own;
  for (std::size_t i = 0; i < 3 && own.empty(); ++i) own = answers::nonEmptyText(answers[i]).value_or("");
  if (own == name) return element;
  for (const ax::AxElement& child : answers::childrenIn(element.pid, answers[3]))
    if (std::optional<ax::AxElement> found = findNamed(source, child, name, budget)) return found;
  return std::nullopt;
}

}  // namespace

void AXReader::pressNamed(long pid, std::string_view name, const Surface& surface) {
  SurfaceRoot resolved = surfaceRoot(pid, surface);
  long budget = pressBudget;
  std::optional<Element> found = findNamed(source_, resolved.window.value_or(resolved.root), name, budget);
  if (!found) throw Failure::elementNotFound();
  performPress(*found);
}

}  // namespace quorbelui::witness
