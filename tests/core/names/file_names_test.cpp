/*
 * Pins down how file names are split into folder, name and extension, how they are lowercased, and
 * which names count as devices. These are pure string rules, so no case touches the disk.
 */
#include "names/file_names.h"

#include <gtest/gtest.h>

#include <string>

namespace quill {
namespace {

TEST(FileNamesTest, ExtensionRule) {
  struct Case {
    const char* name;
    const char* extension;
  };
  // A dot starts an extension only after the last backslash, slash or colon, and not as the first
  // character of the name.
  const Case cases[] = {
      {"Robot.STK", ".STK"},
      {"a.b.stk", ".stk"},
      {"my.figs", ".figs"},
      {".stk", ""},
      {"noext", ""},
      {"dir.x\\file", ""},
      {"dir.x/file", ""},
      {"c.d:file", ""},
      {"IMG/Face.JPG", ".JPG"},
      {"trailing.", "."},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Extension(c.name), c.extension);
    // The two parts must join up to the input again, so no character is lost or doubled.
    EXPECT_EQ(std::string(WithoutExtension(c.name)) + c.extension, c.name);
  }
  EXPECT_EQ(FolderOf("C:\\Games\\saver.scr"), "C:\\Games");
  EXPECT_EQ(FolderOf("/opt/q/saver"), "/opt/q");
  EXPECT_EQ(FolderOf("saver.scr"), "");
  // The byte \xC4 stays as it is: only ASCII letters are lowered.
  EXPECT_EQ(LowerCase("ToBRIN-\xC4Z"), "tobrin-\xC4z");
}

TEST(FileNamesTest, DeviceNamesWhateverTheirCaseAndExtension) {
  for (const char* name : {"COM1.stk", "aux.stk", "Nul", "con.tar.stk", "lpt9.STK", "PRN .stk",
                           "com0.stk", "COM\xB9.stk", "lpt\xB3.x", "CONIN$.stk", "conout$"})
    EXPECT_TRUE(IsDeviceName(name)) << name;
  // Near misses: a second digit, a letter or no digit after the port name, or extra characters
  // around a device name make it ordinary.
  for (const char* name : {"COM10.stk", "com.stk", "auxiliary.stk", "my aux.stk", "xcon.stk",
                           "COMA.stk", "lpt.stk", "", ".stk", "nul_.stk", "COM\xB4.stk"})
    EXPECT_FALSE(IsDeviceName(name)) << name;
  EXPECT_EQ(NameOf("C:\\sticks\\aux.stk"), "aux.stk");
  EXPECT_EQ(NameOf("/tmp/sticks/COM1.stk"), "COM1.stk");
  EXPECT_EQ(NameOf("nul"), "nul");
}

}  // namespace
}  // namespace quill
