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
    EXPECT_EQ(std::string(WithoutExtension(c.name)) + c.extension, c.name);
  }
  EXPECT_EQ(FolderOf("C:\\Games\\saver.scr"), "C:\\Games");
  EXPECT_EQ(FolderOf("/opt/q/saver"), "/opt/q");
  EXPECT_EQ(FolderOf("saver.scr"), "");
  EXPECT_EQ(LowerCase("ToBRIN-\xC4Z"), "tobrin-\xC4z");
}

}  // namespace
}  // namespace quill
