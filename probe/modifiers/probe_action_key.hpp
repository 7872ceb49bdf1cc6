#pragma once
// The preference under which action-carrying probes report their site tokens
// by id; tokens of one id are united.

#include "platform/ui/preference.hpp"
#include "probe/scenario/scenario_state.hpp"

namespace quorbelui::probe {

inline const platform::ui::PreferenceKey<ScenarioState::SiteTokens> ProbeActionPreferenceKey{
    ScenarioState::SiteTokens{}, [](ScenarioState::SiteTokens& value, const ScenarioState::SiteTokens& next) {
      for (const auto& [id, tokens] : next) value[id].insert(tokens.begin(), tokens.end());
    }};

}  // namespace quorbelui::probe
