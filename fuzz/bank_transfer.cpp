// Fuzzes the bank transfers on any bytes: a file to send and a stream from the port.
// Checked: the send chooses exactly the whole data sets with a right checksum, in order,
// each with the device byte asked for (the first input byte) and otherwise unchanged,
// and counts every other message once; the receive keeps exactly the same data sets as
// they came (whatever the real-time bytes between their bytes), counts the others as the
// send does but leaves real-time bytes out, and the whole sounds it reports are those of
// the bytes it kept.
#include <cstdint>
#include <vector>

#include "fuzz_support.h"
#include "librarian/syx_sounds.h"
#include "librarian/syx_transfer.h"
#include "platform/midi/assembler.h"
#include "platform/midi/roland.h"

using namespace ptk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t device = data[0] & 0x7F;
  const std::vector<uint8_t> bytes(data + 1, data + size);

  std::vector<std::vector<uint8_t>> good;
  uint32_t others = 0, real_time = 0;
  pc::MidiAssembler split([&](const pc::MidiMessage& m) {
    if (pc::view_data_set(m.data(), m.size()).kind == pc::DataSetKind::good) good.push_back(m);
    else if (m.size() == 1 && m[0] >= 0xF8) ++real_time;
    else ++others;
  });
  split.feed(bytes.data(), bytes.size());
  split.flush();

  const SendPlan plan = plan_send(bytes, device);
  CHECK(plan.data_sets.size() == good.size());
  size_t total = 0;
  for (size_t k = 0; k < good.size(); ++k) {
    std::vector<uint8_t> want = good[k];
    want[2] = device;
    CHECK(plan.data_sets[k] == want);
    CHECK(pc::view_data_set(want.data(), want.size()).kind == pc::DataSetKind::good);
    total += want.size();
  }
  CHECK(plan.bytes == total);
  CHECK(plan.skipped.other_messages + plan.skipped.bad_checksums + plan.skipped.cut_short == others + real_time);

  ReceivedBank bank;
  for (uint8_t b : bytes) bank.feed(b);
  bank.finish();
  std::vector<uint8_t> kept;
  for (const auto& m : good) kept.insert(kept.end(), m.begin(), m.end());
  CHECK(bank.bytes() == kept);
  CHECK(bank.counts.data_sets == good.size());
  CHECK(bank.counts.other_messages + bank.counts.bad_checksums + bank.counts.cut_short == others);
  const WholeSounds w = whole_sounds(bank.bytes());
  uint32_t sounds = 0;
  split_syx_sounds(kept.data(), kept.size(), [&](const SyxSound&) { ++sounds; });
  CHECK(w.tones + w.timbres == sounds);
  return 0;
}
