// The compact list of scanned paths: what goes in comes back, byte for byte
// and in order, and repeated paths are found wherever they are.
#include "NameList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brelune::backup {
namespace {

std::vector<std::string> listed(const NameList& list) { return {list.begin(), list.end()}; }

TEST(NameListTest, GivesBackEveryPathAsItCame) {
  std::vector<std::string> paths = {
      "/home/u/Docs/a.txt",
      "/home/u/Docs/b.txt",
      "/home/u/Docs/sous dossier/c",
      "/home/u/Docs/d.txt",  // a folder seen again after another one
      "sans dossier",
      "",
      "/home/u/Docs/",  // a folder path ending with "/"
      "/home/u/\xE9t\xE9/caf\xE9.txt",  // bytes that are not UTF-8
      "/home/u/Docs/" + std::string(70 * 1024, 'n'),  // a name longer than a block
      "/home/u/Docs/after the long one",
  };
  // Enough names to fill several blocks, the last ones exactly.
  for (int i = 0; i < 300; ++i) paths.push_back("/srv/f" + std::to_string(i % 7) + "/" + std::string(1000, char('a' + i % 26)));
  NameList list;
  for (const std::string& path : paths) list.push_back(path);

  ASSERT_EQ(list.size(), paths.size());
  EXPECT_EQ(listed(list), paths);
  std::string out = "left over";
  for (size_t i = 0; i < paths.size(); ++i) {
    EXPECT_EQ(list[i], paths[i]) << i;
    list.read(i, out);
    EXPECT_EQ(out, paths[i]) << i;
  }
  list.clear();
  EXPECT_TRUE(list.empty());
  list.push_back("/a/b");
  EXPECT_EQ(listed(list), std::vector<std::string>{"/a/b"});
}

TEST(NameListTest, FindsLaterRepeats) {
  struct Case {
    std::vector<std::string> paths;
    std::vector<bool> repeated;
  };
  const Case cases[] = {
      {{}, {}},
      {{"/a/x", "/a/y"}, {false, false}},
      {{"/a/x", "/a/x"}, {false, true}},
      // The same folder met twice, and paths that only look alike.
      {{"/a/x", "/b/x", "/a/x", "/a/x", "/b/x", "/a/xx", "/a"}, {false, false, true, true, true, false, false}},
      {{"/a/b/c", "/a/b/c", "/a/bc", "/ab/c"}, {false, true, false, false}},
  };
  for (const Case& c : cases) {
    NameList list;
    for (const std::string& path : c.paths) list.push_back(path);
    EXPECT_EQ(list.laterRepeats(), c.repeated) << ::testing::PrintToString(c.paths);
  }
}

}  // namespace
}  // namespace brelune::backup
