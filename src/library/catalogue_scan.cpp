/*
 * Turns a folder into figure pairs in three passes over one tree: ScanFolder adds nodes and
 * counts, MergeSmallFolders lifts the contents of small folders, and ListFigures writes the pairs.
 * Merging needs the finished counts, and listing follows the merged child lists. Dissolved folders
 * stay in the vector but are no longer reached.
 */
#include "library/catalogue_scan.h"

#include "names/file_names.h"

namespace quill {

namespace {

constexpr int kSmallFolder = 6;

bool IsStickFile(const std::string& name) { return LowerCase(Extension(name)) == ".stk"; }

}  // namespace

int ScanFolder(FolderLister& lister, const std::string& dir, int parent, int depth,
               ScanTree& tree) {
  int count = 0;
  for (const FolderEntry& entry : lister.List(dir)) {
    // Stopping here still stores the count reached so far in the parent, so the later passes work
    // on a consistent tree.
    if (tree.size() >= kMaxScanNodes) break;
    bool isFolder = entry.isFolder;
    // Only files are figures; a device name would open the device.
    if (IsDeviceName(entry.name)) continue;
    if (!isFolder && !IsStickFile(entry.name)) continue;
    if (isFolder && (entry.isLink || depth >= kMaxScanDepth)) continue;
    ScanNode node;
    node.name = WithoutExtension(entry.name);
    node.isFolder = isFolder;
    if (!isFolder) node.path = dir + entry.name;
    int index = static_cast<int>(tree.size());
    tree.push_back(std::move(node));
    // The parent is looked up by index after the push, since growing the vector can move its nodes
    // and leave an earlier reference dangling.
    tree[parent].children.push_back(index);
    if (isFolder)
      count += ScanFolder(lister, dir + entry.name + kPathSeparator, index, depth + 1, tree);
    else
      ++count;
  }
  tree[parent].count = count;
  return count;
}

void MergeSmallFolders(ScanTree& tree, int node) {
  for (int child : tree[node].children)
    if (tree[child].isFolder) MergeSmallFolders(tree, child);
  std::vector<int> merged;
  for (int child : tree[node].children) {
    const ScanNode& entry = tree[child];
    // The count includes subfolders: a folder with 3 files and a subfolder of 4 counts 7 and
    // stays, while the 4 files move up into it.
    if (entry.isFolder && entry.count < kSmallFolder)
      merged.insert(merged.end(), entry.children.begin(), entry.children.end());
    else
      merged.push_back(child);
  }
  tree[node].children = std::move(merged);
}

void ListFigures(const ScanTree& tree, int node, const std::string& prefix,
                 std::vector<FigurePair>& pairs) {
  const ScanNode& entry = tree[node];
  std::string full = prefix + entry.name;
  if (!entry.isFolder) {
    pairs.push_back({entry.path, full});
    return;
  }
  // The root has an empty name and adds no separator, so names start at the first category, as in
  // "animals\cat".
  std::string sep = full.empty() ? std::string() : full + "\\";
  for (int child : entry.children) ListFigures(tree, child, sep, pairs);
}

std::vector<FigurePair> ScanFigureFolder(const std::string& folder, FolderLister& lister) {
  ScanTree tree(1);
  tree[0].isFolder = true;
  ScanFolder(lister, folder, 0, 0, tree);
  MergeSmallFolders(tree, 0);
  std::vector<FigurePair> pairs;
  ListFigures(tree, 0, "", pairs);
  return pairs;
}

}  // namespace quill
