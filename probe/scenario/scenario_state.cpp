#include "probe/scenario/scenario_state.hpp"

#include <algorithm>

#include "platform/foundation/unicode.hpp"
#include "probe/scenario/probe_action_error.hpp"

namespace quorbelui::probe {
namespace ui = platform::ui;
namespace {

constexpr const char* kTap = "tap";
constexpr const char* kToggle = "toggle";
constexpr const char* kSetText = "setText";
constexpr const char* kSetSlider = "setSlider";
constexpr const char* kExpectString = "string";
constexpr const char* kExpectBool = "bool";
constexpr const char* kExpectDouble = "double";

std::vector<std::string> verbsOf(const ScenarioState::ActionRecord& record) {
  switch (static_cast<ProbeSiteAction::Case>(record.index())) {
    case ProbeSiteAction::Case::boolean: return {kTap, kToggle};
    case ProbeSiteAction::Case::text: return {kSetText};
    case ProbeSiteAction::Case::slider: return {kSetSlider};
    case ProbeSiteAction::Case::tap: return {kTap};
  }
  return {};
}

// Ids compare under canonical equivalence: every table keys them in NFC.
std::string canonical(const std::string& id) { return foundation::toNFC(id); }

// Restores a flag when the scope ends, also by an exception.
class FlagRestore {
 public:
  FlagRestore(bool& flag, bool value) : flag_(flag), value_(value) {}
  ~FlagRestore() { flag_ = value_; }
  FlagRestore(const FlagRestore&) = delete;
  FlagRestore& operator=(const FlagRestore&) = delete;

