#include "cli/command_line/command_line.hpp"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/command_line/formatting_options.hpp"
#include "testing/golden_file.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// What the test subcommands saw.
struct Seen {
  std::string command;
  bool pretty = false;
  std::int64_t limit = 0;
  std::optional<std::string> target;
};

class ListCommand final : public Subcommand {
 public:
  explicit ListCommand(Seen& seen) : seen_(seen) {}
  std::string_view commandName() const override { return "list"; }
  std::string_view abstract() const override { return "List things."; }
  void declare(CommandDeclaration& declaration) override { formatting_.declare(declaration); }
  int run() override {
    seen_.command = "list";
    seen_.pretty = formatting_.pretty;
    return 0;
  }

 private:
  Seen& seen_;
  FormattingOptions formatting_;
};

// Ends with the status its argument names ("fail" ends with 1, "crash"
// throws); validation refuses "bad".
class CountCommand final : public Subcommand {
 public:
  explicit CountCommand(Seen& seen) : seen_(seen) {}
  std::string_view commandName() const override { return "count"; }
  std::string_view abstract() const override { return "Count things."; }
  std::string_view discussion() const override { return "Counts up to the limit."; }
  void declare(CommandDeclaration& declaration) override {
    declaration.optionalArgument("target", seen_.target, "What to count.");
    declaration.integerOption("--limit", seen_.limit, "The most to count.");
  }
  void validate() override {
    if (seen_.target == "bad") throw ValidationError::invalidValue("target must not be bad");
  }
  int run() override {
    seen_.command = "count";
    if (seen_.target == "fail") return 1;
    if (seen_.target == "odd") return 7;
    if (seen_.target == "crash") throw std::runtime_error("the counter broke");
    return 0;
  }

 private:
  Seen& seen_;
};

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome run(Seen& seen, std::vector<std::string> arguments, bool withList = true) {
  RootConfiguration root{"tool", "Do things.", "Longer words.", "2.0 (schema 1)", "list"};
  std::vector<std::unique_ptr<Subcommand>> subcommands;
  if (withList) subcommands.push_back(std::make_unique<ListCommand>(seen));
  subcommands.push_back(std::make_unique<CountCommand>(seen));
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  int status = parseAndRun(root, subcommands, arguments);
  std::string out = ::testing::internal::GetCapturedStdout();
  std::string err = ::testing::internal::GetCapturedStderr();
  return {status, out, err};
}

TEST(CommandLineTest, NoSubcommandRunsTheDefaultWithTheGivenOptions) {
  Seen seen;
  EXPECT_EQ(run(seen, {}).status, 0);
  EXPECT_EQ(seen.command, "list");
  Seen pretty;
  EXPECT_EQ(run(pretty, {"--pretty"}).status, 0);
  EXPECT_EQ(pretty.command, "list");
  EXPECT_TRUE(pretty.pretty);
}

TEST(CommandLineTest, AWordThatNamesNoSubcommandGoesToTheDefaultOrIsRefused) {
  Seen seen;
  Outcome withDefault = run(seen, {"frob"});
  EXPECT_EQ(withDefault.status, 2);
  EXPECT_THAT(withDefault.err, MatchesRegex("Error: [^\n]*frob[^\n]*\n"));
  EXPECT_EQ(seen.command, "");
  Outcome withoutDefault = run(seen, {"frob"}, false);
  EXPECT_EQ(withoutDefault.status, 2);
  EXPECT_EQ(withoutDefault.err, "Error: unknown subcommand 'frob'\n");
}

TEST(CommandLineTest, StatusesOfTheRunAreMappedToZeroOneOrTwo) {
  struct Row {
    const char* target;
    int status;
    const char* err;
  };
  for (const Row& row :
       {Row{"fine", 0, ""}, Row{"fail", 1, ""}, Row{"odd", 2, ""}, Row{"crash", 2, "Error: the counter broke\n"},
        Row{"bad", 2, "Error: target must not be bad\n"}}) {
    Seen seen;
    Outcome outcome = run(seen, {"count", row.target});
    EXPECT_EQ(outcome.status, row.status) << row.target;
    EXPECT_EQ(outcome.err, row.err) << row.target;
    EXPECT_EQ(outcome.out, "") << row.target;
  }
}

