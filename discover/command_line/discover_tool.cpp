#include "discover/command_line/discover_tool.hpp"

#include <exception>
#include <variant>

#include "discover/command_line/census_run.hpp"
#include "discover/command_line/discover_arguments.hpp"
#include "discover/command_line/emission_run.hpp"
#include "discover/command_line/program_line.hpp"
#include "platform/foundation/overloaded.hpp"
#include "platform/foundation/release_version.hpp"

namespace quorbelui::discover::DiscoverTool {
namespace {

constexpr std::string_view kGeneratorPrefix = "QuorbelUI ";
constexpr std::string_view kProtocolLine = "quorbelui-discover protocol ";

DiscoverExit command(const DiscoverArguments& arguments, const std::optional<std::string>& generator,
                     const OutputWriter& out, const OutputWriter& err) {
  return std::visit(Overloaded{
                        [&](const DiscoverArguments::Help&) {
                          out(std::string(DiscoverArguments::usage) + "\n");
                          return DiscoverExit::pass;
                        },
                        [&](const DiscoverArguments::Version&) {
                          out(std::string(kProtocolLine) + std::to_string(DiscoverArguments::protocolVersion) + "\n");
                          return DiscoverExit::pass;
                        },
                        [&](const DiscoverArguments::Census& census) { return runCensus(census, out, err); },
                        [&](const DiscoverArguments::Emit& emit) { return runEmission(emit, generator, out, err); },
                    },
                    arguments.form);
}

}  // namespace

std::string generatorText() {
  return std::string(kGeneratorPrefix) + std::string(foundation::ReleaseVersion::current) + ", " +
         std::string(kProtocolLine) + std::to_string(DiscoverArguments::protocolVersion);
}

DiscoverExit run(const std::vector<std::string>& arguments, const std::optional<std::string>& generator,
                 const OutputWriter& out, const OutputWriter& err) {
  try {
    return command(DiscoverArguments::parse(arguments), generator, out, err);
  } catch (const std::exception& error) {
    err(programLine(error.what()));
    return DiscoverExit::couldNotProduce;
  }
}

}  // namespace quorbelui::discover::DiscoverTool
