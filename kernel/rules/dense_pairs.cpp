#include "kernel/rules/dense_pairs.hpp"

#include <algorithm>
#include <numeric>

#include "kernel/rules/intersection_counts.hpp"
#include "kernel/rules/partner_index.hpp"

namespace quorbelui {
namespace {

using Indices = std::vector<std::uint32_t>;
using Flags = std::vector<bool>;

// One part of each member's partner count: the members of `boxes` that a
// member of `queries` meets, added or taken away. Without `queries` the
// members of `boxes` are counted against one another, never against themselves.
struct Term {
  Indices boxes;
  Indices queries;
  bool subtract;
};

Indices sortedBy(Indices members, auto key) {
  std::stable_sort(members.begin(), members.end(), [&](std::uint32_t a, std::uint32_t b) { return key(a) < key(b); });
  return members;
}

// Calls `each` with the runs of equal keys of members sorted by that key.
void forEachRun(const Indices& sorted, auto key, auto each) {
  for (std::size_t begin = 0, end; begin < sorted.size(); begin = end) {
    for (end = begin + 1; end < sorted.size() && key(sorted[end]) == key(sorted[begin]);) ++end;
    each(Indices(sorted.begin() + static_cast<std::ptrdiff_t>(begin),
                 sorted.begin() + static_cast<std::ptrdiff_t>(end)));
  }
}

// Members of one group pair, except those of one family and those whose
// spans nest: the pairs of each group, less those of each family, less the
// nested ones, plus those both nested and of one family (taken away twice).
// Nested pairs are those on one span and those between a span's members and
// the members of the spans inside it, which follow it in order of span begin.
std::vector<Term> partnerTerms(const std::vector<PairMember>& members) {
  std::vector<Term> terms;
  Indices all(members.size());
  std::iota(all.begin(), all.end(), 0u);
  auto group = [&](std::uint32_t m) { return members[m].group; };
  auto family = [&](std::uint32_t m) { return std::pair{members[m].group, members[m].family}; };
  auto span = [&](std::uint32_t m) { return std::pair{members[m].group, members[m].spanBegin}; };
  auto familyOnly = [&](std::uint32_t m) { return members[m].family; };
  auto within = [&](Indices set, bool subtract) {
    if (set.size() > 1) terms.push_back({std::move(set), {}, subtract});
  };
  forEachRun(sortedBy(all, group), group, [&](Indices run) { within(std::move(run), false); });
  forEachRun(sortedBy(all, family), family, [&](Indices run) { within(std::move(run), true); });

  Indices bySpan = sortedBy(all, span);
  for (std::size_t begin = 0, end; begin < bySpan.size(); begin = end) {
    const PairMember& outer = members[bySpan[begin]];
    for (end = begin + 1; end < bySpan.size() && span(bySpan[end]) == span(bySpan[begin]);) ++end;
    std::size_t inner = end;
    while (inner < bySpan.size() && members[bySpan[inner]].group == outer.group &&
           members[bySpan[inner]].spanBegin <= outer.spanEnd)
      ++inner;
    auto slice = [&](std::size_t from, std::size_t to) {
      return Indices(bySpan.begin() + static_cast<std::ptrdiff_t>(from),
                     bySpan.begin() + static_cast<std::ptrdiff_t>(to));
    };
    Indices onSpan = sortedBy(slice(begin, end), familyOnly);
    if (familyOnly(onSpan.front()) != familyOnly(onSpan.back())) {
      within(onSpan, true);
      forEachRun(onSpan, familyOnly, [&](Indices run) { within(std::move(run), false); });
    }
    if (inner == end) continue;
    Indices insideSpan = sortedBy(slice(end, inner), familyOnly);
    terms.push_back({insideSpan, onSpan, true});
    forEachRun(onSpan, familyOnly, [&](Indices run) {
      auto first = std::lower_bound(insideSpan.begin(), insideSpan.end(), run.front(),
                                    [&](std::uint32_t a, std::uint32_t b) { return familyOnly(a) < familyOnly(b); });
      auto last = first;
      while (last != insideSpan.end() && familyOnly(*last) == familyOnly(run.front())) ++last;
      if (first != last) terms.push_back({Indices(first, last), std::move(run), false});
    });
  }
  return terms;
}

// For each wanted member, how many members passing `counted` it pairs with
// (only earlier ones when `ordered`); zero for the others.
std::vector<std::int64_t> partnerCounts(const std::vector<PairMember>& members, const std::vector<Term>& terms,
                                        const Flags& counted, const Flags& wanted, bool ordered) {
  std::vector<std::int64_t> counts(members.size(), 0);
  // Members counted against the very members they count are gathered once
  // and serve as both sides: the largest sets are counted that way.
  bool sameFlags = &counted == &wanted;
  auto countPart = [&](const Indices& boxIndices, const Indices& queryIndices, bool subtract) {
    bool sameSides = sameFlags && &boxIndices == &queryIndices;
    Indices boxMembers, queriedApart;
    for (std::uint32_t m : boxIndices)
      if (counted[m]) boxMembers.push_back(m);
    if (!sameSides)
      for (std::uint32_t m : queryIndices)
        if (wanted[m]) queriedApart.push_back(m);
    const Indices& queried = sameSides ? boxMembers : queriedApart;
    if (boxMembers.empty() || queried.empty()) return;
    std::vector<std::uint64_t> found;
    if (ordered) {
      std::vector<OrderedBox> boxes, queries;
      for (std::uint32_t m : boxMembers) boxes.push_back({members[m].box, m});
      if (!sameSides)
        for (std::uint32_t m : queried) queries.push_back({members[m].box, m});
      found = countEarlierIntersecting(boxes, sameSides ? boxes : queries);
    } else {
      std::vector<OverlapBox> boxes, queries;
      for (std::uint32_t m : boxMembers) boxes.push_back(members[m].box);
      if (!sameSides)
        for (std::uint32_t m : queried) queries.push_back(members[m].box);
      found = countIntersecting(boxes, sameSides ? boxes : queries);
    }
    bool itself = !ordered && &boxIndices == &queryIndices;
    for (std::size_t q = 0; q < queried.size(); ++q) {
      // A member always meets its own box; it is not its own partner.
      auto n = static_cast<std::int64_t>(found[q]) - (itself && counted[queried[q]]);
      counts[queried[q]] += subtract ? -n : n;
    }
  };
  for (const Term& term : terms) {
    if (term.queries.empty()) {
      countPart(term.boxes, term.boxes, term.subtract);
    } else {
      countPart(term.boxes, term.queries, term.subtract);
      countPart(term.queries, term.boxes, term.subtract);
    }
  }
  return counts;
}

struct Opener {
  std::uint32_t member;
  std::uint64_t quota;  // how many of its pairs are listed
};

// The members that open the listed pairs, each with how many it opens: in
// order, every member's later partners until the room is full. A member's
// later partners are its partners less its earlier ones, which are counted
// for ever longer stretches from the start until the room fills.
std::vector<Opener> openers(const std::vector<PairMember>& members, const std::vector<Term>& terms, const Indices& live,
                            const Flags& counted, const std::vector<std::int64_t>& partners, std::uint64_t room) {
  std::vector<Opener> result;
  for (std::size_t stretch = std::min<std::size_t>(live.size(), 1024);; stretch = std::min(live.size(), 2 * stretch)) {
    Flags inStretch(members.size(), false);
    for (std::size_t k = 0; k < stretch; ++k) inStretch[live[k]] = true;
    Flags countedInStretch(members.size(), false);
    for (std::size_t k = 0; k < stretch; ++k) countedInStretch[live[k]] = counted[live[k]];
    std::vector<std::int64_t> earlier = partnerCounts(members, terms, countedInStretch, inStretch, true);
    result.clear();
    std::uint64_t listed = 0;
    for (std::size_t k = 0; k < stretch && listed < room; ++k) {
      std::uint32_t m = live[k];
      auto later = static_cast<std::uint64_t>(partners[m] - earlier[m]);
      if (later == 0) continue;
      std::uint64_t quota = std::min(later, room - listed);
      result.push_back({m, quota});
      listed += quota;
    }
    if (listed == room || stretch == live.size()) return result;
  }
}

// Walks the later members in order and takes, for each, the pairs it closes
// with openers that still have room.
std::vector<IndexPair> lookUpPairs(const std::vector<PairMember>& members, const Indices& live,
                                   const std::vector<Opener>& opening) {
  std::vector<IndexPair> pairs;
  if (opening.empty()) return pairs;
  std::vector<std::uint32_t> items;
  std::vector<std::uint64_t> quotas;
  std::uint64_t open = 0;
  for (const Opener& o : opening) {
    items.push_back(o.member);
    quotas.push_back(o.quota);
    open += o.quota;
  }
  PartnerIndex index(members, items);
  std::uint32_t first = opening.front().member;
  std::vector<std::size_t> found;
  for (std::uint32_t later : live) {
    if (later <= first || !members[later].reportable) continue;
    index.findPartners(later, found);
    for (std::size_t item : found) {
      pairs.emplace_back(items[item], later);
      --open;
      if (--quotas[item] == 0) index.close(item);
    }
    if (open == 0) break;
  }
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

}  // namespace

std::vector<std::optional<PairMember>> unrelatedMembers(const std::vector<Rect>& rects, double tolerance,
                                                        const std::vector<bool>& reportable) {
  std::vector<std::optional<PairMember>> places(rects.size());
  for (std::uint32_t i = 0; i < rects.size(); ++i)
    if (auto box = overlapBox(rects[i], tolerance)) places[i] = PairMember{*box, reportable[i], 0, i, i, i};
  return places;
}

PairListing listDensePairs(std::vector<std::optional<PairMember>> places, std::size_t room) {
  auto present = static_cast<std::size_t>(
      std::count_if(places.begin(), places.end(), [](const std::optional<PairMember>& p) { return p.has_value(); }));
  std::vector<PairMember> members;
  std::vector<std::uint32_t> placeOf;
  members.reserve(present);
  placeOf.reserve(present);
  for (std::uint32_t i = 0; i < places.size(); ++i)
    if (places[i]) {
      members.push_back(*places[i]);
      placeOf.push_back(i);
    }
  // Counting the pairs needs several arrays per member: the places go first.
  std::vector<std::optional<PairMember>>().swap(places);
  PairListing listing = listDensePairs(members, room);
  for (IndexPair& pair : listing.pairs) pair = {placeOf[pair.first], placeOf[pair.second]};
  return listing;
}

// Every total below follows from partner counts: the pairs are those whose
// later member is reportable, so the total is the sum of the reportable
// partners of every member less the pairs whose earlier member is reportable
// (both reportable, or the earlier reportable and the later not).
PairListing listDensePairs(const std::vector<PairMember>& members, std::size_t room) {
  std::vector<Term> terms = partnerTerms(members);
  Flags everyone(members.size(), true);
  std::vector<std::int64_t> any = partnerCounts(members, terms, everyone, everyone, false);
  Indices live;
  Flags isLive(members.size(), false), countedLive(members.size(), false), silentLive(members.size(), false);
  bool anySilent = false;
  for (std::uint32_t m = 0; m < members.size(); ++m) {
    if (any[m] <= 0) continue;  // members without partners take no further part
    live.push_back(m);
    isLive[m] = true;
    countedLive[m] = members[m].reportable;
    silentLive[m] = !members[m].reportable;
    anySilent = anySilent || silentLive[m];
  }
  // Members without partners count for nobody, so when every member is
  // reportable each one's reportable partners are all its partners.
  std::vector<std::int64_t> partners =
      anySilent ? partnerCounts(members, terms, countedLive, isLive, false) : std::move(any);
  std::int64_t sum = 0, bothReportable = 0;
  for (std::uint32_t m : live) {
    sum += partners[m];
    if (members[m].reportable) bothReportable += partners[m];
  }
  std::int64_t total = sum - bothReportable / 2;
  if (anySilent)
    for (std::int64_t earlier : partnerCounts(members, terms, countedLive, silentLive, true)) total -= earlier;

  PairListing listing;
  listing.total = static_cast<std::uint64_t>(total);
  if (room > 0 && total > 0)
    listing.pairs = lookUpPairs(members, live, openers(members, terms, live, countedLive, partners, room));
  return listing;
}

}  // namespace quorbelui
