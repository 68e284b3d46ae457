// d10sim: the simulated D10 on a real MIDI system. It opens a virtual input port
// ("NAME in") and output port ("NAME out") through ALSA or JACK, answers data requests
// and applies data sets there exactly as PATCHKIT's in-process simulator does, and ends
// on SIGINT or SIGTERM (writing its memory to the --dump file first). With
// --bulk-dump-after it sends its whole memory as data sets, as a bulk dump started on
// the instrument's front panel does, that many seconds after its ports are open.
// Exit codes: 0 after a signal, 64 for a bad command line, 66 for an unusable --load
// file (unreadable, not a regular file, over 4 MiB, or not D10 data sets), 69 when the
// ports cannot be opened, 73 when the dump cannot be written.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/exit_codes.h"
#include "platform/midi/rtmidi_link.h"
#include "sim/lib/device.h"
#include "sim/lib/syx.h"

namespace {

// The handler only sets this flag, since printing or writing a file is not allowed inside a signal
// handler. The main loop sees it within a pass and does the closing and the dump itself.
std::atomic<bool> g_stop{false};
void on_signal(int) { g_stop = true; }

const char* USAGE =
    "Usage: d10sim [options]\n"
    "The simulated D10 on a MIDI port of this machine.\n"
    "  --system alsa|jack  the MIDI system (default: the first that works)\n"
    "  --name NAME         the ports are \"NAME in\" and \"NAME out\" (default d10sim)\n"
    "  --wire              send and receive at the wire speed of 31250 baud\n"
    "  --realtime          interleave timing clock (F8) and active sensing (FE) bytes\n"
    "  --delay MS          wait MS milliseconds before answering a request\n"
    "  --fault NAME        spoil every reply: silent, bad-checksum, truncate, stall,\n"
    "                      overlong, noise\n"
    "  --fault-count N     spoil only the next N replies\n"
    "  --device-id N       answer as unit number N, 17 to 32 (default 17, byte 10)\n"
    "  --load FILE.syx     start from the memory in FILE (data set messages; a\n"
    "                      regular file of at most 4 MiB)\n"
    "  --dump FILE.syx     write the memory to FILE when ending\n"
    "  --bulk-dump-after S send the whole memory as data sets S seconds after start\n"
    "  --verbose           tell every request, data set and display text on stdout\n"
    "  --help              this text\n"
    "Exit codes: 0 after a signal, 64 a bad command line, 66 an unusable --load file,\n"
    "69 the ports cannot be opened, 73 the dump cannot be written.\n";

struct Options {
  std::string system, name = "d10sim", load, dump;
  sim::DeviceOptions device;
  long bulk_dump_after_s = -1;
  bool verbose = false, help = false;
};

bool parse(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    auto number = [&](long& n) {
      std::string v;
      if (!value(v)) return false;
      char* end = nullptr;
      n = std::strtol(v.c_str(), &end, 10);
      if (v.empty() || *end || n < 0 || n > 1000000) {
        error = a + ": not a number: " + v;
        return false;
      }
      return true;
    };
    std::string v;
    long n = 0;
    if (a == "--help") {
      o.help = true;
    } else if (a == "--system") {
      if (!value(o.system)) return false;
    } else if (a == "--name") {
      if (!value(o.name)) return false;
    } else if (a == "--wire") {
      o.device.wire_speed = true;
    } else if (a == "--realtime") {
      o.device.realtime = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--delay") {
      if (!number(n)) return false;
      o.device.reply_delay_us = unsigned(n * 1000);
    } else if (a == "--fault") {
      if (!value(v)) return false;
      if (!sim::parse_fault(v, o.device.fault)) {
        error = "no such fault: " + v;
        return false;
      }
    } else if (a == "--fault-count") {
      if (!number(n)) return false;
      o.device.fault_count = int(n);
    } else if (a == "--device-id") {
      if (!number(n)) return false;
      if (n < 17 || n > 32) {
        error = "--device-id needs a unit number from 17 to 32, not " + std::to_string(n);
        return false;
      }
      o.device.device_id = uint8_t(n - 1);
    } else if (a == "--load") {
      if (!value(o.load)) return false;
    } else if (a == "--dump") {
      if (!value(o.dump)) return false;
    } else if (a == "--bulk-dump-after") {
      if (!number(o.bulk_dump_after_s)) return false;
    } else {
      error = "unknown option: " + a;
      return false;
    }
  }
  return true;
}

