#include "kernel/tree/attributes.hpp"

#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using Reference = std::map<std::string, AttributeValue, std::less<>>;

std::vector<std::pair<std::string, AttributeValue>> entries(const Attributes& attributes) {
  return {attributes.begin(), attributes.end()};
}
std::vector<std::pair<std::string, AttributeValue>> entries(const Reference& reference) {
  return {reference.begin(), reference.end()};
}

TEST(Attributes, BehavesAsAnOrderedMapUnderRandomEdits) {
  // Keys share prefixes and include the empty key and bytes above 0x7f, so
  // that byte order (not locale or length) decides the order.
  const std::vector<std::string> keys = {"", "a", "a.b", "ab", "b", "web.id", "web.tag", "\xc3\xa9", "Z", "a\x01"};
  std::mt19937 random(7);
  Attributes attributes;
  Reference reference;
  for (int step = 0; step < 4000; ++step) {
    const std::string& key = keys[random() % keys.size()];
    double value = double(step);
    switch (random() % 5) {
      case 0:
        EXPECT_EQ(attributes.emplace(key, value).second, reference.emplace(key, value).second);
        break;
      case 1:
        EXPECT_EQ(attributes.insert_or_assign(key, value).second, reference.insert_or_assign(key, value).second);
        break;
      case 2:
        EXPECT_EQ(attributes.erase(key), reference.erase(key));
        break;
      case 3: {
        // A hint anywhere: right or wrong, the entry lands in key order and
        // an existing key keeps its value.
        auto hint = attributes.begin() + std::ptrdiff_t(random() % (attributes.size() + 1));
        auto at = attributes.emplace_hint(hint, key, value);
        reference.emplace(key, value);
        EXPECT_EQ(at->first, key);
        break;
      }
      default:
        EXPECT_EQ(attributes.contains(key), reference.contains(key));
        EXPECT_EQ(attributes.count(key), reference.count(key));
    }
    ASSERT_EQ(entries(attributes), entries(reference)) << "step " << step;
  }
}

TEST(Attributes, KeepsTheFirstOfRepeatedKeysWhenBuiltFromAList) {
  Attributes attributes{{"b", 1}, {"a", "x"}, {"b", 2}};
  EXPECT_EQ(entries(attributes), (entries(Reference{{"b", 1}, {"a", "x"}, {"b", 2}})));
  EXPECT_EQ(attributes.at("b"), AttributeValue(1));
  EXPECT_THROW((void)attributes.at("c"), std::out_of_range);
  EXPECT_EQ(attributes, (Attributes{{"a", "x"}, {"b", 1}}));
  EXPECT_NE(attributes, (Attributes{{"a", "x"}, {"b", 2}}));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
