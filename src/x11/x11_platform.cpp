/*
 * Decides where the dancing figures come from and hands them to the catalogue. The constructor
 * settles the command line's folder; FillCatalogue later searches the candidate folders, falling
 * back to the compiled-in figures when the search yields no pairs. The search leaves its folder in
 * folder_, which the verbose report then reads.
 */
#include "x11/x11_platform.h"

#include <cstdio>
#include <cstdlib>

#include "library/catalogue.h"
#include "x11/figure_folders.h"

// Where the build installs the figures, and the same folder seen from each place the program
// may be installed in.
#ifndef QUILL_INSTALLED_FIGURES
#define QUILL_INSTALLED_FIGURES ""
#endif
#ifndef QUILL_FIGURES_FROM_PROGRAM
#define QUILL_FIGURES_FROM_PROGRAM ""
#endif
#ifndef QUILL_FIGURES_FROM_BIN
#define QUILL_FIGURES_FROM_BIN ""
#endif

namespace quill {

// Members initialise in the header's order, not this list's: jpeg_ must stay declared before
// services_, which dereferences it.
X11Platform::X11Platform(const ProgramOptions& options)
    : listen_(options.listen),
      verbose_(options.verbose),
      commandLineFolder_(options.figures.empty() ? std::string()
                                                 : CommandLineFigureFolder(options.figures)),
      jpeg_(MakePlatformJpegDecoder()),
      services_{builtins_, bitmaps_, *jpeg_} {
  // Without -figures both strings are empty, hence equal, and nothing is printed.
  if (verbose_ && commandLineFolder_ != options.figures)
    std::fprintf(stderr, "quillopade: %s is a file: the figures of its folder %s\n",
                 options.figures.c_str(), commandLineFolder_.c_str());
}

void X11Platform::FillCatalogue(Catalogue& catalogue) {
  const std::vector<std::string> candidates = FigureFolderCandidates(
      commandLineFolder_, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"),
      InstalledFigureFolders(RunningProgramFolder(),
                             {QUILL_FIGURES_FROM_PROGRAM, QUILL_FIGURES_FROM_BIN},
                             QUILL_INSTALLED_FIGURES));
  std::vector<FigurePair> pairs = FirstFiguresFound(candidates, lister_, folder_);
  // Must precede the fallback, which replaces pairs and so the count of what the folders gave.
  if (verbose_) Describe(candidates, pairs.size());
  if (pairs.empty()) pairs = BuiltinFigurePairs(builtins_);
  SetCatalogueFigures(catalogue, std::move(pairs));
}

void X11Platform::Describe(const std::vector<std::string>& candidates, std::size_t found) const {
  if (!folder_.empty()) {
    std::fprintf(stderr, "quillopade: %zu figure%s in %s\n", found, found == 1 ? "" : "s",
                 folder_.c_str());
    return;
  }
  if (!commandLineFolder_.empty()) {
    // An empty problem means the folder itself was no obstacle, so the message blames missing
    // figures instead.
    const std::string problem = FolderProblem(commandLineFolder_);
    std::fprintf(stderr, "quillopade: -figures %s: %s; the built-in figures dance\n",
                 commandLineFolder_.c_str(),
                 problem.empty() ? "no figures there" : problem.c_str());
    return;
  }
  // One line of output in pieces: only the last print ends it.
  std::fprintf(stderr, "quillopade: no figures in");
  for (const std::string& folder : candidates) std::fprintf(stderr, " %s", folder.c_str());
  std::fprintf(stderr, "; the built-in figures dance\n");
}

}  // namespace quill
