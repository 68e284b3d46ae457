/*
 * Passes bytes between the MIDI link and a Device, giving it the machine's time with each send,
 * receive and due-time query.
 */
#include "sim/lib/link.h"

#include "platform/clock.h"
#include "sim/lib/syx.h"

namespace sim {

void SimLink::send(uint8_t byte) { device.put(byte, pc::now_us()); }

bool SimLink::receive(uint8_t& byte) { return device.get(byte, pc::now_us()); }

int64_t SimLink::next_byte_due_us() {
  const uint64_t due = device.next_due_us(pc::now_us());
  return due == UINT64_MAX ? -1 : int64_t(due);
}

void SimLink::close() {
  device.finish();
  if (dump_path.empty()) return;
  std::string path = dump_path;
  // Emptied before the write, so a second close does not write the file again, even if the first
  // write failed.
  dump_path.clear();
  dump_syx(device.d10, path, dump_error);
}

std::shared_ptr<SimLink> make_link(const LinkSetup& setup, std::string& error) {
  auto link = std::make_shared<SimLink>(setup.device);
  if (!setup.load.empty() && !load_syx(link->device.d10, setup.load, error)) return nullptr;
  link->dump_path = setup.dump;
  if (setup.bulk_dump_after_ms >= 0)
    link->device.schedule_bulk_dump(pc::now_us() + uint64_t(setup.bulk_dump_after_ms) * 1000);
  return link;
}

}  // namespace sim
