// The floor of reading a JSON file in a process of its own: it reads the
// file, parses it with simdjson and visits every value, with the heap
// settings of the command-line program. bench/judge.cpp measures
// `quorbelui judge` against it.
//
//   bench_json_floor <file>

#include <cstdio>
#include <exception>

#include "bench/json_walk.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/heap_pages.hpp"

int main(int argc, char** argv) {
  // As programs/quorbelui does.
  quorbelui::foundation::preferHugeHeapPages(std::size_t(64) << 20);
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_json_floor <file>\n");
    return 2;
  }
  try {
    std::string text = quorbelui::foundation::readFile(argv[1]);
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (auto error = parser.parse(text).get(root)) {
      std::fprintf(stderr, "bench_json_floor: %s\n", simdjson::error_message(error));
      return 2;
    }
    quorbelui::bench::JsonTally tally;
    quorbelui::bench::walkJson(root, tally);
    std::printf("%zu values, %zu bytes of strings\n", tally.values, tally.stringBytes);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bench_json_floor: %s\n", error.what());
    return 2;
  }
}
