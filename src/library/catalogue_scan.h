#pragma once
// Collects the stick files below the figure folder into (path, display name) pairs.
// Subfolders become categories in the display names; a subfolder with fewer than six figures
// in all is dissolved into its parent. Only names are read: no file is opened.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/folder_lister.h"

namespace quill {

struct FigurePair {
  std::string path;
  std::string name;
  bool operator==(const FigurePair&) const = default;
};

// One node of the temporary scan tree; node 0 is the figure folder itself.
struct ScanNode {
  std::string name;  // without its extension; empty for node 0
  bool isFolder = false;
  std::string path;  // of a stick file; empty for folders
  std::vector<int> children;
  int count = 0;  // stick files in this folder and all its subfolders
};

using ScanTree = std::vector<ScanNode>;

// A disk can hold trees without end (folder links that loop, thousands of levels): linked
// folders are not entered, folders deeper than this below the figure folder are not listed,
// and the scan stops adding nodes once the tree holds this many.
inline constexpr int kMaxScanDepth = 64;
inline constexpr std::size_t kMaxScanNodes = 100000;

// Scans dir (ending with a separator), at the given depth below the figure folder, into the
// children of node parent; returns the number of stick files found below dir.
int ScanFolder(FolderLister& lister, const std::string& dir, int parent, int depth, ScanTree& tree);
// Dissolves the folders below node whose count is less than 6, bottom-up.
void MergeSmallFolders(ScanTree& tree, int node);
// Appends the (path, display name) pairs below node, depth first in listing order.
void ListFigures(const ScanTree& tree, int node, const std::string& prefix,
                 std::vector<FigurePair>& pairs);

// Every stick file below folder, which ends with a separator.
std::vector<FigurePair> ScanFigureFolder(const std::string& folder, FolderLister& lister);

}  // namespace quill
