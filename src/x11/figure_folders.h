#pragma once
// Where the program looks for figures on Linux: the folder the command line names, else the
// user's data folder ($XDG_DATA_HOME/quillopade/sticks, ~/.local/share/quillopade/sticks by
// default), then the folder installed with the program. The first that holds a figure is
// used; when none does, the built-in figures are.

#include <string>
#include <vector>

#include "library/catalogue_scan.h"
#include "platform/folder_lister.h"

namespace quill {

// The folders to try, in order, without trailing separators. xdgDataHome and home are the
// environment's values or null; a relative XDG_DATA_HOME is ignored, as the base-directory
// rules say.
std::vector<std::string> FigureFolderCandidates(const std::string& commandLineFolder,
                                                const char* xdgDataHome, const char* home,
                                                const std::string& installedFolder);

// The figures of the first candidate that holds any, with that folder; empty pairs and folder
// when none does.
std::vector<FigurePair> FirstFiguresFound(const std::vector<std::string>& candidates,
                                          FolderLister& lister, std::string& folder);

}  // namespace quill
