#pragma once
// Where the program looks for figures on Linux: the folder the command line names, else the
// user's data folder ($XDG_DATA_HOME/quillopade/sticks, ~/.local/share/quillopade/sticks by
// default), then the folder installed with the program, found from where the program itself
// lies so that any installation prefix works, then the folder fixed when it was built. The
// first that holds a figure is used; when none does, the built-in figures are.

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
                                                const std::vector<std::string>& installedFolders);

// The installed figure folders for a program in programFolder: each of fromProgram (paths
// relative to the program's folder, one for each place the program may be installed in),
// then configured, the folder fixed when the program was built; normalised, each once.
std::vector<std::string> InstalledFigureFolders(const std::string& programFolder,
                                                const std::vector<std::string>& fromProgram,
                                                const std::string& configured);

// The folder the running program's file lies in, links resolved; empty when it cannot be
// told.
std::string RunningProgramFolder();

// The folder the command line's figure path means: the path itself, or, for a figure file (a
// file chooser picks files), the folder it lies in.
std::string CommandLineFigureFolder(const std::string& path);

// Why a folder cannot be used for figures ("no such folder", "not a folder", "cannot be read:
// ..."); empty when it can be listed.
std::string FolderProblem(const std::string& folder);

// The figures of the first candidate that holds any, with that folder; empty pairs and folder
// when none does.
std::vector<FigurePair> FirstFiguresFound(const std::vector<std::string>& candidates,
                                          FolderLister& lister, std::string& folder);

}  // namespace quill
