/*
 * Fills the catalogue with path and name pairs from the folder scan or, when that finds none, from
 * the built-in figures. Both sources end in SetCatalogueFigures, which empties the old catalogue
 * first and picks the lead last, because the lead is a position in the finished list.
 */
#include "library/catalogue.h"

#include "names/file_names.h"

namespace quill {

int LeadIndex(const std::vector<CatalogueEntry>& entries) {
  int lead = -1;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (LowerCase(entries[i].name).find("tobrin") != std::string::npos) lead = static_cast<int>(i);
  return lead;
}

std::vector<FigurePair> BuiltinFigurePairs(BuiltinFigures& builtins) {
  std::vector<FigurePair> pairs;
  std::string name;
  // The first id without a name ends the list, so the ids must run without a gap.
  for (int id = kFirstBuiltinFigure; builtins.Name(id, name); ++id)
    pairs.push_back({"*" + std::to_string(id), name});
  return pairs;
}

void SetCatalogueFigures(Catalogue& catalogue, std::vector<FigurePair> pairs) {
  DestroyCatalogue(catalogue);
  for (FigurePair& pair : pairs) {
    CatalogueEntry entry;
    entry.path = std::move(pair.path);
    entry.name = std::move(pair.name);
    catalogue.entries.push_back(std::move(entry));
  }
  catalogue.leadIndex = LeadIndex(catalogue.entries);
}

void FillCatalogueFromFolder(Catalogue& catalogue, const std::string& figureFolder,
                             FolderLister& lister, BuiltinFigures& builtins) {
  // ScanFigureFolder joins file names directly to the folder text, so the separator has to be
  // added here.
  std::vector<FigurePair> pairs = ScanFigureFolder(figureFolder + kPathSeparator, lister);
  if (pairs.empty()) pairs = BuiltinFigurePairs(builtins);
  SetCatalogueFigures(catalogue, std::move(pairs));
}

void DestroyCatalogue(Catalogue& catalogue) {
  for (CatalogueEntry& entry : catalogue.entries) entry.body.reset();
  catalogue.entries.clear();
  catalogue.leadIndex = -1;
}

}  // namespace quill
