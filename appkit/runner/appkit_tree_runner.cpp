#include "appkit/runner/appkit_tree_runner.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "appkit/runner/appkit_witness_window.hpp"
#include "appkit/runner/decimal_text.hpp"
#include "appkit/runner/viewport_declarations.hpp"
#include "appkit/subjects/placeholder_inputs.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "platform/foundation/heap_pages.hpp"

namespace quorbelui::appkit {

namespace {

constexpr const char* kUsage =
    "usage: <runner> list | render <subject> | placeholders <subject> | witness <subject> [lifetime]\n";
constexpr const char* kRenderNeedsName = "render requires a subject name\n";
constexpr const char* kPlaceholdersNeedsName = "placeholders requires a subject name\n";
constexpr const char* kWitnessNeedsName = "witness requires a subject name\n";
constexpr const char* kUnknownVerbStart = "unknown verb '";
constexpr const char* kUnknownVerbEnd = "' \u2014 expected list, render, placeholders or witness\n";
constexpr const char* kUnknownSubjectStart = "unknown subject '";
constexpr const char* kUnknownSubjectMiddle = "' \u2014 known: ";
constexpr const char* kCannotEncodeTree = "could not encode the tree: ";
constexpr const char* kCannotEncodePlaceholders = "could not encode the placeholders\n";
constexpr const char* kIsAMenuEnd = "' is a menu; use render, which reads it without opening\n";
constexpr const char* kBadLifetime = "witness lifetime must be a positive number of seconds\n";
constexpr const char* kCannotWriteOutput = "could not write standard output: ";
constexpr const char* kColorsFlag = "--colors";
constexpr std::size_t kHeapReserve = std::size_t(64) << 20;

using Status = AppKitTreeRunner::Status;

std::vector<AppKitSubject> withDeclaredViewports(std::vector<AppKitSubject> subjects,
                                                 const std::map<std::string, ViewportSize>& viewports) {
  for (AppKitSubject& subject : subjects) {
    auto declared = viewports.find(subject.name);
    if (declared != viewports.end() && !subject.viewport && !subject.isMenu()) subject.viewport = declared->second;
  }
  return subjects;
}

std::string joinedSubjectNames(const std::vector<AppKitSubject>& subjects, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < subjects.size(); ++i) {
    if (i > 0) out += separator;
    out += subjects[i].name;
  }
  return out;
}

const AppKitSubject* lookUp(const std::vector<AppKitSubject>& subjects, const std::string& name) {
  auto it = std::find_if(subjects.begin(), subjects.end(), [&](const AppKitSubject& s) { return s.name == name; });
  return it == subjects.end() ? nullptr : &*it;
}

// The subject the second argument names; none after writing the message for a missing name or an unknown one.
const AppKitSubject* namedSubject(const std::vector<std::string>& arguments, const std::vector<AppKitSubject>& subjects,
                                  const char* missingName, const AppKitTreeRunner::Writer& onError) {
  if (arguments.size() < 2) {
    onError(missingName);
    return nullptr;
  }
  const AppKitSubject* subject = lookUp(subjects, arguments[1]);
  if (!subject) onError(kUnknownSubjectStart + arguments[1] + kUnknownSubjectMiddle + joinedSubjectNames(subjects, ", ") + "\n");
  return subject;
}

Status render(const std::vector<std::string>& arguments, const std::vector<AppKitSubject>& subjects,
              const AppKitTreeRunner::Writer& output, const AppKitTreeRunner::Writer& onError) {
  const AppKitSubject* subject = namedSubject(arguments, subjects, kRenderNeedsName, onError);
  if (!subject) return Status::couldNotProduce;
  bool colors = std::find(arguments.begin() + 2, arguments.end(), kColorsFlag) != arguments.end();
  SemanticNode tree;
  if (subject->isMenu()) {
    tree = AppKitRenderer::tree(*subject->buildMenu());
  } else {
    std::shared_ptr<NSView> view = subject->build();
    tree = colors ? AppKitRenderer::coloredTree(*view, subject->viewport) : AppKitRenderer::tree(*view, subject->viewport);
  }
  tree = PlaceholderInputs::stamp(tree, subject->placeholders);
  std::string json;
  try {
    json = writeSemanticNode(tree);
  } catch (const foundation::JsonError& error) {
    onError(kCannotEncodeTree + error.description() + "\n");
    return Status::couldNotProduce;
  }
  output(json);
  return Status::ok;
}

Status placeholders(const std::vector<std::string>& arguments, const std::vector<AppKitSubject>& subjects,
                    const AppKitTreeRunner::Writer& output, const AppKitTreeRunner::Writer& onError) {
  const AppKitSubject* subject = namedSubject(arguments, subjects, kPlaceholdersNeedsName, onError);
  if (!subject) return Status::couldNotProduce;
  std::string json;
  try {
    foundation::JsonWriter writer;
    writer.strings(subject->placeholders);
    writer.endDocument();
    json = writer.take();
  } catch (const foundation::JsonError&) {
    onError(kCannotEncodePlaceholders);
    return Status::couldNotProduce;
  }
  output(json);
  return Status::ok;
}

Status witness(const std::vector<std::string>& arguments, const std::vector<AppKitSubject>& subjects,
               const AppKitTreeRunner::Writer& onError, const AppKitTreeRunner::Presenter& present) {
  const AppKitSubject* subject = namedSubject(arguments, subjects, kWitnessNeedsName, onError);
  if (!subject) return Status::couldNotProduce;
  if (subject->isMenu()) {
    onError("'" + subject->name + kIsAMenuEnd);
    return Status::couldNotProduce;
  }
  double lifetime = AppKitTreeRunner::defaultLifetime;
  if (arguments.size() > 2) {
    std::optional<double> given = wholeDecimal(arguments[2]);
    if (!given || !std::isfinite(*given) || *given <= 0) {
      onError(kBadLifetime);
      return Status::couldNotProduce;
    }
    lifetime = *given;
  }
  present(*subject, lifetime);
  return Status::ok;
}

// Writes the whole text; false when the descriptor refuses it.
bool writeAll(int descriptor, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(descriptor, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += std::size_t(n);
  }
  return true;
}

[[noreturn]] void finish(Status status) { std::exit(status == Status::ok ? 0 : 2); }

}  // namespace

