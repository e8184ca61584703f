#pragma once
// The colour language of figure texts: colour specifications ("unicol(", "unibrush(",
// "unilinec(" arguments), colour kind names, effect lines and coded names.

#include <string>
#include <string_view>

#include "body/body.h"

namespace quill {

// Rewrites kind, shownKind, rgb, fade, bitmapName, effectName, effectFrac and effectDir from
// a colour specification text; items left out take their defaults.
void ParseColourSpec(ColourSpec& cs, std::string_view text);

// The kind of one of the five names; any other name is reported and gives ctDefault.
ColourKind ColourKindFromName(std::string_view name);

// Makes e the effect of one "effect(%i)" value: name=freq(...)(...) and its keyframes.
void ParseEffect(Effect& e, std::string_view value);

// Names are written with every character followed by a filler: keeps characters 0, 2, 4, ...
std::string DecodeName(std::string_view coded);

}  // namespace quill
