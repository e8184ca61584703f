/*
 * Checks where the figure folder is looked for and what a catalogue holds once filled from it. The
 * folder cases run on an in-memory settings store, while the catalogue cases pass a temporary
 * folder to FillCatalogueFromFolder, which takes its entries either from the stick files there or
 * from the built-in figures. The lead is an index into those entries, so entries and index have to
 * change together.
 */
#include "library/catalogue.h"

#include <gtest/gtest.h>

#include "library/figure_folder.h"
#include "names/file_names.h"
#include "support/fixtures.h"
#include "support/temp_folder.h"

namespace quill {
namespace {

using test::TempFolder;

TEST(FindFigureFolderTest, EditorPathElseTheSaversFolder) {
  const std::string sticks = std::string(1, kPathSeparator) + "sticks";
  struct Case {
    const char* label;
    bool hasValue;
    std::string value;
    std::string folder;
  };
  // The two long values stand on either side of the limit: 259 characters are used whole, while
  // 260 fall back to the saver's folder rather than being cut short.
  const Case cases[] = {
      {"editor installed", true, "D:\\Tools\\Posewright", "D:\\Tools\\Posewright" + sticks},
      {"no editor key", false, "", "C:\\Savers" + sticks},
      {"empty Path value", true, "", "C:\\Savers" + sticks},
      {"Path too long for its buffer", true, std::string(260, 'p'), "C:\\Savers" + sticks},
      {"longest Path that fits", true, std::string(259, 'p'), std::string(259, 'p') + sticks},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    MemorySettingsStore settings;
    if (c.hasValue)
      settings.WriteString(SettingsRoot::localMachine, kEditorAppPathsKey, "Path", c.value);
    // A value under the user's root is not the editor's installation.
    settings.WriteString(SettingsRoot::currentUser, kEditorAppPathsKey, "Path", "E:\\Elsewhere");
    EXPECT_EQ(FindFigureFolder(settings, "C:\\Savers\\quillopade.scr"), c.folder);
  }
}

TEST(SharedCatalogueTest, NoSticksFolderGivesTheBuiltinFiguresWithTheLeadFirst) {
  TempFolder saver;
  PortableFolderLister lister;
  EmbeddedFigures builtins;
  Catalogue catalogue;
  // Nothing was added under "sticks", so the lister has no stick file to offer and the built-in
  // figures step in.
  FillCatalogueFromFolder(catalogue, saver.Dir() + "sticks", lister, builtins);
  ASSERT_EQ(catalogue.entries.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const CatalogueEntry& entry = catalogue.entries[i];
    // A built-in entry's path is an asterisk and its id, so index 0 has "*1001" and index 2 has
    // "*1003".
    EXPECT_EQ(entry.path, "*" + std::to_string(1001 + i));
    std::string name;
    ASSERT_TRUE(builtins.Name(1001 + i, name));
    EXPECT_EQ(entry.name, name);
    // Filling only lists the figures: no body is loaded yet, and none counts as failed before a
    // load is tried.
    EXPECT_FALSE(entry.body);
    EXPECT_FALSE(entry.failed);
  }
  EXPECT_EQ(catalogue.entries[0].name.substr(0, 8), "Dancers\\");
  EXPECT_EQ(catalogue.entries[1].name.substr(0, 8), "Animals\\");
  EXPECT_EQ(catalogue.leadIndex, 0);
}

TEST(SharedCatalogueTest, OneStickFileReplacesTheBuiltinsAndTheLastTobrinLeads) {
  TempFolder saver;
  // Two names contain "tobrin" in differing case, at indices 1 and 2. Zebra follows them, so a
  // lead of 2 can't come from simply taking the last entry.
  saver.AddFile("sticks/Plain.stk");
  saver.AddFile("sticks/Strut by ToBrIn.stk");
  saver.AddFile("sticks/TOBRIN too.stk");
  saver.AddFile("sticks/Zebra.stk");
  PortableFolderLister lister;
  EmbeddedFigures builtins;
  Catalogue catalogue;
  FillCatalogueFromFolder(catalogue, saver.Dir() + "sticks", lister, builtins);
  ASSERT_EQ(catalogue.entries.size(), 4u);
  EXPECT_EQ(catalogue.entries[1].name, "Strut by ToBrIn");
  EXPECT_EQ(catalogue.entries[2].name, "TOBRIN too");
  EXPECT_EQ(catalogue.leadIndex, 2);

  Catalogue noLead;
  // Default entries have empty names, so neither can lead and the result is -1, not index 0.
  noLead.entries.resize(2);
  EXPECT_EQ(LeadIndex(noLead.entries), -1);
  DestroyCatalogue(catalogue);
  EXPECT_TRUE(catalogue.entries.empty());
  EXPECT_EQ(catalogue.leadIndex, -1);
}

TEST(EmbeddedFiguresTest, TextsAreTheResourceFilesByteForByte) {
  EmbeddedFigures builtins;
  for (int id : {1001, 1002, 1003}) {
    SCOPED_TRACE(id);
    std::string text;
    ASSERT_TRUE(builtins.Text(id, text));
    EXPECT_EQ(text, test::ReadFixture("../../resources/figures/" + std::to_string(id) + ".stk"));
  }
  std::string unused;
  // 1000 and 1004 lie just outside the ids 1001 to 1003.
  EXPECT_FALSE(builtins.Text(1004, unused));
  EXPECT_FALSE(builtins.Name(1004, unused));
  EXPECT_FALSE(builtins.Text(1000, unused));
}

}  // namespace
}  // namespace quill
