#include "cli/command_line/command_line.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>

#include <CLI/CLI.hpp>

#include "runtime/output/command_runner.hpp"
#include "runtime/output/output_sink.hpp"
#include "platform/foundation/decimal_integer.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kErrorLabel = "Error: ";
constexpr std::string_view kHelpNames = "-h,--help";
constexpr std::string_view kHelpLabel = "-h, --help";
constexpr std::string_view kHelpHelp = "Show help information.";
constexpr std::string_view kVersionName = "--version";
constexpr std::string_view kVersionHelp = "Show the version.";
constexpr std::string_view kTextPlaceholder = " <text>";
constexpr std::string_view kNumberPlaceholder = " <number>";
constexpr std::string_view kIntegerPlaceholder = " <integer>";
constexpr std::string_view kListPlaceholder = " <text> ...";
constexpr std::string_view kChoicePlaceholder = " <value>";
constexpr std::string_view kCommandFailed = "the command failed";
constexpr std::size_t kLabelColumn = 26;

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The help text with the accepted values and, when there is one, the starting value.
std::string choiceHelp(std::string_view help, const std::vector<std::string_view>& choices, std::string_view start) {
  std::string text = std::string(help) + " (values:";
  for (std::size_t i = 0; i < choices.size(); ++i) text += (i == 0 ? " " : ", ") + std::string(choices[i]);
  if (!start.empty()) text += "; default: " + std::string(start);
  return text + ")";
}

std::string notDecimal(std::string_view value) {
  return "expected a decimal integer within the 64-bit range, found " + quoted(value);
}

void appendSection(std::string& text, std::string_view title, const std::vector<HelpEntry>& entries) {
  if (entries.empty()) return;
  text += "\n";
  text += title;
  text += ":\n";
  for (const HelpEntry& entry : entries) {
    std::string line = "  " + entry.label;
    if (line.size() + 2 > kLabelColumn) {
      text += line + "\n";
      line.assign(kLabelColumn, ' ');
    } else {
      line.resize(kLabelColumn, ' ');
    }
    text += line + entry.help + "\n";
  }
}

std::string notDecimal32(std::string_view value) {
  return "expected a decimal integer within the 32-bit range, found " + quoted(value);
}

// An option whose values, at each occurrence, are added to the list.
CLI::Option* appendingOption(CLI::App& app, std::string_view longName, std::vector<std::string>& target,
                             std::string_view help) {
  return app.add_option_function<std::vector<std::string>>(
      std::string(longName),
      [&target](const std::vector<std::string>& values) { target.insert(target.end(), values.begin(), values.end()); },
      std::string(help));
}

bool isRootFlag(std::string_view argument) {
  return argument == "-h" || argument == "--help" || argument == kVersionName;
}

Subcommand* findSubcommand(const std::vector<Subcommand*>& subcommands, std::string_view name) {
  for (Subcommand* subcommand : subcommands)
    if (subcommand->commandName() == name) return subcommand;
  return nullptr;
}

// Whether the subcommand declares positional arguments.
bool takesArguments(Subcommand& subcommand) {
  CLI::App probe;
  HelpPage page;
  CommandDeclaration declaration(probe, page);
  subcommand.declare(declaration);
  return !page.arguments.empty();
}

// Names the default subcommand at `at` when the arguments name none there,
// and so on down through groups. A word that names no subcommand is an error
// unless a default subcommand can take it as a positional argument.
void insertDefaultSubcommands(const std::vector<Subcommand*>& subcommands, std::string_view defaultName,
                              std::vector<std::string>& arguments, std::size_t at) {
  Subcommand* chosen = nullptr;
  if (at < arguments.size()) {
    const std::string& first = arguments[at];
    if (isRootFlag(first)) return;
    chosen = findSubcommand(subcommands, first);
  }
  if (chosen == nullptr) {
    Subcommand* fallback = findSubcommand(subcommands, defaultName);
    bool word = at < arguments.size() && !arguments[at].starts_with('-');
    if (word && (fallback == nullptr || !takesArguments(*fallback)))
      throw ValidationError::unknownSubcommand(arguments[at]);
    if (fallback == nullptr) return;
    arguments.insert(arguments.begin() + static_cast<std::ptrdiff_t>(at), std::string(defaultName));
    chosen = fallback;
  }
  if (!chosen->subcommands().empty())
    insertDefaultSubcommands(chosen->subcommands(), chosen->defaultSubcommand(), arguments, at + 1);
}

