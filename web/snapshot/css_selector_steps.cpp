#include "web/snapshot/css_selector_steps.hpp"

#include <map>
#include <utility>

#include "web/snapshot/document_model.hpp"

namespace quorbelui::web {
namespace {


// A name that needs no escaping in a selector: letters, digits, "-" and "_", not led by a digit or "-" and a digit.
bool isPlainName(std::string_view name) {
  if (name.empty()) return false;
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (isDigit(name[0]) || (name[0] == '-' && (name.size() == 1 || isDigit(name[1])))) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '-' || c == '_')) return false;
  return true;
}

const std::string* attributeOf(const ElementAttributes& attributes, const std::string& name) {
  auto found = attributes.find(name);
  return found == attributes.end() ? nullptr : &found->second;
}

}  // namespace

std::vector<std::optional<std::string>> cssSelectorSteps(const DocumentModel& model) {
  std::vector<std::optional<std::string>> steps(model.size());
  std::map<std::pair<std::int64_t, std::string>, int> seen;
  for (std::size_t i = 0; i < model.size(); ++i) {
    const std::string& tag = model.names[i];
    if (model.nodeTypes[i] != kElementNode || tag.empty() || tag.starts_with(":")) continue;
    const int place = ++seen[{model.parents[i], tag}];
    if (const std::string* id = attributeOf(model.attributes[i], "id"); id && isPlainName(*id)) {
      steps[i] = "#" + *id;
      continue;
    }
    std::string step = tag;
    if (tag == "html" || tag == "body" || tag == "head") {
      steps[i] = std::move(step);
      continue;
    }
    if (const std::string* classes = attributeOf(model.attributes[i], "class")) {
      std::size_t at = 0;
      while (at < classes->size()) {
        std::size_t end = classes->find_first_of(" \t\n\f\r", at);
        if (end == std::string::npos) end = classes->size();
        std::string_view name = std::string_view(*classes).substr(at, end - at);
        if (isPlainName(name)) step += "." + std::string(name);
        at = end + 1;
      }
    }
    steps[i] = step + ":nth-of-type(" + std::to_string(place) + ")";
  }
  return steps;
}

}  // namespace quorbelui::web
