// The folders are layers: shell, then librarian, options and explore, then editors, screens,
// device, dialogs, help, store, platform. A folder may include any folder below it and
// none above; the simulator (sim/) uses only platform/ and only the shell uses it. Every
// #include "folder/..." of the tree is read and checked against that order, and so is
// every link that a CMakeLists.txt declares from a folder's library or program to another
// folder's library (the DEPS of patchkit_module and the libraries of target_link_libraries).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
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

// One command of a CMakeLists.txt: its name, its arguments (quotes taken off) and the
// line it starts on.
struct CMakeCommand {
  std::string name;
  std::vector<std::string> args;
  int line = 0;
};

// The commands of a CMake file; comments are left out, an argument list may span lines.
std::vector<CMakeCommand> cmake_commands(const fs::path& file) {
  std::ifstream in(file);
  std::string text, line;
  while (std::getline(in, line)) text += line.substr(0, line.find('#')) + "\n";
  std::vector<CMakeCommand> out;
  const std::regex command(R"(([A-Za-z_][A-Za-z0-9_]*)\s*\(([^()]*)\))");
  for (std::sregex_iterator it(text.begin(), text.end(), command), end; it != end; ++it) {
    CMakeCommand c;
    c.name = (*it)[1];
    c.line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + it->position(), '\n'));
    std::istringstream words((*it)[2].str());
    for (std::string w; words >> w;) {
      w.erase(std::remove(w.begin(), w.end(), '"'), w.end());
      c.args.push_back(w);
    }
    out.push_back(std::move(c));
  }
  return out;
}

