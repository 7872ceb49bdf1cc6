#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/ui/key_codes.hpp"

namespace ui = quorbelui::platform::ui;

TEST(KeyCodes, TheNamedKeys) {
  EXPECT_EQ(ui::namedKeys().size(), 75u);
  std::set<std::string_view> names;
  std::set<std::uint16_t> codes;
  for (const auto& key : ui::namedKeys()) {
    names.insert(key.name);
    codes.insert(key.code);
  }
  EXPECT_EQ(names.size(), 75u);
  EXPECT_EQ(codes.count(10), 0u);
  EXPECT_EQ(codes.count(52), 0u);
  const std::map<std::string, std::uint16_t> samples = {
      {"a", 0},        {"return", 36},    {"enter", 36}, {"tab", 48}, {"space", 49}, {"backspace", 51},
      {"delete", 117}, {"escape", 53},    {"esc", 53},   {"\\", 42},  {"`", 50},     {"f1", 122},
      {"f12", 111},    {"pagedown", 121}, {"up", 126},   {"6", 22},   {"5", 23},     {"=", 24},
  };
  for (const auto& [name, code] : samples) EXPECT_EQ(ui::keyCodeNamed(name), code) << name;
  EXPECT_EQ(ui::keyCodeNamed("A"), std::nullopt);
  EXPECT_EQ(ui::keyCodeNamed("cmd"), std::nullopt);
}

TEST(KeyCodes, WhatEachKeyTypesOnTheUsLayout) {
  struct Row {
    std::uint16_t code;
    std::optional<std::string> plain;
    std::optional<std::string> shifted;
  };
  const Row rows[] = {
      {0, "a", "A"},  {6, "z", "Z"},   {18, "1", "!"},  {22, "6", "^"}, {23, "5", "%"}, {29, "0", ")"}, {24, "=", "+"},
      {27, "-", "_"}, {39, "'", "\""}, {42, "\\", "|"}, {50, "`", "~"}, {47, ".", ">"}, {49, " ", " "}, {36, {}, {}},
      {48, {}, {}},   {51, {}, {}},    {53, {}, {}},    {123, {}, {}},  {122, {}, {}},  {10, {}, {}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ui::usLayoutCharacter(row.code, false), row.plain) << row.code;
    EXPECT_EQ(ui::usLayoutCharacter(row.code, true), row.shifted) << row.code;
  }
  // Every named key of a single character types that character.
  for (const auto& key : ui::namedKeys()) {
    if (key.name.size() != 1) continue;
    EXPECT_EQ(ui::usLayoutCharacter(key.code, false), std::string(key.name)) << key.name;
  }
}
