#pragma once
// The thin layer over the argument parser: commands declare their members
// here, and the parser's outcomes become output and the statuses 0, 1 and 2.
// Beyond the parser's own syntax it gives a default subcommand, every error
// reported as "Error: <description>" with status 2, integers in decimal only,
// and help pages laid out from the declared texts.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/error.hpp"
#include "runtime/output/validation_error.hpp"

namespace CLI {
class App;
}

namespace quorbelui::cli {

// One line of a help page: the member as typed ("--name <text>", "<tree>")
// and its help text.
struct HelpEntry {
  std::string label;
  std::string help;
};

struct HelpPage {
  std::string abstract;
  std::string discussion;
  std::string usage;
  std::vector<HelpEntry> arguments;
  std::vector<HelpEntry> options;
  std::vector<HelpEntry> subcommands;
};

std::string renderHelp(const HelpPage& page);

// The members of one command, bound to the fields of the value that runs it.
// Options have long names only ("--viewport-width"); each takes the one
// argument that follows it, or is written "--name=value".
class CommandDeclaration {
 public:
  CommandDeclaration(CLI::App& app, HelpPage& page) : app_(app), page_(page) {}

  void flag(std::string_view longName, bool& target, std::string_view help);
  void option(std::string_view longName, std::string& target, std::string_view help);
  // A text option that the command line must give.
  void requiredOption(std::string_view longName, std::string& target, std::string_view help);
  // Accepts what strtod accepts, "nan" and "inf" included.
  void option(std::string_view longName, double& target, std::string_view help);
  // Accepts an optional sign and decimal digits within the 64-bit range only.
  void integerOption(std::string_view longName, std::int64_t& target, std::string_view help);
  // An option that stays absent unless given; accepts an optional sign and
  // decimal digits within the 32-bit range only.
  void integerOption(std::string_view longName, std::optional<std::int32_t>& target, std::string_view help);
  // The same within the 64-bit range.
  void integerOption(std::string_view longName, std::optional<std::int64_t>& target, std::string_view help);
  // A text option that stays absent unless given.
  void option(std::string_view longName, std::optional<std::string>& target, std::string_view help);
  // Each occurrence takes the one word after it, even one that begins with a
  // dash; repeated occurrences add to the list.
  void repeatedOption(std::string_view longName, std::vector<std::string>& target, std::string_view help);
  // A number option that stays absent unless given; accepts what strtod accepts.
  void option(std::string_view longName, std::optional<double>& target, std::string_view help);
  // Each occurrence takes every following word up to the next option;
  // repeated occurrences add to the list.
  void listOption(std::string_view longName, std::vector<std::string>& target, std::string_view help);
  // A text option that accepts exactly one of the choices (case-sensitive);
  // help lists them and the starting value of the target.
  void choiceOption(std::string_view longName, std::string& target, const std::vector<std::string_view>& choices,
                    std::string_view help);
  // The same, and the command line must give it.
  void requiredChoiceOption(std::string_view longName, std::string& target,
                            const std::vector<std::string_view>& choices, std::string_view help);
  // Each occurrence takes one of the choices; repeated occurrences add to the list.
  void repeatedChoiceOption(std::string_view longName, std::vector<std::string>& target,
                            const std::vector<std::string_view>& choices, std::string_view help);
  // Positional arguments in the order declared.
  void argument(std::string_view name, std::string& target, std::string_view help);
  void optionalArgument(std::string_view name, std::optional<std::string>& target, std::string_view help);

 private:
  // An option of one decimal integer within the 64-bit range, handed to `set`.
  void decimalOption(std::string_view longName, std::function<void(std::int64_t)> set, std::string_view help);

  CLI::App& app_;
  HelpPage& page_;
};

class Subcommand {
 public:
  virtual ~Subcommand() = default;
  virtual std::string_view commandName() const = 0;
  virtual std::string_view abstract() const = 0;
  virtual std::string_view discussion() const { return {}; }
  virtual void declare(CommandDeclaration& declaration) = 0;
  // Checks that need only parsed values; throws ValidationError.
  virtual void validate() {}
  // The exit status: 0 and 1 are kept, any other code becomes 2, and nothing
  // more is printed for it. A group never runs.
  virtual int run() = 0;
  // The subcommands of a group, in order; empty for a command that runs.
  virtual std::vector<Subcommand*> subcommands() { return {}; }
  // The group's subcommand that runs when the arguments name none.
  virtual std::string_view defaultSubcommand() const { return {}; }
};

struct RootConfiguration {
  std::string commandName;
  std::string abstract;
  std::string discussion;
  std::string version;
  // Runs when no subcommand is named, provided a subcommand of that name exists.
  std::string defaultSubcommand;
};

// Parses the arguments (without the program path) against the root and its
// subcommands, runs the chosen one and returns 0, 1 or 2. Help and version go
// to standard output with 0 (or, when it refuses them, the command runner's
// error line with 2); every other report goes to standard error, one line
// feed appended, with 2. Never throws.
int parseAndRun(const RootConfiguration& root, const std::vector<std::unique_ptr<Subcommand>>& subcommands,
                const std::vector<std::string>& arguments);

}  // namespace quorbelui::cli
