// Fuzzes the program's own options (--import, --export, --send, --receive, --device-id,
// --pace, --live, --seed and the rest of its table): NUL bytes split the
// input into arguments. A command line is either refused with a message, or gives options
// within their ranges and combinations, and leaves every argument it does not take, in
// order and untouched, to the platform's parser. What it took, written out again with
// every value after '=' (a flag as it stands), takes the very same options and leaves nothing; and so does the
// whole command line with the platform's arguments moved behind the program's.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "shell/program_options.h"

namespace {

// Every option of the program's table: none of them may be left to the platform.
bool is_program_option(const std::string& arg) {
  for (const ptk::ProgramOptionName& n : ptk::program_option_names()) {
    const std::string o = std::string("--") + n.name;
    if (arg == o || arg.rfind(o + "=", 0) == 0) return true;
  }
  return false;
}

bool takes_value(const std::string& arg) {
  for (const ptk::ProgramOptionName& n : ptk::program_option_names())
    if (arg == std::string("--") + n.name) return n.takes_value;
  return true;
}

struct Taken {
  bool ok = false;
  ptk::ProgramOptions options;
  std::vector<std::string> rest;   // without argv[0]
  std::vector<std::string> taken;  // the arguments the program took, in order
  std::string error;
};

Taken take(std::vector<std::string> args) {
  std::vector<char*> argv{const_cast<char*>("patchkit")};
  for (std::string& s : args) argv.push_back(s.data());
  argv.push_back(nullptr);
  Taken t;
  std::vector<char*> rest;
  t.ok = ptk::take_program_options(int(argv.size()) - 1, argv.data(), t.options, rest, t.error);
  if (!t.ok) return t;
  CHECK(!rest.empty() && rest[0] == argv[0]);
  // The rest is argv itself, in order: the arguments between are the ones taken.
  size_t at = 1;
  for (size_t r = 1; r < rest.size(); ++r, ++at) {
    for (; at < args.size() + 1 && argv[at] != rest[r]; ++at) t.taken.push_back(argv[at]);
    CHECK(at < args.size() + 1);
    t.rest.push_back(rest[r]);
  }
  for (; at < args.size() + 1; ++at) t.taken.push_back(argv[at]);
  return t;
}

// The arguments taken, each option with its value after '=' (a flag as it stands).
std::vector<std::string> joined(const std::vector<std::string>& taken) {
  std::vector<std::string> out;
  for (size_t i = 0; i < taken.size(); ++i) {
    CHECK(taken[i].rfind("--", 0) == 0);
    if (taken[i].find('=') != std::string::npos || !takes_value(taken[i])) {
      out.push_back(taken[i]);
    } else {
      CHECK(i + 1 < taken.size());
      out.push_back(taken[i] + "=" + taken[i + 1]);
      ++i;
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> args = fuzzsupport::split_arguments(data, size);
  const Taken t = take(args);
  if (!t.ok) {
    CHECK(!t.error.empty());
    return 0;
  }
  const ptk::ProgramOptions& o = t.options;
  CHECK(o.device_id >= 0x10 && o.device_id <= 0x1F);
  CHECK(o.sim_device_id >= 0x10 && o.sim_device_id <= 0x1F);
  CHECK(o.pace_ms <= 10000);
  CHECK(int(o.on_duplicate) <= int(ptk::OnDuplicate::RENAME));
  CHECK(o.import_file.empty() || o.export_file.empty());
  CHECK(!(o.tones_given || o.timbres_given) || !o.export_file.empty());
  CHECK(o.export_file.empty() || o.tones_given || o.timbres_given);
  CHECK(!o.on_duplicate_given || !o.import_file.empty());
  for (const std::string& r : t.rest) CHECK(!is_program_option(r));

  const Taken again = take(joined(t.taken));
  CHECK(again.ok && again.rest.empty() && o == again.options);

  std::vector<std::string> moved = t.taken;
  moved.insert(moved.end(), t.rest.begin(), t.rest.end());
  const Taken behind = take(moved);
  CHECK(behind.ok && behind.rest == t.rest && o == behind.options);
  return 0;
}
