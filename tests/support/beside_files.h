// The files beside a target that a run's removal of the leftovers of killed runs must
// keep: the new file another run is writing (it holds it locked, as the test does here
// for as long as the object lives), names a letter off the pattern, another target's,
// another user's (when the tests run as the superuser) and a directory. And the hidden
// new files beside a target that are there now.
#pragma once
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "support/support.h"

namespace testsupport {

class KeptBeside {
 public:
  KeptBeside(const std::string& dir, const std::string& target) {
    const std::string p = "." + target + ".";
    for (const std::string& n : {p + "Ab12Cd", p + "Ab12Cde", p + "Ab12C", p + "Ab-2Cd",
                                 "." + target + "x.Ab12Cd", target + ".Ab12Cd"}) {
      write_file(dir + "/" + n, "not a leftover");
      names.push_back(n);
    }
    live = open((dir + "/" + p + "Ab12Cd").c_str(), O_RDONLY | O_CLOEXEC);
    flock(live, LOCK_EX);
    std::filesystem::create_directory(dir + "/" + p + "Dir123");
    names.push_back(p + "Dir123");
    if (geteuid() == 0) {
      write_file(dir + "/" + p + "Other1", "another user's");
      if (chown((dir + "/" + p + "Other1").c_str(), 65534, 65534) == 0) names.push_back(p + "Other1");
    }
    std::sort(names.begin(), names.end());
  }
  ~KeptBeside() { close(live); }
  KeptBeside(const KeptBeside&) = delete;
  KeptBeside& operator=(const KeptBeside&) = delete;

  std::vector<std::string> names;   // sorted

 private:
  int live = -1;
};

// The names in `dir` of the pattern of the new files beside `target` that are not in
// `kept`: "." + target + "." + six letters or digits.
inline std::vector<std::string> new_files_beside(const std::string& dir, const std::string& target,
                                                 const std::vector<std::string>& kept = {}) {
  const std::string p = "." + target + ".";
  std::vector<std::string> found;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string n = e.path().filename().string();
    if (n.size() == p.size() + 6 && n.compare(0, p.size(), p) == 0 &&
        std::all_of(n.begin() + long(p.size()), n.end(), [](unsigned char c) { return std::isalnum(c); }) &&
        std::find(kept.begin(), kept.end(), n) == kept.end())
      found.push_back(n);
  }
  return found;
}

}  // namespace testsupport
