#pragma once
// The error of reading or writing JSON.

#include <string>
#include <string_view>

#include "platform/foundation/error.hpp"
#include "platform/foundation/json_path.hpp"

namespace quorbelui::foundation {

class JsonError : public Error {
 public:
  enum class Case { dataCorrupted, keyNotFound, typeMismatch, invalidValue };

  // Text that is not JSON, or a value its form does not allow.
  static JsonError dataCorrupted(const std::string& description, std::string codingPath = {});
  // Text that is not JSON at all: "JSON text is malformed: <detail>".
  static JsonError malformed(std::string_view detail);
  // "missing required key '<key>'", at the object's place; the path names the key.
  static JsonError keyNotFound(std::string_view key, const JsonPath& object);
  // "expected <expected>", at the value's place ("expected a string, found number at 'id'").
  static JsonError typeMismatch(std::string_view expected, const JsonPath& path);
  // A value the writer cannot write.
  static JsonError invalidValue(const std::string& description);

  Case errorCase() const { return case_; }
  std::string description() const { return what(); }
  // Where the error lies, such as "children[2].frame"; empty at the top level.
  const std::string& codingPath() const { return codingPath_; }

 private:
  JsonError(Case errorCase, const std::string& description, std::string codingPath)
      : Error(description), case_(errorCase), codingPath_(std::move(codingPath)) {}
  Case case_;
  std::string codingPath_;
};

}  // namespace quorbelui::foundation