// The CMake files of the tree under `root`: the top one and those of its folders (build
// folders, which hold a CMakeCache.txt, and hidden ones are left out).
std::vector<fs::path> cmake_files(const fs::path& root) {
  std::vector<fs::path> files;
  if (fs::exists(root / "CMakeLists.txt")) files.push_back(root / "CMakeLists.txt");
  for (const auto& top : fs::directory_iterator(root)) {
    const std::string name = top.path().filename().string();
    if (!top.is_directory() || name[0] == '.' || fs::exists(top.path() / "CMakeCache.txt")) continue;
    for (const auto& e : fs::recursive_directory_iterator(top.path()))
      if (e.is_regular_file() && e.path().filename() == "CMakeLists.txt") files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The folder of the order a path under `root` lies in ("" when it is in none).
std::string folder_of(const fs::path& root, const fs::path& path) {
  const fs::path rel = fs::relative(path, root);
  const std::string first = rel.empty() ? "" : rel.begin()->string();
  return RANK.count(first) ? first : "";
}

// "file:line: links A to B, which FOLDER/ may not use" for every declared link from one
// folder's library or program to a library of a folder it may not use.
std::vector<std::string> upward_links(const fs::path& root) {
  struct Link {
    std::string from, to, where;
  };
  const std::set<std::string> keywords = {"PUBLIC", "PRIVATE", "INTERFACE", "DEPS", "EXCLUDE",
                                          "STATIC", "SHARED", "OBJECT"};
  std::map<std::string, std::string> folder;  // library or program -> its folder
  std::vector<Link> links;
  for (const fs::path& file : cmake_files(root)) {
    const std::string where = fs::relative(file, root).string();
    for (const CMakeCommand& c : cmake_commands(file)) {
      if (c.args.empty() || c.args[0].find("${") != std::string::npos) continue;
      const std::string& lib = c.args[0];
      if (c.name == "patchkit_module" && c.args.size() > 1) {
        folder[lib] = folder_of(root, root / c.args[1]);
        auto deps = std::find(c.args.begin(), c.args.end(), "DEPS");
        for (auto a = deps; a != c.args.end() && ++a != c.args.end() && !keywords.count(*a);)
          links.push_back({lib, *a, where + ":" + std::to_string(c.line)});
      } else if (c.name == "add_library" || c.name == "add_executable") {
        folder[lib] = folder_of(root, file.parent_path());
      } else if (c.name == "target_link_libraries") {
        for (size_t a = 1; a < c.args.size(); ++a)
          if (!keywords.count(c.args[a]))
            links.push_back({lib, c.args[a], where + ":" + std::to_string(c.line)});
      }
    }
  }
  std::vector<std::string> faults;
  for (const Link& l : links) {
    const std::string from = folder.count(l.from) ? folder[l.from] : "";
    const std::string to = folder.count(l.to) ? folder[l.to] : "";
    if (from.empty() || to.empty() || may_include(from, to)) continue;
    faults.push_back(l.where + ": links " + l.from + " to " + l.to + ", which " + from +
                     "/ may not use");
  }
  return faults;
}

// A fixture: files of a tree, each its path under the root and its text.
struct File {
  const char* path;
  const char* text;
};
template <size_t N>
void write_tree(const fs::path& root, const File (&files)[N]) {
  for (const File& f : files) {
    fs::create_directories((root / f.path).parent_path());
    testsupport::write_file((root / f.path).string(), f.text);
  }
}

TEST(IncludeOrder, NoFolderOfTheTreeIncludesUpwards) {
  EXPECT_EQ(upward_includes(PATCHKIT_SOURCE_DIR), std::vector<std::string>{});   // the faults, if any
}

TEST(IncludeOrder, AnUpwardOrSidewaysIncludeIsNamedWithItsFileAndLine) {
  const fs::path root = testsupport::make_temp_dir("include-order");
  const File files[] = {
      {"store/a.cpp", "#include \"store/b.h\"\n#include \"platform/halt.h\"\n"
                      "  #  include \"shell/ptkinit.h\"\n"},
      {"librarian/b.h", "#pragma once\n#include \"options/x.h\"\n#include \"editors/y.h\"\n"},
      {"platform/c.cpp", "#include <vector>\n#include \"sim/lib/link.h\"\n"},
      {"sim/lib/d.cpp", "#include \"platform/ports.h\"\n#include \"store/records.h\"\n"},
      {"shell/e.cpp", "#include \"sim/lib/link.h\"\n#include \"librarian/ptklib.h\"\n"},
  };
  write_tree(root, files);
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

TEST(LinkOrder, NoLibraryOfTheTreeLinksUpwards) {
  EXPECT_EQ(upward_links(PATCHKIT_SOURCE_DIR), std::vector<std::string>{});   // the faults, if any
}

TEST(LinkOrder, AnUpwardOrSidewaysLinkIsNamedWithItsFileAndLine) {
  const fs::path root = testsupport::make_temp_dir("link-order");
  const File files[] = {
      {"CMakeLists.txt",
       "function(patchkit_module name dir)\n"
       "  target_link_libraries(${name} PUBLIC ${arg_DEPS})\n"
       "endfunction()\n"
       "patchkit_module(pk_platform platform)\n"
       "target_link_libraries(pk_platform PUBLIC pk_fonts PkgConfig::SDL2)\n"
       "patchkit_module(pk_sim sim/lib DEPS pk_platform)\n"
       "patchkit_module(pk_store store DEPS pk_platform pk_dialogs)\n"
       "patchkit_module(pk_dialogs dialogs DEPS pk_store)\n"
       "patchkit_module(pk_options options DEPS pk_dialogs)\n"
       "patchkit_module(pk_librarian librarian EXCLUDE \"/x\\\\.cpp$\" DEPS pk_options pk_dialogs)\n"
       "patchkit_module(pk_shell shell DEPS pk_librarian pk_sim)\n"
       "# target_link_libraries(pk_store PUBLIC pk_shell) is only a comment\n"
       "add_library(pk_app INTERFACE)\n"
       "target_link_libraries(pk_app INTERFACE pk_shell)\n"},
      {"platform/fonts/CMakeLists.txt", "add_library(pk_fonts STATIC a.cpp)\n"},
      {"sim/CMakeLists.txt",
       "add_executable(d10sim d10sim.cpp)\n"
       "target_link_libraries(d10sim PRIVATE pk_sim)\n"
       "target_link_libraries(pk_platform\n  PUBLIC pk_sim)\n"},
      {"help/CMakeLists.txt",
       "add_executable(hlpc hlpc.cpp)\ntarget_link_libraries(hlpc PRIVATE pk_store pk_dialogs)\n"},
      {"tests/CMakeLists.txt", "target_link_libraries(pk_dialogs PRIVATE\n  pk_librarian)\n"},
  };
  write_tree(root, files);
  std::vector<std::string> faults = upward_links(root);
  std::sort(faults.begin(), faults.end());
  const std::vector<std::string> want = {
      "CMakeLists.txt:10: links pk_librarian to pk_options, which librarian/ may not use",
      "CMakeLists.txt:7: links pk_store to pk_dialogs, which store/ may not use",
      "help/CMakeLists.txt:2: links hlpc to pk_dialogs, which help/ may not use",
      "sim/CMakeLists.txt:3: links pk_platform to pk_sim, which platform/ may not use",
      "tests/CMakeLists.txt:1: links pk_dialogs to pk_librarian, which dialogs/ may not use",
  };
  EXPECT_EQ(faults, want);
}

}  // namespace
