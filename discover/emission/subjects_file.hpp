#pragma once
// The generated subjects source file: its text and its writing.

#include <string>
#include <vector>

#include "discover/emission/emission_records.hpp"

namespace quorbelui::discover::TypedSubjectEmitter {

// One registered view as the file writes it.
struct SubjectEntry {
  std::string name;
  std::vector<std::string> placeholders;
  // The Swift expression that builds the view.
  std::string expression;
};

struct SubjectsFileInput {
  // In name order.
  std::vector<SubjectEntry> subjects;
  // The plain imports, then the added ones.
  std::vector<std::string> imports;
  // The testable imports, then the added ones.
  std::vector<std::string> testableImports;
  std::string generator;
};

std::string subjectsFileText(SubjectsFileInput const& input);

// Creates the missing folders above the output, then replaces the file
// atomically; throws EmissionError::cannotWrite, leaving an earlier file as it was.
void write(Emission const& emission, std::string const& outputPath);

}  // namespace quorbelui::discover::TypedSubjectEmitter
