#pragma once
// The check matrix: one declared check turned into variants that differ only
// in viewport size, colour scheme or reduced motion.

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "project/checks/project_checks.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli {

enum class CheckMatrixPreset { fourViewport, appearance, full, reducedMotion };

inline constexpr std::array<CheckMatrixPreset, 4> allCheckMatrixPresets{
    CheckMatrixPreset::fourViewport, CheckMatrixPreset::appearance, CheckMatrixPreset::full,
    CheckMatrixPreset::reducedMotion};

// "four-viewport", "appearance", "full", "reduced-motion".
std::string_view rawValue(CheckMatrixPreset preset);
// Exact, case-sensitive match of a raw value; anything else gives none.
std::optional<CheckMatrixPreset> checkMatrixPresetFromText(std::string_view text);

void writeJson(foundation::JsonWriter& out, CheckMatrixPreset preset);
CheckMatrixPreset checkMatrixPresetFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});

// One variant of a check.
struct CheckMatrixCell {
  std::string id;
  std::optional<std::int64_t> width;
  std::optional<std::int64_t> height;
  std::string colorScheme;
  std::optional<bool> reducedMotion;

  friend bool operator==(const CheckMatrixCell&, const CheckMatrixCell&) = default;
};

void writeJson(foundation::JsonWriter& out, const CheckMatrixCell& cell);
CheckMatrixCell checkMatrixCellFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});

namespace CheckMatrix {

const std::set<std::string, std::less<>>& acceptedColorSchemes();
const std::vector<CheckMatrixCell>& fourViewportWebCells();
const std::vector<CheckMatrixCell>& fullWebCells();
const std::vector<CheckMatrixCell>& appearanceCells();

// The cells of one check under a preset; possibly none.
std::vector<CheckMatrixCell> cells(const ProjectChecks::Check& check, CheckMatrixPreset preset);

// The checks to judge, in order: each check that takes part in the matrix is
// replaced at its position by one copy per cell. Expanding twice changes nothing.
std::vector<ProjectChecks::Check> expand(const std::vector<ProjectChecks::Check>& checks,
                                         std::optional<CheckMatrixPreset> preset);

}  // namespace CheckMatrix

}  // namespace quorbelui::cli
