#include "project/checks/check_matrix.hpp"

namespace quorbelui::cli {

using namespace foundation;

namespace {

constexpr std::array<std::string_view, 4> kPresetNames{"four-viewport", "appearance", "full", "reduced-motion"};
constexpr std::string_view kLight = "light";
constexpr std::string_view kDark = "dark";
constexpr std::string_view kDefaultMotionCell = "default-motion";
constexpr std::string_view kReducedMotionCell = "reduced-motion";
constexpr std::string_view kCellSeparator = "@";
constexpr JsonKeys kCheckMatrixCellKeys{"colorScheme", "height", "id", "reducedMotion", "width"};

using Check = ProjectChecks::Check;

CheckMatrixCell cell(std::string_view id, std::optional<std::int64_t> width, std::optional<std::int64_t> height,
                     std::string_view scheme, std::optional<bool> reducedMotion = std::nullopt) {
  return CheckMatrixCell{std::string(id), width, height, std::string(scheme), reducedMotion};
}

bool isWebPage(const Check& check) { return check.url && !check.runner; }

bool isRenderedKind(const Check& check) {
  return check.kind == Check::appkitKind || check.kind == Check::scenarioKind || check.kind == Check::simulatorKind;
}

std::vector<CheckMatrixCell> appearanceCellsFor(const Check& check, CheckMatrixPreset preset) {
  if (check.colorScheme) return {};
  if (check.kind == Check::webKind) {
    if (!isWebPage(check)) return {};
    if (preset == CheckMatrixPreset::fourViewport) return CheckMatrix::fourViewportWebCells();
    if (preset == CheckMatrixPreset::full) return CheckMatrix::fullWebCells();
    return {cell(kLight, check.width, check.height, kLight), cell(kDark, check.width, check.height, kDark)};
  }
  if (isRenderedKind(check)) return CheckMatrix::appearanceCells();
  return {};
}

std::vector<CheckMatrixCell> motionCellsFor(const Check& check) {
  if (check.reducedMotion) return {};
  std::string_view scheme = check.colorScheme ? std::string_view(*check.colorScheme) : kLight;
  if (check.kind == Check::webKind && isWebPage(check))
    return {cell(kDefaultMotionCell, check.width, check.height, scheme, false),
            cell(kReducedMotionCell, check.width, check.height, scheme, true)};
  if (isRenderedKind(check))
    return {cell(kDefaultMotionCell, std::nullopt, std::nullopt, scheme, false),
            cell(kReducedMotionCell, std::nullopt, std::nullopt, scheme, true)};
  return {};
}

Check copyFor(const Check& check, const CheckMatrixCell& cell) {
  Check copy = check;
  copy.name = check.name + std::string(kCellSeparator) + cell.id;
  copy.width = cell.width ? cell.width : check.width;
  copy.height = cell.height ? cell.height : check.height;
  copy.colorScheme = cell.colorScheme;
  copy.reducedMotion = cell.reducedMotion;
  copy.matrix = false;
  return copy;
}

}  // namespace

std::string_view rawValue(CheckMatrixPreset preset) { return kPresetNames[static_cast<std::size_t>(preset)]; }

std::optional<CheckMatrixPreset> checkMatrixPresetFromText(std::string_view text) {
  for (CheckMatrixPreset preset : allCheckMatrixPresets)
    if (rawValue(preset) == text) return preset;
  return std::nullopt;
}

void writeJson(JsonWriter& out, CheckMatrixPreset preset) { out.string(rawValue(preset)); }

CheckMatrixPreset checkMatrixPresetFromJson(JsonValue json, const JsonPath& path) {
  std::string text = readString(json, path);
  auto preset = checkMatrixPresetFromText(text);
  if (!preset) throw JsonError::dataCorrupted("'" + text + "' is not a check matrix preset", path.text());
  return *preset;
}

void writeJson(JsonWriter& out, const CheckMatrixCell& cell) {
  out.beginObject();
  out.key("colorScheme");
  out.string(cell.colorScheme);
  writeOptionalMember(out, "height", cell.height);
  out.key("id");
  out.string(cell.id);
  writeOptionalMember(out, "reducedMotion", cell.reducedMotion);
  writeOptionalMember(out, "width", cell.width);
  out.endObject();
}

CheckMatrixCell checkMatrixCellFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kCheckMatrixCellKeys> members(json, path);
  CheckMatrixCell cell;
  cell.id = members.read("id", readString);
  cell.colorScheme = members.read("colorScheme", readString);
  cell.width = members.readOptional("width", readInt64);
  cell.height = members.readOptional("height", readInt64);
  cell.reducedMotion = members.readOptional("reducedMotion", readBool);
  return cell;
}

namespace CheckMatrix {

const std::set<std::string, std::less<>>& acceptedColorSchemes() {
  static const std::set<std::string, std::less<>> kSchemes{std::string(kLight), std::string(kDark)};
  return kSchemes;
}

const std::vector<CheckMatrixCell>& fourViewportWebCells() {
  static const std::vector<CheckMatrixCell> kCells{
      cell("desktop-light", 1440, 900, kLight), cell("desktop-dark", 1440, 900, kDark),
      cell("tablet-light", 834, 1112, kLight), cell("mobile-dark", 390, 844, kDark)};
  return kCells;
}

const std::vector<CheckMatrixCell>& fullWebCells() {
  static const std::vector<CheckMatrixCell> kCells{
      cell("desktop-light", 1440, 900, kLight), cell("desktop-dark", 1440, 900, kDark),
      cell("tablet-light", 834, 1112, kLight),  cell("tablet-dark", 834, 1112, kDark),
      cell("mobile-light", 390, 844, kLight),   cell("mobile-dark", 390, 844, kDark)};
  return kCells;
}

const std::vector<CheckMatrixCell>& appearanceCells() {
  static const std::vector<CheckMatrixCell> kCells{cell(kLight, std::nullopt, std::nullopt, kLight),
                                                   cell(kDark, std::nullopt, std::nullopt, kDark)};
  return kCells;
}

std::vector<CheckMatrixCell> cells(const Check& check, CheckMatrixPreset preset) {
  if (preset == CheckMatrixPreset::reducedMotion) return motionCellsFor(check);
  return appearanceCellsFor(check, preset);
}

std::vector<Check> expand(const std::vector<Check>& checks, std::optional<CheckMatrixPreset> preset) {
  CheckMatrixPreset used = preset.value_or(CheckMatrixPreset::fourViewport);
  std::vector<Check> out;
  out.reserve(checks.size());
  for (const Check& check : checks) {
    bool takesPart = check.matrix ? *check.matrix : preset.has_value();
    std::vector<CheckMatrixCell> variants = takesPart ? cells(check, used) : std::vector<CheckMatrixCell>{};
    if (variants.empty()) {
      out.push_back(check);
      continue;
    }
    for (const CheckMatrixCell& variant : variants) out.push_back(copyFor(check, variant));
  }
  return out;
}

}  // namespace CheckMatrix

}  // namespace quorbelui::cli
