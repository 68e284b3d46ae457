// Fuzzes the program's own options (--import, --export, --tones, --timbres, --on-duplicate,
// --device-id, --pace, --sim-device-id and the rest of its table): NUL bytes split the
// input into arguments. A command line is either refused with a message, or gives options
// within their ranges and combinations, and leaves every argument it does not take, in
// order and untouched, to the platform's parser. What it took, written out again with
// every value after '=', takes the very same options and leaves nothing; and so does the
// whole command line with the platform's arguments moved behind the program's.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "shell/program_options.h"

namespace {

// The options of the program's table that this fuzzer knows by name: none of them may be
// left to the platform.
const char* const KNOWN[] = {"import", "export",    "tones", "timbres",      "on-duplicate",
                             "device-id", "pace", "sim-device-id"};

bool is_known_option(const std::string& arg) {
  for (const char* name : KNOWN) {
    const std::string o = std::string("--") + name;
    if (arg == o || arg.rfind(o + "=", 0) == 0) return true;
  }
  return false;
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

bool same(const ptk::ProgramOptions& x, const ptk::ProgramOptions& y) {
  return x.import_file == y.import_file && x.export_file == y.export_file &&
         x.tones == y.tones && x.timbres == y.timbres && x.tones_given == y.tones_given &&
         x.timbres_given == y.timbres_given && x.on_duplicate == y.on_duplicate &&
         x.on_duplicate_given == y.on_duplicate_given && x.device_id == y.device_id &&
         x.pace_ms == y.pace_ms && x.sim_device_id == y.sim_device_id;
}

// The arguments taken, each option with its value after '='.
std::vector<std::string> joined(const std::vector<std::string>& taken) {
  std::vector<std::string> out;
  for (size_t i = 0; i < taken.size(); ++i) {
    CHECK(taken[i].rfind("--", 0) == 0);
    if (taken[i].find('=') != std::string::npos) {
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
  for (const std::string& r : t.rest) CHECK(!is_known_option(r));

  const Taken again = take(joined(t.taken));
  CHECK(again.ok && again.rest.empty() && same(o, again.options));

  std::vector<std::string> moved = t.taken;
  moved.insert(moved.end(), t.rest.begin(), t.rest.end());
  const Taken behind = take(moved);
  CHECK(behind.ok && behind.rest == t.rest && same(o, behind.options));
  return 0;
}
