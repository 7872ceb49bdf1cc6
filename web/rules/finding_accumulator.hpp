#pragma once
// Findings of one web lint run, without repeating one that is already there.

#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "kernel/lint/quorbel.hpp"

namespace quorbelui::web::WebLint {

class FindingAccumulator {
 public:
  // Rule, severity text, node id, message and suggestion.
  using Key = std::tuple<std::string, std::string, std::string, std::string, std::optional<foundation::SharedText>>;

  // Knows the keys of the given findings; duplicates among them stay.
  explicit FindingAccumulator(std::vector<Finding> findings);

  // Appends the finding unless one with the same key is there.
  void add(Finding finding);

  std::vector<Finding> values;

 private:
  std::set<Key> seen_;
};

}  // namespace quorbelui::web::WebLint
