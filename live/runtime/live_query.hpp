#pragma once
// What a list of a running application shows: the one list a target names
// (a structural path, or an id or text, or its parent's, case ignored),
// each row as one line of text, and the control to press to get there.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kernel/tree/semantic_node.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli {

struct LiveQueryResult {
  enum class State { rows, empty, couldNotObserve };

  State state = State::couldNotObserve;
  std::string target;
  std::int64_t count = 0;
  std::vector<std::string> rows;
  // Present exactly when nothing could be observed.
  std::optional<std::string> reason;

  static LiveQueryResult couldNotObserve(std::string target, std::string reason) {
    return {State::couldNotObserve, std::move(target), 0, {}, std::move(reason)};
  }

  friend bool operator==(const LiveQueryResult&, const LiveQueryResult&) = default;
};

// Keys sorted; "reason" only when present.
void writeJson(foundation::JsonWriter& out, const LiveQueryResult& result);
LiveQueryResult liveQueryResultFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});

namespace LiveQuery {

// Rows of the one matching list; none or several matches cannot be observed.
LiveQueryResult evaluate(const SemanticNode& tree, const std::string& target);
// The first visible button, toggle or menu in pre-order whose text is `name` exactly.
std::optional<std::string> navigationPath(const SemanticNode& tree, const std::string& name);

}  // namespace LiveQuery

}  // namespace quorbelui::cli