// A steady clock, because the device's due times are compared with it and a change of the system
// time must not stall or rush a reply.
uint64_t now_us() {
  using namespace std::chrono;
  return uint64_t(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

// Compares the counters with a copy taken before the pass. Two requests in one pass therefore give
// one line, with the running total in brackets. The flush makes the lines appear at once when
// stdout is a pipe.
void tell(const sim::D10::Counters& before, const sim::Device& device) {
  const auto& c = device.d10.counters;
  if (c.requests != before.requests) std::printf("request answered (%d)\n", c.requests);
  if (c.data_sets != before.data_sets) std::printf("data set applied (%d)\n", c.data_sets);
  if (c.bad_checksums != before.bad_checksums) std::printf("data set with a bad checksum ignored\n");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::string error;
  if (!parse(argc, argv, o, error)) {
    std::fprintf(stderr, "d10sim: %s\n%s", error.c_str(), USAGE);
    return pc::EXIT_BAD_USAGE;
  }
  if (o.help) {
    std::fputs(USAGE, stdout);
    return pc::EXIT_SIM_ENDED;
  }
  sim::Device device(o.device);
  if (!o.load.empty() && !sim::load_syx(device.d10, o.load, error)) {
    std::fprintf(stderr, "d10sim: %s\n", error.c_str());
    return pc::EXIT_BAD_SIM_LOAD;
  }
  auto link = pc::open_rtmidi_virtual(o.system, o.name, error);
  if (!link) {
    std::fprintf(stderr, "d10sim: cannot open its MIDI ports: %s\n", error.c_str());
    return pc::EXIT_SIM_NO_PORTS;
  }
  std::signal(SIGINT, on_signal);
  std::signal(SIGTERM, on_signal);
  std::printf("d10sim: ready: ports \"%s in\" and \"%s out\"%s%s\n", o.name.c_str(),
              o.name.c_str(), o.device.fault == sim::Fault::none ? "" : ", fault ",
              o.device.fault == sim::Fault::none ? "" : sim::fault_name(o.device.fault));
  std::fflush(stdout);
  if (o.bulk_dump_after_s >= 0) device.schedule_bulk_dump(now_us() + uint64_t(o.bulk_dump_after_s) * 1000000);

  auto display = device.d10.memory.display;
  while (!g_stop) {
    const uint64_t now = now_us();
    const auto before = device.d10.counters;
    uint8_t b;
    while (link->receive(b)) device.put(b, now);
    while (device.get(b, now)) link->send(b);
    if (o.verbose) {
      tell(before, device);
      if (device.d10.memory.display != display) {
        display = device.d10.memory.display;
        std::printf("display: [%.16s] [%.16s]\n", reinterpret_cast<const char*>(display.data()),
                    reinterpret_cast<const char*>(display.data() + 16));
        std::fflush(stdout);
      }
    }
    // Sleep until the next byte is due, at most a millisecond (new input may come).
    uint64_t due = device.next_due_us(now), wait = 1000;
    if (due > now && due - now < wait) wait = due - now;
    if (due > now || due == UINT64_MAX) std::this_thread::sleep_for(std::chrono::microseconds(wait));
  }
  link->close();
  device.finish();   // what came in and is still on its way through the wire arrives
  if (!o.dump.empty() && !sim::dump_syx(device.d10, o.dump, error)) {
    std::fprintf(stderr, "d10sim: %s\n", error.c_str());
    return pc::EXIT_BAD_DUMP;
  }
  std::printf("d10sim: ended\n");
  return pc::EXIT_SIM_ENDED;
}
