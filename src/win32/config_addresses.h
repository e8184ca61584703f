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

// String `id` of the program's module; empty when there is none.
std::string ConfiguredAddress(UINT id);
// The figure folder when it exists, else the folder it would be made in.
std::string FigureFolderTarget();
// String `id`, else the figure folder target.
std::string AddressOrFigureFolder(UINT id);

}  // namespace quill
