#include "probe/recorder/probe_recorder.hpp"

#include <algorithm>
#include <bit>
#include <unordered_map>

namespace quorbelui::probe {
namespace {

// A returned size by its bit patterns: 0 and -0 differ, one NaN pattern matches itself.
struct SizeKey {
  std::uint64_t w = 0;
  std::uint64_t h = 0;
  friend bool operator==(const SizeKey&, const SizeKey&) = default;
};

SizeKey sizeKey(const Size& size) {
  return {std::bit_cast<std::uint64_t>(size.width), std::bit_cast<std::uint64_t>(size.height)};
}

// What a compaction walk knows of one id: when it was first met (newest first)
// and the entries it kept so far.
template <typename Key>
struct IdWalk {
  std::size_t rank = 0;
  std::vector<Key> kept;
};

// Keeps, for each of the `idsKept` most recently seen ids, its newest entries
// of distinct keys up to `limit`, in log order.
template <typename Entry, typename KeyOf>
std::vector<Entry> compact(std::vector<Entry>& log, std::size_t limit, KeyOf keyOf) {
  using Key = decltype(keyOf(log.front(), std::size_t{0}));
  std::unordered_map<std::string_view, IdWalk<Key>> walks;
  std::vector<bool> survives(log.size(), false);
  for (std::size_t i = log.size(); i-- > 0;) {
    auto [found, inserted] = walks.try_emplace(log[i].probeID);
    IdWalk<Key>& walk = found->second;
    if (inserted) walk.rank = walks.size() - 1;
    if (walk.rank >= ProbeRecorder::idsKept || walk.kept.size() >= limit) continue;
    const Key key = keyOf(log[i], i);
    if (std::find(walk.kept.begin(), walk.kept.end(), key) != walk.kept.end()) continue;
    walk.kept.push_back(key);
    survives[i] = true;
  }
  std::vector<Entry> result;
  for (std::size_t i = 0; i < log.size(); ++i) {
    if (survives[i]) result.push_back(std::move(log[i]));
  }
  return result;
}

// Appends, counts, and compacts once the log held `trigger` entries before the append.
template <typename Entry, typename KeyOf>
void append(std::vector<Entry>& log, Entry entry, std::int64_t& generation, std::int64_t& trigger, std::size_t limit,
            KeyOf keyOf) {
  const auto before = static_cast<std::int64_t>(log.size());
  log.push_back(std::move(entry));
  ++generation;
  if (before < trigger) return;
  log = compact(log, limit, keyOf);
  trigger = std::max<std::int64_t>(ProbeRecorder::initialTrigger, 2 * static_cast<std::int64_t>(log.size()));
}

template <typename Entry>
std::vector<Entry> entriesOf(const std::vector<Entry>& log, std::string_view probeID) {
  std::vector<Entry> result;
  for (const Entry& entry : log) {
    if (entry.probeID == probeID) result.push_back(entry);
  }
  return result;
}

template <typename Entry>
std::optional<Entry> latestOf(const std::vector<Entry>& log, std::string_view probeID) {
  for (auto it = log.rbegin(); it != log.rend(); ++it) {
    if (it->probeID == probeID) return *it;
  }
  return std::nullopt;
}

}  // namespace

void ProbeRecorder::record(ProbeMeasurement measurement) {
  append(measurements_, std::move(measurement), measurementGeneration_, measurementTrigger_, measurementsPerId,
         [](const ProbeMeasurement& entry, std::size_t) { return sizeKey(entry.returnedSize); });
}

void ProbeRecorder::record(ProbePlacement placement) {
  append(placements_, std::move(placement), placementGeneration_, placementTrigger_, placementsPerId,
         [](const ProbePlacement&, std::size_t position) { return position; });
}

std::set<std::string> ProbeRecorder::recordedProbeIDs() const {
  std::set<std::string> ids;
  for (const auto& entry : measurements_) ids.insert(entry.probeID);
  for (const auto& entry : placements_) ids.insert(entry.probeID);
  return ids;
}

std::vector<ProbeMeasurement> ProbeRecorder::measurements(std::string_view probeID) const {
  return entriesOf(measurements_, probeID);
}
std::vector<ProbePlacement> ProbeRecorder::placements(std::string_view probeID) const {
  return entriesOf(placements_, probeID);
}
std::optional<ProbeMeasurement> ProbeRecorder::latestMeasurement(std::string_view probeID) const {
  return latestOf(measurements_, probeID);
}
std::optional<ProbePlacement> ProbeRecorder::latestPlacement(std::string_view probeID) const {
  return latestOf(placements_, probeID);
}

void ProbeRecorder::reset() {
  measurements_.clear();
  placements_.clear();
  measurementTrigger_ = initialTrigger;
  placementTrigger_ = initialTrigger;
}

}  // namespace quorbelui::probe
