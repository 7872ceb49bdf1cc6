#pragma once
// The declarative view toolkit in one include.
//
// - Values: geometry.hpp (points, sizes, rects, proposals, alignments, insets),
//   color.hpp (colours by scheme, the accent), font.hpp (text styles scaled by
//   dynamic type size).
// - Views and modifiers: view.hpp; custom layouts: layout.hpp.
// - Environment and preferences: environment.hpp, preference.hpp.
// - State: DynamicView with ViewContext (view.hpp), binding.hpp, observable_object.hpp.
// - Hosting, layout passes and drawing: hosting_view.hpp (RgbaRaster in raster.hpp).
// - Accessibility elements and their names: accessibility_element.hpp,
//   accessibility_names.hpp; input events and key codes: input_event.hpp,
//   key_codes.hpp; context menus: context_menu.hpp.
// - Text measurement: text_layout.hpp over the fonts of font_library.hpp.
// - Transactions, animations and frame clocks: animation.hpp.
// - The process's main loop and cancellation tokens: platform/foundation/main_loop.hpp.

#include "platform/foundation/main_loop.hpp"
#include "platform/ui/accessibility_element.hpp"
#include "platform/ui/accessibility_names.hpp"
#include "platform/ui/animation.hpp"
#include "platform/ui/binding.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/context_menu.hpp"
#include "platform/ui/environment.hpp"
#include "platform/ui/font.hpp"
#include "platform/ui/font_library.hpp"
#include "platform/ui/geometry.hpp"
#include "platform/ui/hosting_view.hpp"
#include "platform/ui/input_event.hpp"
#include "platform/ui/key_codes.hpp"
#include "platform/ui/layout.hpp"
#include "platform/ui/observable_object.hpp"
#include "platform/ui/preference.hpp"
#include "platform/ui/raster.hpp"
#include "platform/ui/text_layout.hpp"
#include "platform/ui/ui_error.hpp"
#include "platform/ui/view.hpp"
