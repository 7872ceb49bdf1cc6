#pragma once
// A small scanned project held in memory, with a synthesizer over it, for the
// synthesis tests.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "discover/synthesis/placeholder_synthesizer.hpp"

namespace quorbelui::discover {

using SourceFiles = std::vector<std::pair<std::string, std::string>>;

class SynthesisProject {
 public:
  // The context's index is set to the project's own.
  explicit SynthesisProject(SourceFiles const& files, SynthesisContext context = {}, TargetTable targets = {});

  ProjectIndex const& index() const { return *index_; }
  PlaceholderSynthesizer const& synthesizer() const { return *synthesizer_; }
  // The one declaration of that qualified name; fails the test when there is not exactly one.
  TypeDecl const& type(std::string const& qualified) const;

 private:
  std::unique_ptr<ProjectIndex> index_;
  std::unique_ptr<PlaceholderSynthesizer> synthesizer_;
};

// The type written in `text`, as a declaration would give it.
TypeRef writtenType(std::string const& text);

// "text" with " [placeholder]", " [fixture]" and " needs A,@B" where they
// apply, or "! <kind> <type> @<path>: <reason>" for a failure.
std::string describe(Outcome<Built> const& outcome);
std::string describe(BlockedValue const& value);
std::string describe(ImportNeeds const& needs);

}  // namespace quorbelui::discover