 private:
  bool& flag_;
  bool value_;
};

}  // namespace

std::shared_ptr<ScenarioState> ScenarioState::create() {
  std::shared_ptr<ScenarioState> state(new ScenarioState());
  state->self_ = state;
  return state;
}

template <typename T>
ui::Binding<T> ScenarioState::bindingOver(std::shared_ptr<Cell<T>> cell) const {
  std::weak_ptr<ScenarioState> weak = self_;
  return ui::Binding<T>([cell] { return cell->value; },
                        [cell, weak](T value) {
                          if (auto state = weak.lock(); state && !state->performingAction_) state->sendWillChange();
                          cell->value = std::move(value);
                        });
}

template <typename T>
ui::Binding<T> ScenarioState::binding(Cells<T>& cells, const std::string& id, T defaultValue) {
  auto& cell = cells[canonical(id)];
  if (!cell) cell = std::make_shared<Cell<T>>(Cell<T>{std::move(defaultValue)});
  return bindingOver(cell);
}

ui::Binding<bool> ScenarioState::boolBinding(const std::string& id, bool defaultValue) {
  return binding(bools_, id, defaultValue);
}
ui::Binding<std::string> ScenarioState::stringBinding(const std::string& id, std::string defaultValue) {
  return binding(strings_, id, std::move(defaultValue));
}
ui::Binding<double> ScenarioState::doubleBinding(const std::string& id, double defaultValue) {
  return binding(doubles_, id, defaultValue);
}

void ScenarioState::registerTap(const std::string& id, std::function<void()> perform) {
  manual_.insert_or_assign(canonical(id), ActionRecord(ProbeTapAction(std::move(perform))));
}

void ScenarioState::registerAction(const std::string& probeID, const ProbeSiteAction& action) {
  manual_.insert_or_assign(canonical(probeID), action.value);
}

std::optional<ScenarioState::ActionRecord> ScenarioState::actionRecord(const std::string& probeID) const {
  if (sitesRetired_) return std::nullopt;
  const std::string id = canonical(probeID);
  if (auto slot = sites_.find(id); slot != sites_.end()) {
    if (!slot->second.admitted) return std::nullopt;
    return slot->second.admitted->action_;
  }
  if (auto found = manual_.find(id); found != manual_.end()) return found->second;
  if (auto found = bools_.find(id); found != bools_.end()) return ActionRecord(bindingOver(found->second));
  if (auto found = strings_.find(id); found != strings_.end()) return ActionRecord(bindingOver(found->second));
  if (auto found = doubles_.find(id); found != doubles_.end()) return ActionRecord(bindingOver(found->second));
  return std::nullopt;
}

std::map<std::string, std::vector<std::string>> ScenarioState::actionableProbes() const {
  std::set<std::string> ids;
  for (const auto& entry : bools_) ids.insert(entry.first);
  for (const auto& entry : strings_) ids.insert(entry.first);
  for (const auto& entry : doubles_) ids.insert(entry.first);
  for (const auto& entry : manual_) ids.insert(entry.first);
  for (const auto& entry : sites_) ids.insert(entry.first);
  std::map<std::string, std::vector<std::string>> result;
  for (const auto& id : ids) {
    if (auto record = actionRecord(id)) result.emplace(id, verbsOf(*record));
  }
  return result;
}

void ScenarioState::perform(const std::function<void()>& work) {
  const bool wasPerforming = performingAction_;
  performingAction_ = true;
  FlagRestore restore(performingAction_, wasPerforming);
  if (!wasPerforming) sendWillChange();
  work();
}

void ScenarioState::tap(const std::string& id) {
  auto record = actionRecord(id);
  if (record) {
    if (auto* flag = std::get_if<ui::Binding<bool>>(&*record)) return perform([flag] { flag->set(!flag->get()); });
    if (auto* closure = std::get_if<ProbeTapAction>(&*record))
      return perform([closure] {
        if (*closure) (*closure)();
      });
  }
  throw ProbeActionError::unknownProbe(id);
}

void ScenarioState::setText(const std::string& id, std::string text) {
  auto record = actionRecord(id);
  if (!record) throw ProbeActionError::unknownProbe(id);
  auto* binding = std::get_if<ui::Binding<std::string>>(&*record);
  if (!binding) throw ProbeActionError::typeMismatch(id, kExpectString);
  perform([binding, &text] { binding->set(std::move(text)); });
}

void ScenarioState::toggle(const std::string& id) {
  auto record = actionRecord(id);
  if (!record) throw ProbeActionError::unknownProbe(id);
  auto* binding = std::get_if<ui::Binding<bool>>(&*record);
  if (!binding) throw ProbeActionError::typeMismatch(id, kExpectBool);
  perform([binding] { binding->set(!binding->get()); });
}

void ScenarioState::setSlider(const std::string& id, double value) {
  auto record = actionRecord(id);
  if (!record) throw ProbeActionError::unknownProbe(id);
  auto* binding = std::get_if<ui::Binding<double>>(&*record);
  if (!binding) throw ProbeActionError::typeMismatch(id, kExpectDouble);
  perform([binding, value] { binding->set(value); });
}

void ScenarioState::admitSite(const std::string& probeID, const std::shared_ptr<SiteToken>& token,
                              const ProbeSiteAction& action) {
  if (sitesRetired_ || !token || token->isRetired_) return;
  const std::string id = canonical(probeID);
  if (auto owner = token->owner_.lock(); owner && owner.get() != this) return;
  if (token->id_ && *token->id_ != id) return;
  token->owner_ = self_;
  token->id_ = id;
  token->action_ = action.value;
  SiteSlot& slot = sites_[id];
  const std::shared_ptr<SiteToken> pending = slot.pending.lock();
  if (token == slot.admitted || token == pending) return;
  if (pending) pending->retire();
  slot.pending = token;
}

void ScenarioState::reconcileSites(const SiteTokens& reportedTokens) {
  if (sitesRetired_) return;
  SiteTokens reported;
  for (const auto& [id, tokens] : reportedTokens) reported[canonical(id)].insert(tokens.begin(), tokens.end());
  for (auto& [id, slot] : sites_) {
    const auto& tokens = reported[id];
    if (!tokens.empty() &&
        std::all_of(tokens.begin(), tokens.end(), [](const auto& token) { return token->isRetired_; }))
      continue;
    std::shared_ptr<SiteToken> candidate;
    const std::shared_ptr<SiteToken> pending = slot.pending.lock();
    if (tokens.size() == 1) {
      const auto& token = *tokens.begin();
      const auto owner = token->owner_.lock();
      if (owner.get() == this && token->id_ == id && !token->isRetired_ &&
          (token == slot.admitted || token == pending)) {
        candidate = token;
      }
    }
    if (slot.admitted && slot.admitted != candidate) slot.admitted->retire();
    slot.admitted = candidate;
    if (candidate && candidate == pending) slot.pending.reset();
  }
}

void ScenarioState::retireSites() {
  sitesRetired_ = true;
  for (auto& [id, slot] : sites_) {
    if (slot.admitted) slot.admitted->retire();
    if (auto pending = slot.pending.lock()) pending->retire();
  }
  sites_.clear();
}

}  // namespace quorbelui::probe