std::vector<std::string> withDefaultSubcommand(const RootConfiguration& root,
                                               const std::vector<std::unique_ptr<Subcommand>>& subcommands,
                                               std::vector<std::string> arguments) {
  std::vector<Subcommand*> catalogue;
  for (const auto& subcommand : subcommands) catalogue.push_back(subcommand.get());
  insertDefaultSubcommands(catalogue, root.defaultSubcommand, arguments, 0);
  return arguments;
}

// Help and version texts are the document of their call: standard output
// refusing them is reported like a command's document.
int printDocument(const std::string& text) {
  StandardOutput output;
  return rawValue(CommandRunner::run(output, [&] {
    output.writeOut(text);
    return ExitCode::pass;
  }));
}

int normalisedStatus(int code) { return code == 0 || code == 1 ? code : 2; }

int reportError(std::string_view description) {
  writeToStandardError(std::string(kErrorLabel) + std::string(description) + "\n");
  return 2;
}

// `command` is the command line up to the command's name.
std::string usageOf(const std::string& command, const HelpPage& page) {
  if (!page.subcommands.empty()) return command + " <subcommand> [options]";
  std::string usage = command;
  for (const HelpEntry& argument : page.arguments) usage += " [" + argument.label + "]";
  return usage + " [options]";
}

}  // namespace

std::string renderHelp(const HelpPage& page) {
  std::string text = page.abstract + "\n";
  if (!page.discussion.empty()) text += "\n" + page.discussion + "\n";
  text += "\nUsage: " + page.usage + "\n";
  appendSection(text, "Arguments", page.arguments);
  appendSection(text, "Options", page.options);
  appendSection(text, "Subcommands", page.subcommands);
  return text;
}

void CommandDeclaration::flag(std::string_view longName, bool& target, std::string_view help) {
  app_.add_flag_callback(
      std::string(longName), [&target] { target = true; }, std::string(help));
  page_.options.push_back({std::string(longName), std::string(help)});
}

void CommandDeclaration::option(std::string_view longName, std::string& target, std::string_view help) {
  app_.add_option_function<std::string>(
      std::string(longName), [&target](const std::string& value) { target = value; }, std::string(help));
  page_.options.push_back({std::string(longName) + std::string(kTextPlaceholder), std::string(help)});
}

void CommandDeclaration::requiredOption(std::string_view longName, std::string& target, std::string_view help) {
  app_.add_option_function<std::string>(
          std::string(longName), [&target](const std::string& value) { target = value; }, std::string(help))
      ->required();
  page_.options.push_back({std::string(longName) + std::string(kTextPlaceholder), std::string(help)});
}

void CommandDeclaration::option(std::string_view longName, double& target, std::string_view help) {
  app_.add_option_function<double>(
      std::string(longName), [&target](const double& value) { target = value; }, std::string(help));
  page_.options.push_back({std::string(longName) + std::string(kNumberPlaceholder), std::string(help)});
}

void CommandDeclaration::integerOption(std::string_view longName, std::int64_t& target, std::string_view help) {
  decimalOption(longName, [&target](std::int64_t value) { target = value; }, help);
}

void CommandDeclaration::integerOption(std::string_view longName, std::optional<std::int64_t>& target,
                                       std::string_view help) {
  decimalOption(longName, [&target](std::int64_t value) { target = value; }, help);
}

void CommandDeclaration::decimalOption(std::string_view longName, std::function<void(std::int64_t)> set,
                                       std::string_view help) {
  // The parser alone would read "0x10" as hexadecimal, "017" as octal, and clamp what overflows.
  CLI::Validator decimalOnly(
      [](std::string& value) { return foundation::parseDecimalInteger(value) ? std::string() : notDecimal(value); },
      "");
  app_.add_option_function<std::string>(
          std::string(longName),
          [set = std::move(set)](const std::string& value) { set(*foundation::parseDecimalInteger(value)); },
          std::string(help))
      ->check(decimalOnly);
  page_.options.push_back({std::string(longName) + std::string(kIntegerPlaceholder), std::string(help)});
}

