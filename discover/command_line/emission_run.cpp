#include "discover/command_line/emission_run.hpp"

#include "discover/scan/source_scan.hpp"
#include "discover/command_line/program_line.hpp"
#include "discover/command_line/resolve_root.hpp"
#include "discover/emission/module_names.hpp"
#include "discover/emission/subject_emission.hpp"
#include "discover/emission/subjects_file.hpp"
#include "discover/emission/summary_text.hpp"
#include "platform/foundation/json_writer.hpp"

namespace quorbelui::discover {
namespace {

constexpr std::string_view kProtocolGenerator = "quorbelui-discover protocol ";

}  // namespace

std::string encodeSummary(TypedSubjectEmitter::Summary const& summary, bool pretty) {
  return foundation::jsonDocument(summary, pretty ? foundation::JsonStyle::pretty : foundation::JsonStyle::compact);
}

DiscoverExit runEmission(DiscoverArguments::Emit const& emit, std::optional<std::string> const& generator,
                         OutputWriter const& out, OutputWriter const& err) {
  TypedSubjectEmitter::validatedModuleNames(emit.imports);
  TypedSubjectEmitter::validatedModuleNames(emit.testableImports);
  std::string root = resolveRoot(emit.path);
  std::string output = standardizedPath(emit.output);
  TypedCensus::Scan scan = TypedCensus::scan(root, output);
  TypedSubjectEmitter::Options options{
      emit.imports, emit.testableImports, output,
      generator.value_or(std::string(kProtocolGenerator) + std::to_string(DiscoverArguments::protocolVersion))};
  TypedSubjectEmitter::Emission emission = TypedSubjectEmitter::emit(scan.report, scan.index, options);
  TypedSubjectEmitter::write(emission, output);
  for (std::string const& diagnostic : emission.summary.diagnostics) err(programLine(diagnostic));
  out(emit.summary ? TypedSubjectEmitter::summaryText(emission.summary) : encodeSummary(emission.summary, emit.pretty));
  return DiscoverExit::pass;
}

}  // namespace quorbelui::discover
