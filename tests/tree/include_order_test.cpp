// The folders are layers: shell, then librarian, options and explore, then editors, screens,
// device, dialogs, help, store, platform. A folder may include any folder below it and
// none above; the simulator (sim/) uses only platform/ and only the shell uses it. Every
// #include "folder/..." of the tree is read and checked against that order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/support.h"

namespace fs = std::filesystem;

namespace {

// The layers from the top; folders of one rank may not include each other.
const std::map<std::string, int> RANK = {
    {"shell", 9}, {"librarian", 8}, {"options", 8}, {"explore", 8}, {"editors", 7}, {"screens", 6},
    {"device", 5}, {"dialogs", 4},  {"help", 3},    {"store", 2},   {"platform", 1},
    {"sim", 0},
};

bool may_include(const std::string& from, const std::string& to) {
  if (from == to) return true;
  if (to == "sim") return from == "shell";
  if (from == "sim") return to == "platform";
  return RANK.at(to) < RANK.at(from);
}

// "file:line: includes X, which is above FOLDER" for every include that breaks the order,
// in the program's folders under `root`.
std::vector<std::string> upward_includes(const fs::path& root) {
  std::vector<std::string> faults;
  const std::regex include_line(R"(^\s*#\s*include\s*"([a-z_]+)/[^"]*")");
  for (const auto& [folder, rank] : RANK) {
    if (!fs::is_directory(root / folder)) continue;
    for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(e.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        std::smatch m;
        if (!std::regex_search(line, m, include_line)) continue;
        const std::string to = m[1];
        if (!RANK.count(to) || may_include(folder, to)) continue;
        faults.push_back(fs::relative(e.path(), root).string() + ":" + std::to_string(n) +
                         ": includes " + to + "/, which " + folder + "/ may not use");
      }
    }
  }
  return faults;
}

TEST(IncludeOrder, NoFolderOfTheTreeIncludesUpwards) {
  std::vector<std::string> faults = upward_includes(PATCHKIT_SOURCE_DIR);
  std::string all;
  for (const auto& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << all;
}

TEST(IncludeOrder, AnUpwardOrSidewaysIncludeIsNamedWithItsFileAndLine) {
  const fs::path root = testsupport::make_temp_dir("include-order");
  struct File {
    const char* path;
    const char* text;
  };
  const File files[] = {
      {"store/a.cpp", "#include \"store/b.h\"\n#include \"platform/halt.h\"\n"
                      "  #  include \"shell/ptkinit.h\"\n"},
      {"librarian/b.h", "#pragma once\n#include \"options/x.h\"\n#include \"editors/y.h\"\n"},
      {"platform/c.cpp", "#include <vector>\n#include \"sim/lib/link.h\"\n"},
      {"sim/lib/d.cpp", "#include \"platform/ports.h\"\n#include \"store/records.h\"\n"},
      {"shell/e.cpp", "#include \"sim/lib/link.h\"\n#include \"librarian/ptklib.h\"\n"},
  };
  for (const File& f : files) {
    fs::create_directories((root / f.path).parent_path());
    testsupport::write_file((root / f.path).string(), f.text);
  }
  std::vector<std::string> faults = upward_includes(root);
  std::sort(faults.begin(), faults.end());
  const std::vector<std::string> want = {
      "librarian/b.h:2: includes options/, which librarian/ may not use",
      "platform/c.cpp:2: includes sim/, which platform/ may not use",
      "sim/lib/d.cpp:2: includes store/, which sim/ may not use",
      "store/a.cpp:3: includes shell/, which store/ may not use",
  };
  EXPECT_EQ(faults, want);
}

}  // namespace
