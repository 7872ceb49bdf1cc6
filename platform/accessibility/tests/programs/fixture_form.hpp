#pragma once
// The form that the fixture application shows: a control of every kind,
// large text and a coloured panel. Shared with the benchmarks that draw the
// same window in process.

#include <limits>
#include <string>
#include <vector>

#include "platform/accessibility/shell/launch_settings.hpp"
#include "platform/ui/ui.hpp"

namespace quorbelui::platform::accessibility::testing {

inline ui::View fixtureForm() {
  return ui::DynamicView([](ui::ViewContext& context) {
    auto name = context.state(std::string());
    auto password = context.state(std::string());
    auto remember = context.state(false);
    auto volume = context.state(0.5);
    auto saved = context.state(std::string());
    auto count = context.state(0);
    auto hovering = context.state(false);
    std::string locale = context.environment(ui::Env::locale).identifier;
    const char* scheme = schemeName(context.environment(ui::Env::colorScheme));
    std::vector<ui::View> rows;
    for (int i = 1; i <= 6; ++i) rows.push_back(ui::Text("Row " + std::to_string(i)));
    auto ignoring = ui::Binding<std::string>([] { return std::string("fixed"); }, [](std::string) {});
    return ui::VStack(
               ui::HorizontalAlignment::leading, 6,
               {ui::Text("Fixture Form").font(ui::Font::headline()),
                ui::TextField("Name", name.binding()).accessibilityIdentifier("name-field"),
                ui::SecureField("Password", password.binding()), ui::Toggle("Remember me", remember.binding()),
                ui::Slider(volume.binding(), 0, 1),
                ui::HStack({ui::Button("Save", [name, saved] { saved.set("Saved " + name.value()); }),
                            ui::Button("Delete", [] {}).disabled(),
                            ui::Button("Options", [] {}).contextMenu({{"Copy", true, [] {}}, {"Paste", true, [] {}}})}),
                ui::If(!saved.value().empty(), ui::Text(saved.value())), ui::Image::systemName("star"),
                ui::Text("Hidden text").accessibilityHidden(),
                ui::HStack({ui::Text("Count: " + std::to_string(count.value())),
                            ui::Button("Increment", [count] { count.set(count.value() + 1); })}),
                ui::Text(hovering.value() ? "Hovering" : "Not hovering").onHover([hovering](bool in) {
                  hovering.set(in);
                }),
                ui::ScrollView(ui::VStack(rows)).frame(200, 60), ui::TextField("Ignores writes", ignoring),
                ui::Text("Locale: " + locale + " · " + scheme),
                // For text recognition and colour sampling: large text, and white text on a #3366CC panel.
                ui::Text("Hello OCR").font(ui::Font::system(24)),
                ui::Text("Panel text")
                    .foregroundStyle(ui::Color::white())
                    .padding(12)
                    .background(ui::ColorView(ui::Color::rgb(0x33 / 255.0, 0x66 / 255.0, 0xCC / 255.0)))
                    .accessibilityElement(ui::AccessibilityChildBehavior::contain)
                    .accessibilityIdentifier("panel")})
        .padding(16)
        .frame(ui::FlexibleFrame{.maxWidth = std::numeric_limits<double>::infinity(), .maxHeight = std::numeric_limits<double>::infinity(), .alignment = ui::Alignment::topLeading()});
  });
}

}  // namespace quorbelui::platform::accessibility::testing
