// Buttons, toggles, sliders and text fields, built from labels and control glyphs.

#include "platform/ui/internal/view_nodes.hpp"
#include "platform/ui/view.hpp"

namespace quorbelui::platform::ui {
namespace {

constexpr double kBorderedHorizontalInset = 8;
constexpr double kBorderedVerticalInset = 3;
constexpr double kBorderedCornerRadius = 5;
constexpr double kBorderedFillOpacity = 0.25;
constexpr double kToggleSpacing = 8;
constexpr double kCheckboxSpacing = 6;

View styledButton(const View& label) {
  return DynamicView([label](ViewContext& context) -> View {
    if (context.environment(Env::buttonStyle) == ButtonStyle::plain) return label;
    return label
        .padding(EdgeInsets{kBorderedVerticalInset, kBorderedHorizontalInset, kBorderedVerticalInset,
                            kBorderedHorizontalInset})
        .background(RoundedRectangle(kBorderedCornerRadius).fill(Color::gray().opacity(kBorderedFillOpacity)));
  });
}

View controlGlyph(ControlGlyph glyph) {
  return leaf([glyph](const ResolveContext& context) {
    return std::make_unique<ControlGlyphElement>(context.host, context.identity, context.environment, glyph);
  });
}

}  // namespace

Button::Button(const std::string& title, std::function<void()> action) : Button(Text(title), std::move(action)) {}

Button::Button(const View& label, std::function<void()> action)
    : View(decorate(styledButton(label),
                    [action](Element& element, const ResolveContext&) { element.action = action; })) {}

Toggle::Toggle(const std::string& title, Binding<bool> isOn)
    : View(decorate(
          DynamicView([title, isOn](ViewContext& context) -> View {
            const bool on = isOn.get();
            if (context.environment(Env::toggleStyle) == ToggleStyle::switchStyle) {
              return HStack(VerticalAlignment::center, kToggleSpacing,
                            {Text(title), controlGlyph(on ? ControlGlyph::switchOn : ControlGlyph::switchOff)});
            }
            return HStack(VerticalAlignment::center, kCheckboxSpacing,
                          {controlGlyph(on ? ControlGlyph::checkboxOn : ControlGlyph::checkboxOff), Text(title)});
          }),
          [isOn](Element& element, const ResolveContext&) { element.action = [isOn] { isOn.set(!isOn.get()); }; })) {}

Slider::Slider(Binding<double> value, double minimum, double maximum)
    : View(leaf([value, minimum, maximum](const ResolveContext& context) {
        const double span = maximum - minimum;
        const double fraction = span > 0 ? (value.get() - minimum) / span : 0;
        return std::make_unique<SliderElement>(context.host, context.identity, context.environment, fraction);
      })) {}

TextField::TextField(const std::string& placeholder, Binding<std::string> text)
    : View(leaf([placeholder, text](const ResolveContext& context) {
        return std::make_unique<TextFieldElement>(context.host, context.identity, context.environment, text.get(),
                                                  placeholder);
      })) {}

}  // namespace quorbelui::platform::ui
