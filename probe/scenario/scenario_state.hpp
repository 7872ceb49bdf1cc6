#pragma once
// The mutable state of one hosted scenario: named bool, string and double
// cells behind bindings, and the registry through which probe actions reach
// the view. Actions resolve an id through, in this order, the action sites of
// probed views (a site counts once the view tree reports it as the only one
// of its id), manual actions, then the cells. Every write through a binding
// announces one change; a whole action announces one change however many
// writes it makes. Ids compare under canonical equivalence.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/binding.hpp"
#include "platform/ui/environment.hpp"
#include "platform/ui/observable_object.hpp"
#include "probe/scenario/probe_site_action.hpp"

namespace quorbelui::probe {

class ScenarioState : public platform::ui::ObservableObject {
 public:
  // How an action is stored and performed: the same four forms a site offers.
  using ActionRecord = ProbeSiteAction::Value;

  // One action-carrying probed view, kept by the view across re-renders.
  // Tokens compare by identity.
  class SiteToken {
   public:
    const std::weak_ptr<ScenarioState>& owner() const { return owner_; }
    const std::optional<std::string>& id() const { return id_; }
    bool hasAction() const { return action_.has_value(); }
    bool isRetired() const { return isRetired_; }

   private:
    friend class ScenarioState;
    // Dead for good: the action is released with it.
    void retire() {
      action_.reset();
      isRetired_ = true;
    }
    std::weak_ptr<ScenarioState> owner_;
    std::optional<std::string> id_;
    std::optional<ActionRecord> action_;
    bool isRetired_ = false;
  };
  using SiteTokens = std::map<std::string, std::set<std::shared_ptr<SiteToken>>>;

  static std::shared_ptr<ScenarioState> create();

  // Bindings over the cell of an id, made with the default on first use.
  platform::ui::Binding<bool> boolBinding(const std::string& id, bool defaultValue = false);
  platform::ui::Binding<std::string> stringBinding(const std::string& id, std::string defaultValue = {});
  platform::ui::Binding<double> doubleBinding(const std::string& id, double defaultValue = 0);

  // Manual actions; each replaces what the id had before.
  void registerTap(const std::string& id, std::function<void()> perform);
  void registerAction(const std::string& probeID, const ProbeSiteAction& action);

  // Each actionable id with its verbs: "tap", "toggle", "setText", "setSlider".
  std::map<std::string, std::vector<std::string>> actionableProbes() const;

  // The four actions; each throws `ProbeActionError` before changing anything.
  void tap(const std::string& id);
  void setText(const std::string& id, std::string text);
  void toggle(const std::string& id);
  void setSlider(const std::string& id, double value);

  // Called by a probed view's body with its token and action.
  void admitSite(const std::string& id, const std::shared_ptr<SiteToken>& token, const ProbeSiteAction& action);
  // Called by the root with the tokens the view tree reported, by id.
  void reconcileSites(const SiteTokens& reported);
  // Retires every site for good; from then on no id has an action.
  void retireSites();

  // What an id's action is, if it has one.
  std::optional<ActionRecord> actionRecord(const std::string& probeID) const;

 private:
  template <typename T>
  struct Cell {
    T value;
  };
  template <typename T>
  using Cells = std::map<std::string, std::shared_ptr<Cell<T>>>;
  struct SiteSlot {
    std::shared_ptr<SiteToken> admitted;
    std::weak_ptr<SiteToken> pending;
  };

  ScenarioState() = default;
  template <typename T>
  platform::ui::Binding<T> bindingOver(std::shared_ptr<Cell<T>> cell) const;
  template <typename T>
  platform::ui::Binding<T> binding(Cells<T>& cells, const std::string& id, T defaultValue);
  // Runs the work of an action under one announcement.
  void perform(const std::function<void()>& work);

  std::weak_ptr<ScenarioState> self_;
  Cells<bool> bools_;
  Cells<std::string> strings_;
  Cells<double> doubles_;
  std::map<std::string, ActionRecord> manual_;
  std::map<std::string, SiteSlot> sites_;
  bool sitesRetired_ = false;
  bool performingAction_ = false;
};

// The state of the hosted scenario; absent where no host provided one.
inline const platform::ui::EnvironmentKey<std::shared_ptr<ScenarioState>> quorbelScenarioState{nullptr};

}  // namespace quorbelui::probe