Status AppKitTreeRunner::run(const std::vector<std::string>& arguments, const std::vector<AppKitSubject>& given,
                             const Writer& output, const Writer& onError, const Presenter& present,
                             const std::map<std::string, ViewportSize>& viewports) {
  std::vector<AppKitSubject> subjects = withDeclaredViewports(given, viewports);
  if (arguments.empty()) {
    onError(kUsage);
    return Status::couldNotProduce;
  }
  const std::string& verb = arguments[0];
  if (verb == "list") {
    output(joinedSubjectNames(subjects, "\n") + "\n");
    return Status::ok;
  }
  if (verb == "render") return render(arguments, subjects, output, onError);
  if (verb == "placeholders") return placeholders(arguments, subjects, output, onError);
  if (verb == "witness") return witness(arguments, subjects, onError, present);
  onError(kUnknownVerbStart + verb + kUnknownVerbEnd);
  return Status::couldNotProduce;
}

void AppKitTreeRunner::launch(int argc, char** argv, const std::function<std::vector<AppKitSubject>()>& makeSubjects) {
  // Rendering builds trees of many small nodes (see the heap tuning).
  foundation::preferHugeHeapPages(kHeapReserve);
  // A closed standard output is a write error to report, not a signal that ends the process.
  std::signal(SIGPIPE, SIG_IGN);
  auto toError = [](const std::string& text) { writeAll(STDERR_FILENO, text); };
  std::vector<AppKitSubject> subjects;
  std::map<std::string, ViewportSize> viewports;
  try {
    subjects = makeSubjects();
    viewports = ViewportDeclarations::load(std::filesystem::current_path());
  } catch (const Error& error) {
    toError(std::string(error.what()) + "\n");
    finish(Status::couldNotProduce);
  }
  int outputError = 0;
  auto toOutput = [&outputError](const std::string& text) {
    if (!writeAll(STDOUT_FILENO, text)) outputError = errno != 0 ? errno : EIO;
  };
  auto present = [](const AppKitSubject& subject, double lifetime) {
    AppKitWitnessWindow::present(subject.build(), subject.viewport, lifetime);
  };
  std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
  Status status = run(arguments, subjects, toOutput, toError, present, viewports);
  if (outputError != 0) {
    toError(kCannotWriteOutput + std::string(std::strerror(outputError)) + "\n");
    finish(Status::couldNotProduce);
  }
  finish(status);
}

}  // namespace quorbelui::appkit