void CommandDeclaration::integerOption(std::string_view longName, std::optional<std::int32_t>& target,
                                       std::string_view help) {
  auto within32 = [](const std::string& value) -> std::optional<std::int32_t> {
    std::optional<std::int64_t> number = foundation::parseDecimalInteger(value);
    if (!number || *number < INT32_MIN || *number > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(*number);
  };
  CLI::Validator decimalOnly(
      [within32](std::string& value) { return within32(value) ? std::string() : notDecimal32(value); }, "");
  app_.add_option_function<std::string>(
          std::string(longName), [&target, within32](const std::string& value) { target = *within32(value); },
          std::string(help))
      ->check(decimalOnly);
  page_.options.push_back({std::string(longName) + std::string(kIntegerPlaceholder), std::string(help)});
}

void CommandDeclaration::repeatedOption(std::string_view longName, std::vector<std::string>& target,
                                        std::string_view help) {
  // The parser takes the one value an occurrence expects whatever it looks
  // like; without extra arguments a list option stops at that one.
  appendingOption(app_, longName, target, help)
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  page_.options.push_back({std::string(longName) + std::string(kTextPlaceholder), std::string(help)});
}

void CommandDeclaration::option(std::string_view longName, std::optional<std::string>& target, std::string_view help) {
  app_.add_option_function<std::string>(
      std::string(longName), [&target](const std::string& value) { target = value; }, std::string(help));
  page_.options.push_back({std::string(longName) + std::string(kTextPlaceholder), std::string(help)});
}

void CommandDeclaration::option(std::string_view longName, std::optional<double>& target, std::string_view help) {
  app_.add_option_function<double>(
      std::string(longName), [&target](const double& value) { target = value; }, std::string(help));
  page_.options.push_back({std::string(longName) + std::string(kNumberPlaceholder), std::string(help)});
}

void CommandDeclaration::listOption(std::string_view longName, std::vector<std::string>& target,
                                    std::string_view help) {
  appendingOption(app_, longName, target, help)
      ->expected(1, CLI::detail::expected_max_vector_size)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  page_.options.push_back({std::string(longName) + std::string(kListPlaceholder), std::string(help)});
}

void CommandDeclaration::choiceOption(std::string_view longName, std::string& target,
                                      const std::vector<std::string_view>& choices, std::string_view help) {
  std::vector<std::string> names(choices.begin(), choices.end());
  app_.add_option_function<std::string>(
          std::string(longName), [&target](const std::string& value) { target = value; }, std::string(help))
      ->check(CLI::IsMember(names));
  page_.options.push_back({std::string(longName) + std::string(kChoicePlaceholder), choiceHelp(help, choices, target)});
}

void CommandDeclaration::requiredChoiceOption(std::string_view longName, std::string& target,
                                              const std::vector<std::string_view>& choices, std::string_view help) {
  std::vector<std::string> names(choices.begin(), choices.end());
  app_.add_option_function<std::string>(
          std::string(longName), [&target](const std::string& value) { target = value; }, std::string(help))
      ->check(CLI::IsMember(names))
      ->required();
  page_.options.push_back({std::string(longName) + std::string(kChoicePlaceholder), choiceHelp(help, choices, {})});
}

void CommandDeclaration::repeatedChoiceOption(std::string_view longName, std::vector<std::string>& target,
                                              const std::vector<std::string_view>& choices, std::string_view help) {
  std::vector<std::string> names(choices.begin(), choices.end());
  appendingOption(app_, longName, target, help)
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->check(CLI::IsMember(names));
  page_.options.push_back({std::string(longName) + std::string(kChoicePlaceholder), choiceHelp(help, choices, {})});
}

void CommandDeclaration::argument(std::string_view name, std::string& target, std::string_view help) {
  app_.add_option_function<std::string>(
          std::string(name), [&target](const std::string& value) { target = value; }, std::string(help))
      ->required();
  page_.arguments.push_back({"<" + std::string(name) + ">", std::string(help)});
}

void CommandDeclaration::optionalArgument(std::string_view name, std::optional<std::string>& target,
                                          std::string_view help) {
  app_.add_option_function<std::string>(
      std::string(name), [&target](const std::string& value) { target = value; }, std::string(help));
  page_.arguments.push_back({"<" + std::string(name) + ">", std::string(help)});
}

namespace {

// The parser's command tree with a help page for every command that the
// arguments can reach. Help lists every command, but only one whose name is
// among the arguments enters the parser's tree and declares its members: the
// parser can choose no other, and building all of them would cost most of a
// short call's time.
class CommandTree {
 public:
  CommandTree(const RootConfiguration& root, const std::vector<std::unique_ptr<Subcommand>>& subcommands,
              const std::vector<std::string>& arguments)
      : app_(root.abstract, root.commandName), words_(arguments.begin(), arguments.end()) {
    app_.formatter(
        std::make_shared<CLI::FormatterLambda>([this](const CLI::App* command, const std::string&, CLI::AppFormatMode) {
          return renderHelp(pages_.at(command));
        }));
    app_.set_help_flag(std::string(kHelpNames), std::string(kHelpHelp));
    app_.set_version_flag(std::string(kVersionName), root.version, std::string(kVersionHelp));
    app_.require_subcommand(1);

    HelpPage& rootPage = pages_[&app_];
    rootPage.abstract = root.abstract;
    rootPage.discussion = root.discussion;
    rootPage.options = {{std::string(kVersionName), std::string(kVersionHelp)},
                        {std::string(kHelpLabel), std::string(kHelpHelp)}};
    for (const auto& subcommand : subcommands) add(app_, root.commandName, *subcommand);
    rootPage.usage = usageOf(root.commandName, rootPage);
  }

  // The subcommand that the arguments chose, parsed and validated.
  Subcommand& parse(std::vector<std::string> arguments) {
    std::reverse(arguments.begin(), arguments.end());  // the parser takes them last first
    app_.parse(arguments);
    for (auto& [command, subcommand] : commands_)
      if (command->parsed() && subcommand->subcommands().empty()) {
        subcommand->validate();
        return *subcommand;
      }
    throw ValidationError::subcommandRequired();
  }

  std::string help() const { return app_.help(); }

 private:
  void add(CLI::App& parent, const std::string& parentLine, Subcommand& subcommand) {
    pages_[&parent].subcommands.push_back({std::string(subcommand.commandName()), std::string(subcommand.abstract())});
    if (!words_.contains(subcommand.commandName())) return;
    CLI::App* command =
        parent.add_subcommand(std::string(subcommand.commandName()), std::string(subcommand.abstract()));
    std::string line = parentLine + " " + std::string(subcommand.commandName());
    HelpPage& page = pages_[command];
    page.abstract = subcommand.abstract();
    page.discussion = subcommand.discussion();
    CommandDeclaration declaration(*command, page);
    subcommand.declare(declaration);
    page.options.push_back({std::string(kHelpLabel), std::string(kHelpHelp)});
    std::vector<Subcommand*> children = subcommand.subcommands();
    if (!children.empty()) command->require_subcommand(1);
    for (Subcommand* child : children) add(*command, line, *child);
    pages_[command].usage = usageOf(line, pages_[command]);
    commands_.emplace_back(command, &subcommand);
  }

  CLI::App app_;
  std::set<std::string, std::less<>> words_;
  std::map<const CLI::App*, HelpPage> pages_;
  std::vector<std::pair<CLI::App*, Subcommand*>> commands_;
};

int runChosen(Subcommand& chosen) {
  try {
    return normalisedStatus(chosen.run());
  } catch (const std::exception& error) {
    return reportError(error.what());
  } catch (...) {
    return reportError(kCommandFailed);
  }
}

}  // namespace

int parseAndRun(const RootConfiguration& root, const std::vector<std::unique_ptr<Subcommand>>& subcommands,
                const std::vector<std::string>& arguments) {
  try {
    std::vector<std::string> named = withDefaultSubcommand(root, subcommands, arguments);
    CommandTree tree(root, subcommands, named);
    Subcommand* chosen = nullptr;
    try {
      chosen = &tree.parse(std::move(named));
    } catch (const CLI::CallForHelp&) {
      return printDocument(tree.help());
    } catch (const CLI::ParseError& error) {
      // Version and other clean ends of the parser carry exit code 0.
      if (error.get_exit_code() != 0) return reportError(error.what());
      std::string message = error.what();
      return message.empty() ? 0 : printDocument(message + "\n");
    }
    return runChosen(*chosen);
  } catch (const std::exception& error) {
    return reportError(error.what());
  }
}

}  // namespace quorbelui::cli