TEST(CommandLineTest, IntegersAreDecimalOnly) {
  struct Row {
    const char* text;
    std::optional<std::int64_t> value;
  };
  for (const Row& row : {Row{"42", 42}, Row{"-7", -7}, Row{"+5", 5}, Row{"017", 17},
                         Row{"9223372036854775807", INT64_MAX}, Row{"0x10", std::nullopt}, Row{"1e3", std::nullopt},
                         Row{"9223372036854775808", std::nullopt}, Row{"", std::nullopt}, Row{" 4", std::nullopt}}) {
    Seen seen;
    Outcome outcome = run(seen, {"count", std::string("--limit=") + row.text});
    if (row.value) {
      EXPECT_EQ(outcome.status, 0) << row.text << outcome.err;
      EXPECT_EQ(seen.limit, *row.value) << row.text;
    } else {
      EXPECT_EQ(outcome.status, 2) << row.text;
      EXPECT_THAT(outcome.err, MatchesRegex("Error: [^\n]+\n")) << row.text;
      EXPECT_EQ(seen.command, "") << row.text;
    }
  }
}

TEST(CommandLineTest, HelpAndVersionGoToStandardOutput) {
  Seen seen;
  Outcome version = run(seen, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "2.0 (schema 1)\n");
  EXPECT_EQ(version.err, "");

  Outcome help = run(seen, {"--help"});
  EXPECT_EQ(help.status, 0);
  quorbelui::testing::expectGolden("cli/tests/fixtures/help/tool.txt", help.out);

  Outcome subcommandHelp = run(seen, {"count", "-h"});
  EXPECT_EQ(subcommandHelp.status, 0);
  quorbelui::testing::expectGolden("cli/tests/fixtures/help/tool_count.txt", subcommandHelp.out);
  EXPECT_EQ(seen.command, "");
}

TEST(CommandLineTest, ASubcommandHasNoVersionFlag) {
  Seen seen;
  Outcome outcome = run(seen, {"count", "--version"});
  EXPECT_EQ(outcome.status, 2);
  EXPECT_THAT(outcome.err, HasSubstr("--version"));
}

// A required name, options that stay absent unless given, and lists.
class MatrixCommand final : public Subcommand {
 public:
  std::string name;
  std::optional<std::string> text;
  std::optional<double> value;
  std::vector<std::string> locales;
  std::vector<std::string> schemes;
  std::vector<std::string> arguments;
  std::optional<std::int32_t> pid;
  bool ran = false;

  std::string_view commandName() const override { return "matrix"; }
  std::string_view abstract() const override { return "Sweep things."; }
  void declare(CommandDeclaration& declaration) override {
    declaration.argument("name", name, "The name.");
    declaration.option("--text", text, "A text.");
    declaration.option("--value", value, "A number.");
    declaration.listOption("--locales", locales, "Locales.");
    declaration.listOption("--schemes", schemes, "Schemes.");
    declaration.repeatedOption("--arg", arguments, "One argument.");
    declaration.integerOption("--pid", pid, "A process.");
  }
  int run() override {
    ran = true;
    return 0;
  }
};

TEST(CommandLineTest, PositionalsAreRequiredOptionsAbsentUnlessGivenAndListsAppend) {
  RootConfiguration root{"tool", "Do things.", "", "2.0", "matrix"};
  auto parse = [&](std::vector<std::string> arguments) {
    std::vector<std::unique_ptr<Subcommand>> subcommands;
    subcommands.push_back(std::make_unique<MatrixCommand>());
    auto* matrix = static_cast<MatrixCommand*>(subcommands.back().get());
    ::testing::internal::CaptureStderr();
    int status = parseAndRun(root, subcommands, arguments);
    std::string err = ::testing::internal::GetCapturedStderr();
    return std::make_tuple(status, err, *matrix);
  };

  auto [missing, missingError, unused] = parse({"matrix"});
  EXPECT_EQ(missing, 2);
  EXPECT_THAT(missingError, MatchesRegex("Error: [^\n]*name[^\n]*\n"));
  EXPECT_FALSE(unused.ran);

  auto [bare, bareError, plain] = parse({"matrix", "card"});
  EXPECT_EQ(bare, 0) << bareError;
  EXPECT_EQ(plain.name, "card");
  EXPECT_FALSE(plain.text);
  EXPECT_FALSE(plain.value);
  EXPECT_TRUE(plain.locales.empty());

  auto [full, fullError, given] = parse({"matrix", "card", "--locales", "de_DE", "ar_SA", "--schemes", "light",
                                         "--text=--odd", "--value", "0", "--locales", "fr_FR"});
  EXPECT_EQ(full, 0) << fullError;
  EXPECT_EQ(given.locales, (std::vector<std::string>{"de_DE", "ar_SA", "fr_FR"}));
  EXPECT_EQ(given.schemes, (std::vector<std::string>{"light"}));
  EXPECT_EQ(given.text, "--odd");
  EXPECT_EQ(given.value, 0.0);

  auto [notNumber, notNumberError, refused] = parse({"matrix", "card", "--value", "much"});
  EXPECT_EQ(notNumber, 2);
  EXPECT_FALSE(refused.ran);

  // A repeated option takes one word each time, dashes and all; the next word is positional again.
  auto [repeated, repeatedError, dashed] =
      parse({"matrix", "--arg", "-AppleLanguages", "--arg", "--screen", "card", "--pid", "-2147483648"});
  EXPECT_EQ(repeated, 0) << repeatedError;
  EXPECT_EQ(dashed.arguments, (std::vector<std::string>{"-AppleLanguages", "--screen"}));
  EXPECT_EQ(dashed.name, "card");
  EXPECT_EQ(dashed.pid, INT32_MIN);
  EXPECT_FALSE(plain.pid);
  for (std::string outside : {"2147483648", "0x10", "1e3"}) {
    auto [status, error, unran] = parse({"matrix", "card", "--pid", outside});
    EXPECT_EQ(status, 2) << outside;
    EXPECT_THAT(error, MatchesRegex("Error: [^\n]*32-bit[^\n]*\n")) << outside;
  }
}

