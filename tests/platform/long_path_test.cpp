#include "platform/long_path.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tarvik {
namespace {

// Five folders of 60 letters each: past the limit on any drive.
std::u16string longChain(char16_t separator) {
  std::u16string chain;
  for (char16_t letter = u'a'; letter < u'f'; ++letter) {
    if (!chain.empty()) chain += separator;
    chain += std::u16string(60, letter);
  }
  return chain;
}

struct Row {
  const char* name;
  std::u16string path;      // as typed
  std::u16string fullPath;  // what the system makes of it
  std::u16string expected;
};

// The full forms are those the system gives for the typed paths, with
// C:\work as the current folder of drive C.
TEST(LongPath, SystemFormOfTypedPaths) {
  const std::u16string chain = longChain(u'\\');
  const std::u16string slashed = longChain(u'/');
  const std::u16string full = u"C:\\work\\" + chain + u"\\x.hbr";
  const std::u16string prefixed = u"\\\\?\\" + full;
  const Row rows[] = {
      {"short, relative", u"x.hbr", u"C:\\work\\x.hbr", u"x.hbr"},
      {"short, with a drive", u"C:\\work\\x.hbr", u"C:\\work\\x.hbr", u"C:\\work\\x.hbr"},
      {"short, forward slashes and ..", u"a/../x.hbr", u"C:\\work\\x.hbr", u"a/../x.hbr"},
      {"a device name", u"NUL", u"\\\\.\\NUL", u"NUL"},
      {"relative", chain + u"\\x.hbr", full, prefixed},
      {"relative to the drive's folder", u"C:" + chain + u"\\x.hbr", full, prefixed},
      {"with . and ..", u"C:\\work\\skip\\..\\.\\" + chain + u"\\x.hbr", full, prefixed},
      {"forward slashes", u"C:/work/" + slashed + u"/x.hbr", full, prefixed},
      {"rooted on the current drive", u"\\work\\" + chain + u"\\x.hbr", full, prefixed},
      {"on a share", u"\\\\server\\share\\" + chain, u"\\\\server\\share\\" + chain,
       u"\\\\?\\UNC\\server\\share\\" + chain},
      {"on a share, forward slashes", u"//server/share/" + slashed, u"\\\\server\\share\\" + chain,
       u"\\\\?\\UNC\\server\\share\\" + chain},
      {"prefixed already, kept as typed", u"\\\\?\\C:\\work\\skip\\..\\" + chain, u"\\\\?\\C:\\work\\" + chain,
       u"\\\\?\\C:\\work\\skip\\..\\" + chain},
      {"prefixed share", u"\\\\?\\UNC\\server\\share\\" + chain, u"\\\\?\\UNC\\server\\share\\" + chain,
       u"\\\\?\\UNC\\server\\share\\" + chain},
      {"the system's own prefix", u"\\??\\C:\\" + chain, u"C:\\??\\C:\\" + chain, u"\\??\\C:\\" + chain},
      {"a device path", u"\\\\.\\pipe\\" + chain, u"\\\\.\\pipe\\" + chain, u"\\\\.\\pipe\\" + chain},
      {"a device name at the end of a long path", chain + u"\\CON", u"\\\\.\\CON", chain + u"\\CON"},
      {"typed as a device path with forward slashes", u"//./pipe/" + slashed, u"\\\\.\\pipe\\" + chain,
       u"//./pipe/" + slashed},
      {"no full form known", chain, chain, chain},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(systemPathForm(row.path, row.fullPath), row.expected);
  }
}

// 259 characters and a terminating zero fit the system's plain paths.
TEST(LongPath, LimitIsOnTheFullForm) {
  const std::u16string drive = u"C:\\";
  const std::u16string longest = drive + std::u16string(kLongPathLength - 1 - drive.size(), u'x');
  const std::u16string tooLong = longest + u"x";
  EXPECT_EQ(systemPathForm(u"x", longest), u"x");
  EXPECT_EQ(systemPathForm(u"x", tooLong), u"\\\\?\\" + tooLong);
  EXPECT_EQ(systemPathForm(tooLong, u"C:\\x"), tooLong);
}

}  // namespace
}  // namespace tarvik
