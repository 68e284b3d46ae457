// The usage text and the README agree: --help lists every exit code the README lists,
// and both name every fault --sim-fault accepts.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "sim/lib/device.h"
#include "support/support.h"

namespace {

std::string readme() { return testsupport::read_file(std::string(PATCHKIT_SOURCE_DIR) + "/README.md"); }

std::string help_text() {
  const std::string dir = testsupport::make_temp_dir("usage");
  // The paths stand in single quotes so that spaces in them survive the shell. Only standard
  // output goes to the file, so help printed to standard error would not be found.
  const std::string cmd = std::string("'") + PATCHKIT_EXE + "' --help >'" + dir + "/help.txt'";
  // ASSERT_EQ returns without a value, so it would not compile in a function that returns a
  // string.
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  return testsupport::read_file(dir + "/help.txt");
}

// The numbers of a text that stand as words.
std::set<int> numbers(const std::string& text) {
  std::set<int> out;
  static const std::regex number("\\b[0-9]+\\b");
  for (std::sregex_iterator i(text.begin(), text.end(), number), e; i != e; ++i)
    out.insert(std::stoi(i->str()));
  return out;
}

TEST(Usage, HelpListsEveryExitCodeOfTheReadme) {
  const std::string text = readme();
  const size_t from = text.find("Exit codes:");
  ASSERT_NE(from, std::string::npos);
  // The list ends at the first blank line. Without one, find gives npos and substr runs to the end
  // of the text.
  std::set<int> listed = numbers(text.substr(from, text.find("\n\n", from) - from));
  // Guards against an empty or wrong slice, over which the loop below would pass without checking
  // anything.
  ASSERT_TRUE(listed.count(0) && listed.count(75)) << "the README's paragraph has changed";
  const std::string help = help_text();
  const size_t codes = help.find("Exit codes");
  ASSERT_NE(codes, std::string::npos);
  const std::set<int> in_help = numbers(help.substr(codes));
  for (int code : listed) EXPECT_TRUE(in_help.count(code)) << "--help does not list " << code;
}

TEST(Usage, ReadmeAndHelpNameEveryFault) {
  const std::string text = readme();
  const size_t row = text.find("| `--sim-fault NAME` |");
  ASSERT_NE(row, std::string::npos);
  const std::string line = text.substr(row, text.find('\n', row) - row);
  const std::string help = help_text();
  // Relies on the faults having consecutive values between none and noise; one added after noise
  // needs a new upper bound here.
  for (int f = int(sim::Fault::none) + 1; f <= int(sim::Fault::noise); ++f) {
    const std::string name = sim::fault_name(sim::Fault(f));
    sim::Fault parsed;
    ASSERT_TRUE(sim::parse_fault(name, parsed)) << name;
    EXPECT_NE(line.find("`" + name + "`"), std::string::npos) << "the README lacks " << name;
    EXPECT_NE(help.find(name), std::string::npos) << "--help lacks " << name;
  }
}

}  // namespace
