// The short form of a linked address: the scheme goes, anything that has none stays.
#include <gtest/gtest.h>

#include "host/link_address.h"

namespace quill::test {
namespace {

TEST(ShortAddress, DropsOnlyARealScheme) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://www.example.org/quillopade", "www.example.org/quillopade"},
      {"http://example.org", "example.org"},
      {"svn+ssh://host/x", "host/x"},
      {"C:\\windows\\sticks", "C:\\windows\\sticks"},
      {"\\\\server\\share\\sticks", "\\\\server\\share\\sticks"},
      {"C:\\odd://name", "C:\\odd://name"},
      {"://nothing", "://nothing"},
      {"", ""},
  };
  for (const auto& [address, shown] : cases) EXPECT_EQ(ShortAddress(address), shown) << address;
}

}  // namespace
}  // namespace quill::test
