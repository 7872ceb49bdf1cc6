#pragma once
// The one error of the stand-in: bad input, a device in the wrong state, or a
// state folder it will not use. The program writes what() as its one line on
// standard error and exits with a non-zero status, state untouched.

#include <string>

#include "platform/foundation/error.hpp"

namespace quorbelui::sim_standin {

class StandinError : public Error {
 public:
  enum class Case {
    homeUnset,
    homeUnusable,
    stateCorrupt,
    usage,
    unknownDevice,
    wrongState,
    notInstalled,
    invalidValue,
    faultsInvalid,
  };

  static StandinError homeUnset();
  static StandinError homeUnusable(const std::string& path, const std::string& reason);
  static StandinError stateCorrupt(const std::string& path, const std::string& reason);
  static StandinError usage(const std::string& detail);
  static StandinError unknownDevice(const std::string& query);
  static StandinError noneBooted();
  // `operation` could not run because the device is `state`.
  static StandinError wrongState(const std::string& operation, const std::string& state);
  static StandinError notInstalled(const std::string& bundleID);
  static StandinError invalidValue(const std::string& what, const std::string& value);
  static StandinError faultsInvalid(const std::string& reason);

  Case errorCase() const { return case_; }

 private:
  StandinError(Case c, const std::string& description) : Error(description), case_(c) {}
  Case case_;
};

}  // namespace quorbelui::sim_standin
