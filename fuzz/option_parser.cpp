// Fuzzes the command-line parser: NUL bytes split the input into arguments. A command
// line is either refused with a message or gives options within their ranges (a scale
// of 1 to 8, --script only with --headless, no empty file or port name), and those
// options written out again as a command line, every value after '=', parse into the
// very same options.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/machine.h"

namespace {

const char* const ADAPTERS[] = {"vga", "ega", "ega64", "egamono", "cga", "mcga", "herc"};

std::vector<std::string> write_options(const pc::MachineOptions& o) {
  std::vector<std::string> a;
  auto flag = [&](bool on, const char* name) {
    if (on) a.push_back(std::string("--") + name);
  };
  auto text = [&](const std::string& v, const char* name) {
    if (!v.empty()) a.push_back(std::string("--") + name + "=" + v);
  };
  flag(o.headless, "headless");
  text(o.script, "script");
  a.push_back(std::string("--adapter=") + ADAPTERS[int(o.adapter)]);
  flag(o.no_mouse, "no-mouse");
  a.push_back("--scale=" + std::to_string(o.scale));
  flag(o.fullscreen, "fullscreen");
  text(o.exit_screen, "exit-screen");
  flag(o.help, "help");
  flag(o.version, "version");
  text(o.midi_port, "midi");
  flag(o.list_midi, "list-midi");
  text(o.midi_trace, "midi-trace");
  text(o.sim_load, "sim-load");
  text(o.sim_dump, "sim-dump");
  text(o.sim_fault, "sim-fault");
  return a;
}

bool parse(std::vector<std::string> args, pc::MachineOptions& o, std::string& error) {
  std::vector<char*> argv{const_cast<char*>("patchkit")};
  for (std::string& s : args) argv.push_back(s.data());
  argv.push_back(nullptr);
  return pc::parse_platform_options(int(argv.size()) - 1, argv.data(), o, error);
}

bool same(const pc::MachineOptions& x, const pc::MachineOptions& y) {
  return x.headless == y.headless && x.script == y.script && x.adapter == y.adapter &&
         x.no_mouse == y.no_mouse && x.scale == y.scale && x.fullscreen == y.fullscreen &&
         x.exit_screen == y.exit_screen && x.help == y.help && x.version == y.version &&
         x.midi_port == y.midi_port && x.list_midi == y.list_midi &&
         x.midi_trace == y.midi_trace && x.sim_load == y.sim_load && x.sim_dump == y.sim_dump &&
         x.sim_fault == y.sim_fault;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> args = fuzzsupport::split_arguments(data, size);
  pc::MachineOptions o;
  std::string error;
  if (!parse(args, o, error)) {
    CHECK(!error.empty());
    return 0;
  }
  CHECK(o.scale >= 1 && o.scale <= 8);
  CHECK(int(o.adapter) >= 0 && int(o.adapter) < 7);
  CHECK(o.script.empty() || o.headless);
  CHECK(!o.midi_port.empty());
  pc::MachineOptions again;
  CHECK(parse(write_options(o), again, error));
  CHECK(same(o, again));
  return 0;
}
