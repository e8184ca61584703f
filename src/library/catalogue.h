#pragma once
// Every figure the saver may cast, built once per process and addressed by index.

#include <memory>
#include <string>
#include <vector>

#include "body/body.h"
#include "library/catalogue_scan.h"
#include "platform/builtin_figures.h"
#include "platform/folder_lister.h"

namespace quill {

struct CatalogueEntry {
  std::string path;            // the stick file, or "*" and the id of a built-in figure ("*1001")
  std::string name;            // display name: the category path and the file name, joined by "\"
  std::unique_ptr<Body> body;  // the loaded figure, or none
  bool failed = false;         // loading was tried and failed; never chosen again
};

struct Catalogue {
  std::vector<CatalogueEntry> entries;
  int leadIndex = -1;  // the figure cast first, or -1
};

// The index of the last entry whose display name, lower-cased, contains "tobrin"; -1 if none.
int LeadIndex(const std::vector<CatalogueEntry>& entries);

// The (path, name) pairs of the built-in figures: ids 1001, 1002, ... as long as a display
// name exists for the id.
std::vector<FigurePair> BuiltinFigurePairs(BuiltinFigures& builtins);

// Replaces the catalogue's entries by these figures, none loaded, and picks the lead.
void SetCatalogueFigures(Catalogue& catalogue, std::vector<FigurePair> pairs);

// Fills the catalogue from the figure folder (no trailing separator), or with the built-in
// figures when the folder holds no stick file, and finds the lead figure.
void FillCatalogueFromFolder(Catalogue& catalogue, const std::string& figureFolder,
                             FolderLister& lister, BuiltinFigures& builtins);

// Releases every loaded figure, then the entries.
void DestroyCatalogue(Catalogue& catalogue);

}  // namespace quill
