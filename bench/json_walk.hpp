#pragma once
// A walk over every value of a parsed JSON document: the least that any
// reader of the document does besides parsing it.

#include <cstddef>

#include <simdjson.h>

namespace quorbelui::bench {

struct JsonTally {
  std::size_t values = 0;
  std::size_t stringBytes = 0;
  double numbers = 0;
};

inline void walkJson(simdjson::dom::element element, JsonTally& tally) {
  using Type = simdjson::dom::element_type;
  ++tally.values;
  switch (element.type()) {
    case Type::ARRAY: {
      simdjson::dom::array array = element.get_array().value_unsafe();
      for (simdjson::dom::element item : array) walkJson(item, tally);
      break;
    }
    case Type::OBJECT: {
      simdjson::dom::object object = element.get_object().value_unsafe();
      for (auto [key, value] : object) {
        tally.stringBytes += key.size();
        walkJson(value, tally);
      }
      break;
    }
    case Type::STRING: tally.stringBytes += element.get_string().value_unsafe().size(); break;
    case Type::INT64:
    case Type::UINT64:
    case Type::DOUBLE: tally.numbers += element.get_double().value_unsafe(); break;
    case Type::BOOL: tally.values += element.get_bool().value_unsafe() ? 1 : 0; break;
    case Type::NULL_VALUE: break;
  }
}

}  // namespace quorbelui::bench
