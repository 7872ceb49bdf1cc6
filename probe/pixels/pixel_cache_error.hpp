#pragma once
// The error of the pixel cache's writing operations.

#include <string>

#include "platform/foundation/error.hpp"

namespace quorbelui::probe {

class PixelCacheError : public Error {
 public:
  enum class Case { unwritable, corruptEntry };

  static PixelCacheError unwritable(std::string path, std::string reason);
  static PixelCacheError corruptEntry(std::string name);

  Case errorCase() const { return case_; }
  // The folder of `unwritable`, the entry of `corruptEntry`.
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }
  std::string description() const { return what(); }

  friend bool operator==(const PixelCacheError& a, const PixelCacheError& b) {
    return a.case_ == b.case_ && a.path_ == b.path_ && a.reason_ == b.reason_;
  }

 private:
  PixelCacheError(Case c, std::string path, std::string reason, const std::string& text)
      : Error(text), case_(c), path_(std::move(path)), reason_(std::move(reason)) {}
  Case case_;
  std::string path_;
  std::string reason_;
};

}  // namespace quorbelui::probe
