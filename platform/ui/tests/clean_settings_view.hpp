#pragma once
// The settings card of the demonstration catalogue, written with the toolkit.

#include "platform/ui/tests/frame_probe.hpp"

namespace quorbelui::platform::ui::testing {

// With `markTexts`, the texts inside the badge and the buttons report their own frames too.
inline View cleanSettings(bool markTexts = false) {
  auto text = [markTexts](const View& view, const std::string& id) { return markTexts ? marked(view, id) : view; };
  return VStack(
      HorizontalAlignment::leading, 12,
      {
          marked(Text("General").font(Font::headline()), "settings-title"),
          marked(ZStack(Alignment::topLeading(),
                        {
                            ColorView(Color::clear()).frame(240, 80),
                            marked(RoundedRectangle(8, RoundedCornerStyle::continuous)
                                       .fill(Color::gray().opacity(0.2))
                                       .frame(220, 64),
                                   "card-surface")
                                .padding(Edge::top, 8)
                                .zIndex(0),
                            marked(text(Text("BETA").font(Font::caption()).foregroundStyle(Color::white()), "beta-text")
                                       .frame(60, 24)
                                       .background(Capsule(RoundedCornerStyle::continuous).fill(Color::accentColor())),
                                   "card-pill")
                                .padding(Edge::leading, 180)
                                .zIndex(1),
                        }),
                 "card-layer"),
          marked(
              HStack(
                  VerticalAlignment::center, 12,
                  {
                      marked(Button(text(Text("Cancel"), "cancel-text"), [] {})
                                 .buttonStyle(ButtonStyle::plain)
                                 .frame(96, 32),
                             "cancel-button"),
                      marked(
                          Button(text(Text("Save"), "save-text"), [] {}).buttonStyle(ButtonStyle::plain).frame(96, 32),
                          "save-button"),
                  }),
              "button-row"),
      });
}

}  // namespace quorbelui::platform::ui::testing
