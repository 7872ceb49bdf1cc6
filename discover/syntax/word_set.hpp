#pragma once
// A fixed set of words, looked up by a hash of first byte and length so that
// a miss costs one bucket probe instead of a comparison with every word.

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace quorbelui::discover {

class WordSet {
 public:
  template <typename Words>
  explicit WordSet(Words const& words) {
    for (std::string_view word : words) buckets_[bucketOf(word)].push_back(word);
  }

  bool contains(std::string_view word) const {
    for (std::string_view candidate : buckets_[bucketOf(word)])
      if (candidate == word) return true;
    return false;
  }

 private:
  static std::size_t bucketOf(std::string_view word) {
    if (word.empty()) return 0;
    return (static_cast<unsigned char>(word.front()) * 7u + static_cast<unsigned char>(word.back()) * 3u +
            word.size() * 31u) %
           kBuckets;
  }

  static constexpr std::size_t kBuckets = 256;
  std::array<std::vector<std::string_view>, kBuckets> buckets_;
};

}  // namespace quorbelui::discover
