#include "platform/ui/key_codes.hpp"

#include <array>

namespace quorbelui::platform::ui {
namespace {

constexpr std::array<NamedKey, 75> kNamedKeys{{
    {"a", 0},          {"s", 1},      {"d", 2},          {"f", 3},       {"h", 4},        {"g", 5},        {"z", 6},
    {"x", 7},          {"c", 8},      {"v", 9},          {"b", 11},      {"q", 12},       {"w", 13},       {"e", 14},
    {"r", 15},         {"y", 16},     {"t", 17},         {"1", 18},      {"2", 19},       {"3", 20},       {"4", 21},
    {"6", 22},         {"5", 23},     {"=", 24},         {"9", 25},      {"7", 26},       {"-", 27},       {"8", 28},
    {"0", 29},         {"]", 30},     {"o", 31},         {"u", 32},      {"[", 33},       {"i", 34},       {"p", 35},
    {"return", 36},    {"enter", 36}, {"l", 37},         {"j", 38},      {"'", 39},       {"k", 40},       {";", 41},
    {"\\", 42},        {",", 43},     {"/", 44},         {"n", 45},      {"m", 46},       {".", 47},       {"tab", 48},
    {"space", 49},     {"`", 50},     {"backspace", 51}, {"escape", 53}, {"esc", 53},     {"f1", 122},     {"f2", 120},
    {"f3", 99},        {"f4", 118},   {"f5", 96},        {"f6", 97},     {"f7", 98},      {"f8", 100},     {"f9", 101},
    {"f10", 109},      {"f11", 103},  {"f12", 111},      {"home", 115},  {"pageup", 116}, {"delete", 117}, {"end", 119},
    {"pagedown", 121}, {"left", 123}, {"right", 124},    {"down", 125},  {"up", 126},
}};

struct TypedKey {
  std::uint16_t code;
  char plain;
  char shifted;
};

// The keys that type a character on the US layout.
constexpr std::array<TypedKey, 48> kTypedKeys{{
    {0, 'a', 'A'},  {1, 's', 'S'},  {2, 'd', 'D'},   {3, 'f', 'F'},  {4, 'h', 'H'},  {5, 'g', 'G'},   {6, 'z', 'Z'},
    {7, 'x', 'X'},  {8, 'c', 'C'},  {9, 'v', 'V'},   {11, 'b', 'B'}, {12, 'q', 'Q'}, {13, 'w', 'W'},  {14, 'e', 'E'},
    {15, 'r', 'R'}, {16, 'y', 'Y'}, {17, 't', 'T'},  {18, '1', '!'}, {19, '2', '@'}, {20, '3', '#'},  {21, '4', '$'},
    {22, '6', '^'}, {23, '5', '%'}, {24, '=', '+'},  {25, '9', '('}, {26, '7', '&'}, {27, '-', '_'},  {28, '8', '*'},
    {29, '0', ')'}, {30, ']', '}'}, {31, 'o', 'O'},  {32, 'u', 'U'}, {33, '[', '{'}, {34, 'i', 'I'},  {35, 'p', 'P'},
    {37, 'l', 'L'}, {38, 'j', 'J'}, {39, '\'', '"'}, {40, 'k', 'K'}, {41, ';', ':'}, {42, '\\', '|'}, {43, ',', '<'},
    {44, '/', '?'}, {45, 'n', 'N'}, {46, 'm', 'M'},  {47, '.', '>'}, {49, ' ', ' '}, {50, '`', '~'},
}};

}  // namespace

std::span<const NamedKey> namedKeys() { return kNamedKeys; }

std::optional<std::uint16_t> keyCodeNamed(std::string_view name) {
  for (const auto& key : kNamedKeys) {
    if (key.name == name) return key.code;
  }
  return std::nullopt;
}

std::optional<std::string> usLayoutCharacter(std::uint16_t code, bool shifted) {
  for (const auto& key : kTypedKeys) {
    if (key.code == code) return std::string(1, shifted ? key.shifted : key.plain);
  }
  return std::nullopt;
}

}  // namespace quorbelui::platform::ui
