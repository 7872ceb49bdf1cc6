#pragma once
// The text recognition engine's library, loaded when recognition first runs
// rather than linked: it brings a long chain of libraries (images, archives,
// HTTP, TLS) that every start of a program would otherwise map and relocate.
// Only the engine's C interface is used, since its symbols resolve by name.

#include <tesseract/capi.h>

namespace quorbelui::witness {

struct TesseractLibrary {
  decltype(&TessBaseAPICreate) create;
  decltype(&TessBaseAPIDelete) destroy;
  decltype(&TessBaseAPIInit3) init;
  decltype(&TessBaseAPISetVariable) setVariable;
  decltype(&TessBaseAPISetImage) setImage;
  decltype(&TessBaseAPISetSourceResolution) setSourceResolution;
  decltype(&TessBaseAPIRecognize) recognize;
  decltype(&TessBaseAPIGetIterator) iterator;
  decltype(&TessBaseAPIClear) clear;
  decltype(&TessResultIteratorDelete) deleteIterator;
  decltype(&TessResultIteratorGetPageIterator) pageIterator;
  decltype(&TessResultIteratorNext) next;
  decltype(&TessResultIteratorGetUTF8Text) text;
  decltype(&TessResultIteratorConfidence) confidence;
  decltype(&TessPageIteratorBoundingBox) boundingBox;
  decltype(&TessPageIteratorIsAtFinalElement) isAtFinalElement;
  decltype(&TessDeleteText) deleteText;

  // The library's file name, as the dynamic loader looks it up.
  static const char* const fileName;

  // The library, loaded on the first call in the process; throws Error with a
  // one-line message when it is absent or lacks a function, on every call.
  static const TesseractLibrary& loaded();
  // Loads the library of that file name; throws as `loaded` does.
  static TesseractLibrary opened(const char* fileName);
};

}  // namespace quorbelui::witness