// A group of two commands; each counts how often it was asked to declare its members.
class StoreChild final : public Subcommand {
 public:
  StoreChild(std::string_view name, std::string& ran) : name_(name), ran_(ran) {}
  std::string_view commandName() const override { return name_; }
  std::string_view abstract() const override { return name_ == "put" ? "Put a key." : "Drop a key."; }
  void declare(CommandDeclaration& declaration) override {
    ++declarations;
    declaration.option("--key", key, "The key.");
  }
  int run() override {
    ran_ = std::string(name_) + ":" + key;
    return 0;
  }
  int declarations = 0;
  std::string key;

 private:
  std::string_view name_;
  std::string& ran_;
};

class StoreGroup final : public Subcommand {
 public:
  explicit StoreGroup(std::string& ran) : put_("put", ran), drop_("drop", ran) {}
  std::string_view commandName() const override { return "store"; }
  std::string_view abstract() const override { return "Keep keys."; }
  void declare(CommandDeclaration&) override {}
  int run() override { return 2; }
  std::vector<Subcommand*> subcommands() override { return {&put_, &drop_}; }
  std::string_view defaultSubcommand() const override { return "put"; }
  StoreChild put_;
  StoreChild drop_;
};

TEST(CommandLineTest, OnlyTheCommandsTheArgumentsNameDeclareTheirMembers) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string ran;
    std::vector<std::string> outParts;
    int putDeclarations;
    int dropDeclarations;
  };
  const std::vector<Case> cases = {
      {{"store", "drop", "--key", "a"}, 0, "drop:a", {}, 0, 1},
      {{"store", "--key", "b"}, 0, "put:b", {}, 1, 0},
      {{"store", "--help"}, 0, "", {"put", "Put a key.", "drop", "Drop a key."}, 0, 0},
      {{"store", "drop", "-h"}, 0, "", {"Drop a key.", "--key <text>"}, 0, 1},
      {{"--help"}, 0, "", {"store", "Keep keys.", "list"}, 0, 0},
      {{"store", "put", "--key", "drop"}, 0, "put:drop", {}, 1, 1},
  };
  for (const Case& c : cases) {
    std::string ran;
    Seen seen;
    RootConfiguration root{"tool", "Do things.", "", "2.0", "list"};
    std::vector<std::unique_ptr<Subcommand>> subcommands;
    subcommands.push_back(std::make_unique<ListCommand>(seen));
    subcommands.push_back(std::make_unique<StoreGroup>(ran));
    auto* store = static_cast<StoreGroup*>(subcommands.back().get());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int status = parseAndRun(root, subcommands, c.arguments);
    std::string out = ::testing::internal::GetCapturedStdout();
    std::string err = ::testing::internal::GetCapturedStderr();
    std::string label = ::testing::PrintToString(c.arguments);
    EXPECT_EQ(status, c.status) << label << err;
    EXPECT_EQ(ran, c.ran) << label;
    for (const std::string& part : c.outParts) EXPECT_THAT(out, HasSubstr(part)) << label;
    EXPECT_EQ(store->put_.declarations, c.putDeclarations) << label;
    EXPECT_EQ(store->drop_.declarations, c.dropDeclarations) << label;
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
