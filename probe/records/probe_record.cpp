#include "probe/records/probe_record.hpp"

namespace quorbelui::probe {
namespace {

constexpr std::string_view kEmptyId = "a probe id must be non-empty \u2014 an empty id is an unprobed node";
constexpr std::string_view kReservedPrefixStart = "probe id '";
constexpr std::string_view kReservedPrefixEnd = "' starts with '@', which is reserved for structural-path identity";

}  // namespace

const Role ProbeRecord::unclassifiedRole = Role::custom("unclassified");

std::optional<std::string> ProbeRecord::idViolation(std::string_view id) {
  if (id.empty()) return std::string(kEmptyId);
  if (id.front() == '@') return std::string(kReservedPrefixStart) + std::string(id) + std::string(kReservedPrefixEnd);
  return std::nullopt;
}

}  // namespace quorbelui::probe
