#pragma once
// The settings card of the demonstration catalogue, written with the toolkit.

#include "platform/ui/tests/frame_probe.hpp"

namespace quorbelui::platform::ui::testing {

inline View cleanSettings() {
  return VStack(HorizontalAlignment::leading, 12,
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
                                      marked(Text("BETA")
                                                 .font(Font::caption())
                                                 .foregroundStyle(Color::white())
                                                 .frame(60, 24)
                                                 .background(Capsule(RoundedCornerStyle::continuous).fill(Color::accentColor())),
                                             "card-pill")
                                          .padding(Edge::leading, 180)
                                          .zIndex(1),
                                  }),
                           "card-layer"),
                    marked(HStack(VerticalAlignment::center, 12,
                                  {
                                      marked(Button("Cancel", [] {}).buttonStyle(ButtonStyle::plain).frame(96, 32), "cancel-button"),
                                      marked(Button("Save", [] {}).buttonStyle(ButtonStyle::plain).frame(96, 32), "save-button"),
                                  }),
                           "button-row"),
                });
}

}  // namespace quorbelui::platform::ui::testing
