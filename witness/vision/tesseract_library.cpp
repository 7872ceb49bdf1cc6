#include "witness/vision/tesseract_library.hpp"

#include <dlfcn.h>

#include <string>
#include <variant>

#include "platform/foundation/error.hpp"

#ifndef QUORBELUI_TESSERACT_LIBRARY
#define QUORBELUI_TESSERACT_LIBRARY "libtesseract.so.5"
#endif

namespace quorbelui::witness {
namespace {

// The loader's message, on one line.
std::string tesseractLoaderMessage() {
  const char* said = ::dlerror();
  std::string message = said ? said : "unknown error";
  for (char& c : message)
    if (c == '\n' || c == '\r') c = ' ';
  return message;
}

// Closes the library unless released: a library that lacks a function is not kept.
struct TesseractHandle {
  void* handle;
  ~TesseractHandle() {
    if (handle) ::dlclose(handle);
  }
};

template <typename Function>
void resolveTesseractFunction(void* handle, const char* fileName, const char* name, Function& into) {
  void* symbol = ::dlsym(handle, name);
  if (symbol == nullptr)
    throw Error(std::string("text recognition is unavailable: ") + fileName + " has no " + name);
  into = reinterpret_cast<Function>(symbol);
}

// The loaded library or the error of the one attempt: a process that lacks
// the library reports the same error each time without trying again.
using TesseractOutcome = std::variant<TesseractLibrary, std::string>;

TesseractOutcome attemptTesseractLoad() {
  try {
    return TesseractLibrary::opened(TesseractLibrary::fileName);
  } catch (const Error& error) {
    return std::string(error.what());
  }
}

}  // namespace

const char* const TesseractLibrary::fileName = QUORBELUI_TESSERACT_LIBRARY;

TesseractLibrary TesseractLibrary::opened(const char* fileName) {
  TesseractHandle library{::dlopen(fileName, RTLD_NOW | RTLD_LOCAL)};
  if (library.handle == nullptr)
    throw Error(std::string("text recognition is unavailable: ") + fileName + " could not be loaded (" +
                tesseractLoaderMessage() + ")");
  TesseractLibrary functions{};
  void* handle = library.handle;
  resolveTesseractFunction(handle, fileName, "TessBaseAPICreate", functions.create);
  resolveTesseractFunction(handle, fileName, "TessBaseAPIDelete", functions.destroy);
  resolveTesseractFunction(handle, fileName, "TessBaseAPIInit3", functions.init);
  resolveTesseractFunction(handle, fileName, "TessBaseAPISetVariable", functions.setVariable);
  resolveTesseractFunction(handle, fileName, "TessBaseAPISetImage", functions.setImage);
  resolveTesseractFunction(handle, fileName, "TessBaseAPISetSourceResolution", functions.setSourceResolution);
  resolveTesseractFunction(handle, fileName, "TessBaseAPIRecognize", functions.recognize);
  resolveTesseractFunction(handle, fileName, "TessBaseAPIGetIterator", functions.iterator);
  resolveTesseractFunction(handle, fileName, "TessBaseAPIClear", functions.clear);
  resolveTesseractFunction(handle, fileName, "TessResultIteratorDelete", functions.deleteIterator);
  resolveTesseractFunction(handle, fileName, "TessResultIteratorGetPageIterator", functions.pageIterator);
  resolveTesseractFunction(handle, fileName, "TessResultIteratorNext", functions.next);
  resolveTesseractFunction(handle, fileName, "TessResultIteratorGetUTF8Text", functions.text);
  resolveTesseractFunction(handle, fileName, "TessResultIteratorConfidence", functions.confidence);
  resolveTesseractFunction(handle, fileName, "TessPageIteratorBoundingBox", functions.boundingBox);
  resolveTesseractFunction(handle, fileName, "TessPageIteratorIsAtFinalElement", functions.isAtFinalElement);
  resolveTesseractFunction(handle, fileName, "TessDeleteText", functions.deleteText);
  // Kept open for the rest of the process: engines live in thread-local
  // storage until their threads end.
  library.handle = nullptr;
  return functions;
}

const TesseractLibrary& TesseractLibrary::loaded() {
  static const TesseractOutcome outcome = attemptTesseractLoad();
  if (const auto* failure = std::get_if<std::string>(&outcome)) throw Error(*failure);
  return std::get<TesseractLibrary>(outcome);
}

}  // namespace quorbelui::witness
