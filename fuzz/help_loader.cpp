// Fuzz target: any bytes given to the help file loader. Each input is loaded twice, as it
// is and with its size and checksum fields made right (so that the fuzzer reaches the
// index and the topic records behind the checksum), and every file that loads is shown:
// its first topic is drawn, scrolled, its references walked and followed, then closed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/keyboard.h"
#include "platform/kit/help.h"
#include "platform/kit/kit_help_format.h"

namespace {

const uint8_t COLORS[8] = {0x7E, 0x70, 0x7E, 0x6B, 0x7B, 0x74, 0x72, 0x71};

void load_and_show(const uint8_t* data, size_t size) {
  kit::HelpPtr h = nullptr;
  if (kit::load_help_bytes(data, size, 10, 10, 24, 55, COLORS, h) != 0) return;
  for (uint16_t t = 1; t != 0; ++t) {
    if (!kit::help_has_topic(h, t)) continue;
    pc::clear_keys();
    using namespace pc::keys;
    for (uint16_t k : {END, PGUP, TAB, SHIFT_TAB, ENTER, TAB, ENTER, BACKSPACE, ESC})
      pc::push_key(k);
    kit::SHOWHELP(h, t);
    break;
  }
  kit::CLOSEHELP(h);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  load_and_show(data, size);
  namespace fmt = kit::helpfmt;
  if (size >= fmt::HEADER_SIZE && size <= fmt::MAX_FILE_SIZE) {
    std::vector<uint8_t> fixed(data, data + size);
    uint32_t crc = fmt::crc32(fixed.data() + fmt::HEADER_SIZE, size - fmt::HEADER_SIZE);
    for (int i = 0; i < 4; ++i) {
      fixed[12 + i] = uint8_t(uint32_t(size) >> (8 * i));
      fixed[16 + i] = uint8_t(crc >> (8 * i));
    }
    load_and_show(fixed.data(), fixed.size());
  }
  return 0;
}
