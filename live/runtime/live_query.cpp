#include "live/runtime/live_query.hpp"

#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli {
namespace live_query_texts {

constexpr std::string_view kRowSeparator = " | ";
constexpr std::string_view kStates[] = {"rows", "empty", "couldNotObserve"};

}  // namespace live_query_texts

namespace {

using foundation::JsonKeys;
using foundation::JsonMembers;
using foundation::JsonPath;
using foundation::JsonValue;
using foundation::JsonWriter;

constexpr JsonKeys kQueryKeys{"state", "target", "count", "rows", "reason"};

bool sameIgnoringCase(std::string_view a, const std::string& lowerTarget) {
  return foundation::toLowerCase(a) == lowerTarget;
}

bool names(const SemanticNode& node, const SemanticNode* parent, const std::string& target,
           const std::string& lowerTarget) {
  if (node.role.kind() != Role::Kind::list) return false;
  if (node.structuralPath == target) return true;
  if (sameIgnoringCase(node.id, lowerTarget) || sameIgnoringCase(node.text.value_or(""), lowerTarget)) return true;
  return parent != nullptr &&
         (sameIgnoringCase(parent->id, lowerTarget) || sameIgnoringCase(parent->text.value_or(""), lowerTarget));
}

void collectMatches(const SemanticNode& node, const SemanticNode* parent, const std::string& target,
                    const std::string& lowerTarget, std::vector<const SemanticNode*>& matches) {
  if (names(node, parent, target, lowerTarget)) matches.push_back(&node);
  for (const SemanticNode& child : node.children) collectMatches(child, &node, target, lowerTarget, matches);
}

// Rows below a list: a row ends the search on its branch, a nested list is passed over.
void collectRows(const SemanticNode& node, std::vector<const SemanticNode*>& rows) {
  for (const SemanticNode& child : node.children) {
    if (child.role.kind() == Role::Kind::listRow)
      rows.push_back(&child);
    else if (child.role.kind() != Role::Kind::list)
      collectRows(child, rows);
  }
}

std::string rowText(const SemanticNode& row) {
  std::string text;
  for (const SemanticNode* node : row.flattened()) {
    if (!node->text || node->text->empty()) continue;
    if (!text.empty()) text += live_query_texts::kRowSeparator;
    text += *node->text;
  }
  return text;
}

LiveQueryResult::State readState(JsonValue value, const JsonPath& path) {
  std::string text = foundation::readString(value, path);
  for (std::size_t index = 0; index < std::size(live_query_texts::kStates); ++index)
    if (text == live_query_texts::kStates[index]) return static_cast<LiveQueryResult::State>(index);
  throw foundation::JsonError::dataCorrupted("unknown query state '" + text + "'", path.text());
}

}  // namespace

void writeJson(JsonWriter& out, const LiveQueryResult& result) {
  out.beginObject();
  out.key("count");
  out.integer(result.count);
  foundation::writeOptionalMember(out, "reason", result.reason);
  out.key("rows");
  out.strings(result.rows);
  out.key("state");
  out.string(live_query_texts::kStates[static_cast<std::size_t>(result.state)]);
  out.key("target");
  out.string(result.target);
  out.endObject();
}

LiveQueryResult liveQueryResultFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kQueryKeys> members(json, path);
  LiveQueryResult result;
  result.state = members.read("state", readState);
  result.target = members.read("target", foundation::readString);
  result.count = members.read("count", foundation::readInt64);
  result.rows = members.read("rows", [](JsonValue value, const JsonPath& at) {
    return foundation::readJsonList<std::string>(value, at, foundation::readString);
  });
  result.reason = members.readOptional("reason", foundation::readString);
  return result;
}

namespace LiveQuery {

LiveQueryResult evaluate(const SemanticNode& tree, const std::string& target) {
  std::vector<const SemanticNode*> matches;
  collectMatches(tree, nullptr, target, foundation::toLowerCase(target), matches);
  if (matches.empty())
    return LiveQueryResult::couldNotObserve(target, "no list matching '" + target + "' was observed");
  if (matches.size() > 1)
    return LiveQueryResult::couldNotObserve(
        target, std::to_string(matches.size()) + " lists match '" + target + "'; pass a structural path");
  std::vector<const SemanticNode*> rows;
  collectRows(*matches.front(), rows);
  if (rows.empty()) return {LiveQueryResult::State::empty, target, 0, {}, std::nullopt};
  LiveQueryResult result{
      LiveQueryResult::State::rows, target, static_cast<std::int64_t>(rows.size()), {}, std::nullopt};
  for (const SemanticNode* row : rows) result.rows.push_back(rowText(*row));
  return result;
}

std::optional<std::string> navigationPath(const SemanticNode& tree, const std::string& name) {
  for (const SemanticNode* node : tree.flattened()) {
    Role::Kind kind = node->role.kind();
    bool pressable = kind == Role::Kind::button || kind == Role::Kind::toggle || kind == Role::Kind::menu;
    if (pressable && node->text == name && node->isVisible != false) return node->structuralPath;
  }
  return std::nullopt;
}

}  // namespace LiveQuery
}  // namespace quorbelui::cli
