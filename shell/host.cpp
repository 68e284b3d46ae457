/*
 * Picks the backend the machine runs on and the MIDI link it talks through, both from the machine
 * options. The link is either the built-in simulator or a system port, optionally wrapped in a
 * trace, and once it is installed a halt handler is registered that closes it and reports late
 * errors. Callers start a host first and open MIDI afterwards. A separate listing prints the ports
 * that can be chosen.
 */
#include "shell/host.h"

#include <cstdio>

#include "platform/backend.h"
#include "platform/backends/headless.h"
#include "platform/backends/sdl_backend.h"
#include "platform/halt.h"
#include "platform/midi/rtmidi_link.h"
#include "platform/midi/trace_link.h"
#include "sim/lib/link.h"

namespace ptk {

void start_host(const pc::MachineOptions& o) {
  std::unique_ptr<pc::Backend> b;
  if (o.headless) {
    b = pc::make_script_backend(o.script);
  } else {
    std::string error;
    b = pc::make_sdl_backend(o, error);
    // Without a window the run ends here with its own exit code, so start_machine is not handed an
    // empty backend.
    if (!b)
      pc::fail_start(pc::EXIT_NO_WINDOW,
                     "cannot open a window: " + error + " (--headless runs without one)");
  }
  pc::start_machine(o, std::move(b));
}

namespace {
// Whether --midi chooses the simulated D10 in the program.
bool simulated_midi(const pc::MachineOptions& o) { return o.midi_port.empty() || o.midi_port == "sim"; }
}  // namespace

void start_windowless_host(const pc::MachineOptions& o) {
  pc::start_machine(o, simulated_midi(o) ? pc::make_null_backend() : pc::make_realtime_backend());
}

using namespace pc;

namespace {
// Returns false in every case, so that try_open_midi can set the message and the code and leave in
// one statement.
bool fail(std::string& error, int& code, std::string why, int exit_code) {
  error = std::move(why);
  code = exit_code;
  return false;
}

// At the end of the run: the link closes (the simulator dumps its memory then), and a
// trace or a dump that could not be written is told and ends the run with its code.
void close_at_halt(std::shared_ptr<MidiLink> link, std::shared_ptr<TraceLink> trace,
                   std::shared_ptr<sim::SimLink> simulated) {
  // The captured shared pointers keep the link, the trace and the simulator alive until the halt,
  // long after try_open_midi has returned.
  at_halt([link, trace, simulated] {
    // Closing comes first, because the dump is written at that point and its error could not be
    // seen before. Both errors are then checked, so one does not hide the other.
    link->close();
    auto tell = [](const std::string& what, int code) {
      std::fprintf(stderr, "PATCHKIT: %s\n", what.c_str());
      fail_at_exit(code);
    };
    if (trace && !trace->error().empty())
      tell("--midi-trace: " + trace->error(), EXIT_BAD_TRACE);
    if (simulated && !simulated->dump_error.empty())
      tell("--sim-dump: the simulated D10 cannot dump its memory: " + simulated->dump_error,
           EXIT_BAD_DUMP);
  });
}
}  // namespace

// Sets error and code only when it returns false. The link is installed and the halt handler
// registered at the very end, so a failed attempt leaves neither behind.
bool try_open_midi(const MachineOptions& o, std::string& error, int& code) {
  std::shared_ptr<MidiLink> link;
  std::shared_ptr<sim::SimLink> simulated;
  std::shared_ptr<TraceLink> trace;
  if (simulated_midi(o)) {
    sim::LinkSetup setup;
    if (!o.sim_fault.empty() && !sim::parse_fault(o.sim_fault, setup.device.fault))
      return fail(error, code,
                  "--sim-fault " + o.sim_fault +
                      ": no such fault (silent, bad-checksum, truncate, stall, overlong, noise)",
                  EXIT_BAD_FAULT);
    setup.device.device_id = o.sim_device_id;
    setup.device.wire_speed = o.sim_wire;
    setup.load = o.sim_load;
    setup.dump = o.sim_dump;
    setup.bulk_dump_after_ms = o.sim_bulk_dump_after_ms;
    std::string why;
    // Both pointers share one object: link is used like any other MIDI link, while simulated gives
    // access to dump_error at the end of the run. It stays null for a system port.
    link = simulated = sim::make_link(setup, why);
    if (!link) return fail(error, code, "--sim-load " + why, EXIT_BAD_SIM_LOAD);
  } else {
    std::string why;
    link = open_rtmidi(o.midi_port, "PATCHKIT", why);
    if (!link) return fail(error, code, "--midi " + o.midi_port + ": " + why, EXIT_NO_MIDI_PORT);
  }
  if (!o.midi_trace.empty()) {
    std::string why;
    trace = make_trace_link(link, o.midi_trace, why);
    if (!trace) {
      // The halt handler is not registered yet at this point, so the link that was just opened has
      // to be closed by hand.
      link->close();
      return fail(error, code, "--midi-trace: " + why, EXIT_BAD_TRACE);
    }
    // From here on link means the trace around the real link, so both the program's traffic and
    // the closing at halt go through it.
    link = trace;
  }
  set_midi_link(link);
  close_at_halt(link, trace, simulated);
  return true;
}

void open_midi(const MachineOptions& options) {
  std::string error;
  int code = 0;
  // For callers that cannot go on without MIDI: a failure prints the message and halts with the
  // code that try_open_midi chose.
  if (try_open_midi(options, error, code)) return;
  std::fprintf(stderr, "PATCHKIT: %s\n", error.c_str());
  halt(code);
}

int list_midi_ports() {
  bool any = false;
  for (const MidiSystem& sys : midi_systems()) {
    if (!sys.available) {
      std::printf("%s: not available (%s)\n", sys.name.c_str(), sys.error.c_str());
      continue;
    }
    any = true;
    std::printf("%s:\n  outputs (--midi %s:N sends to):\n", sys.name.c_str(), sys.name.c_str());
    // The printed index is the N of --midi: output 1 of a system is chosen as its name followed by
    // ":1".
    for (size_t i = 0; i < sys.outputs.size(); ++i)
      std::printf("    %zu  %s\n", i, sys.outputs[i].c_str());
    std::printf("  inputs (receives from):\n");
    for (size_t i = 0; i < sys.inputs.size(); ++i)
      std::printf("    %zu  %s\n", i, sys.inputs[i].c_str());
  }
  std::printf("sim: the simulated D10 in this program (--midi sim, the default)\n");
  if (!any) std::printf("No MIDI system is available: only the simulated D10 can be used.\n");
  std::fflush(stdout);
  // The result depends on whether a MIDI system is available, not on its ports: an available
  // system with empty lists still gives 0. With none it is EXIT_NO_MIDI_PORT, although the
  // simulator can be used.
  return any ? 0 : EXIT_NO_MIDI_PORT;
}

}  // namespace ptk
