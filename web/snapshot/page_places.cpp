#include "web/snapshot/page_places.hpp"

namespace quorbelui::web {

std::unordered_set<std::string> markedPlaces(const DocumentModel& model) {
  std::unordered_set<std::string> places;
  for (std::size_t i = 0; i < model.attributes.size(); ++i) {
    const ElementAttributes& attributes = model.attributes[i];
    if (auto id = attributes.find("id"); id != attributes.end() && !id->second.empty()) places.insert(id->second);
    if (model.names[i] != "a") continue;
    if (auto name = attributes.find("name"); name != attributes.end() && !name->second.empty())
      places.insert(name->second);
  }
  return places;
}

bool leadsToMarkedPlace(const std::string& tag, const ElementAttributes& attributes,
                        const std::unordered_set<std::string>& places) {
  if (tag != "a" && tag != "area") return false;
  auto href = attributes.find("href");
  if (href == attributes.end() || href->second.size() < 2 || href->second.front() != '#') return false;
  return places.count(href->second.substr(1)) != 0;
}

}  // namespace quorbelui::web
