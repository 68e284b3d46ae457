// The simulated D10 in the same process: a MIDI link for the emulated MPU-401 whose
// timing follows the machine's clock (pc::now_us, virtual in headless runs and tests).
// It may start from a .syx file and write its memory to one when the link closes (at
// the end of the run; the bytes still on the wire then arrive first), and send a bulk
// dump a while after the link is made.
#pragma once
#include <memory>
#include <string>

#include "platform/ports.h"
#include "sim/lib/device.h"

namespace sim {

struct LinkSetup {
  DeviceOptions device;
  std::string load;   // .syx file to start from ("" for the generated memory)
  std::string dump;   // .syx file to write when the link closes ("" for none)
  int64_t bulk_dump_after_ms = -1;   // the bulk dump this long after the link is made (-1: none)
};

class SimLink : public pc::MidiLink {
 public:
  explicit SimLink(DeviceOptions options = {}) : device(options) {}
  void send(uint8_t byte) override;
  bool receive(uint8_t& byte) override;
  void close() override;
  int64_t next_byte_due_us() override;

  Device device;
  std::string dump_path;
  std::string dump_error;   // why the dump failed, if it did
};

// A link as `setup` says; nullptr and `error` when the file to load is unusable.
std::shared_ptr<SimLink> make_link(const LinkSetup& setup, std::string& error);

}  // namespace sim
