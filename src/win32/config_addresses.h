#pragma once
// Where the links of the configuration dialogs lead. Web addresses are kept in the string table
// so that a distributor can set them; the saver ships none, and a link without one leads to the
// figure folder, which the system's "open" shows.

#include "win32/windows_api.h"

#include <string>

namespace quill {

// The product's web address is string kHelpLinkString (saver_startup.h); this one is where
// more stick figures can be had.
constexpr UINT kFiguresAddressString = 3;

struct LinkDestination {
  std::string target;  // what "open" is given
  std::string shown;   // the link's text
};

// String `id` of the program's module; empty when there is none.
std::string ConfiguredAddress(UINT id);
// String `id`, shown without its scheme; else the figure folder, opened where it exists or at
// the folder it would be made in (so the link always opens something), and shown as itself.
LinkDestination DestinationFor(UINT id);
// Makes control `controlId` of `dialog` a link to the destination, showing its text.
void LinkTo(HWND dialog, int controlId, const LinkDestination& destination);

}  // namespace quill
