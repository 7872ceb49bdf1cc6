#pragma once
// The command line of a runner program: `list`, `render <subject>
// [--colors]`, `placeholders <subject>` and `witness <subject> [lifetime]`.
// Each prints one text on standard output, or one message on standard error
// and ends with status 2.
//
//   int main(int argc, char** argv) {
//     AppKitTreeRunner::launch(argc, argv, [] { return std::vector{AppKitSubject::menu("Menu Bar", makeMenu)}; });
//   }

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "appkit/subjects/appkit_subject.hpp"

namespace quorbelui::appkit {

struct AppKitTreeRunner {
  enum class Status { ok, couldNotProduce };
  using Writer = std::function<void(const std::string&)>;
  using Presenter = std::function<void(const AppKitSubject&, double lifetime)>;

  static constexpr double defaultLifetime = 30;

  // Declared viewports apply to view subjects without their own; nothing is written to the output on failure.
  static Status run(const std::vector<std::string>& arguments, const std::vector<AppKitSubject>& subjects,
                    const Writer& output, const Writer& onError, const Presenter& present,
                    const std::map<std::string, ViewportSize>& viewports);

  // Makes the subjects, loads the declarations of the current folder, runs
  // the arguments after the program's name and ends the process (2 for
  // couldNotProduce); `witness` ends when its window does.
  [[noreturn]] static void launch(int argc, char** argv, const std::function<std::vector<AppKitSubject>()>& subjects);
};

}  // namespace quorbelui::appkit
