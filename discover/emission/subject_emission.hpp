#pragma once
// The emission: which uncovered SwiftUI views become subjects, their
// constructions, the views left out and why, and the generated file's text.

#include "discover/census/census_report.hpp"
#include "discover/census/project_index.hpp"
#include "discover/emission/emission_records.hpp"
#include "discover/emission/emitter_options.hpp"

namespace quorbelui::discover::TypedSubjectEmitter {

// Throws only InvalidImport; every problem of a single view goes into the summary.
Emission emit(TypedCensus::Report const& report, ProjectIndex const& index, Options const& options);

}  // namespace quorbelui::discover::TypedSubjectEmitter
