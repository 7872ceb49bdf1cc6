#pragma once
// The command line of the discover program, parsed into one of its four forms.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quorbelui::discover {

struct DiscoverArguments {
  struct Census {
    std::string path;
    bool uncoveredOnly = false;
    bool summary = false;
    bool pretty = false;
    bool operator==(const Census&) const = default;
  };
  struct Emit {
    std::string path;
    std::string output;
    std::vector<std::string> imports;
    std::vector<std::string> testableImports;
    bool summary = false;
    bool pretty = false;
    bool operator==(const Emit&) const = default;
  };
  struct Help {
    bool operator==(const Help&) const = default;
  };
  struct Version {
    bool operator==(const Version&) const = default;
  };

  // The version of the command line and output contract.
  static constexpr int protocolVersion = 1;
  // Four lines joined by line feeds, no line feed at the end.
  static const std::string_view usage;

  // The arguments without the program path. Fails with a UsageError.
  static DiscoverArguments parse(const std::vector<std::string>& arguments);

  std::variant<Census, Emit, Help, Version> form;

  bool operator==(const DiscoverArguments&) const = default;
};

}  // namespace quorbelui::discover
