/*
 * Builds the export in two stages: memories are assigned first, bytes are made last. Names become
 * list nodes, each distinct tone record gets a memory, and copies of the timbres are pointed at
 * those memories; then tones and timbres are encoded from the result. Every failure returns before
 * the encoding starts, so a failed outcome has no bytes. The named tones must be placed before
 * those the timbres bring along, or they would not get the first memories in the order given.
 */
#include "librarian/syx_export.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/kit/text.h"
#include "platform/midi/roland.h"
#include "store/library.h"
#include "store/namelist.h"

namespace ptk {

namespace {
// Only the first 246 bytes of a tone record and the first 8 of a timbre record are sent, so the
// layout of these leading fields is part of the file format.
constexpr size_t INT_TONES = 64, INT_TIMBRES = 128, TONE_BYTES = 246, INT_TIMBRE_BYTES = 8;
// With this group, TONE_NUMBER counts the internal tone memories from 0.
constexpr uint8_t GROUP_I = 2;
constexpr size_t NAME_LEN = 10;

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The nodes chosen from `list`: the first `room` of the list for "all", else each name
// in turn (the first node of that name). False with the outcome's message otherwise.
bool choose(const ExportChoice& c, P_TONE_M_RECORD list, size_t room, const char* kind,
            const char* memory, std::vector<P_TONE_M_RECORD>& out, ExportOutcome& o) {
  if (c.all) {
    size_t total = 0;
    // The walk goes on past `room` because the note needs the full total: 70 tones give 64 nodes
    // and "the first 64 of 70".
    for (P_TONE_M_RECORD x = list; x; x = x->NEXT, ++total)
      if (out.size() < room) out.push_back(x);
    if (total > room)
      o.notes.push_back("all: the first " + std::to_string(room) + " of " + std::to_string(total) +
                        " " + kind + "s, as many as the " + memory + " holds");
    return true;
  }
  // Names are counted as typed, so one given twice counts twice here.
  if (c.names.size() > room) {
    o.result = ExportResult::TOO_MANY;
    o.message = std::to_string(c.names.size()) + " " + kind + "s: the " + memory + " holds " +
                std::to_string(room);
    return false;
  }
  for (const std::string& name : c.names) {
    // A local node serves as the search key, padded as the list's names are. `found` goes in
    // pointing to it and is kept only after a match, when it points to the library's node.
    T_TONE_M_RECORD wanted;
    wanted.NAME = kit::PAD(name, NAME_LEN);
    P_TONE_M_RECORD found = &wanted;
    if (name.size() > NAME_LEN || !PTKCOM_FIND_NAME(list, found)) {
      o.result = ExportResult::NOT_FOUND;
      o.message = std::string("no ") + kind + " named \"" + name + "\" in the library";
      return false;
    }
    out.push_back(found);
  }
  return true;
}

void add_data_set(std::vector<uint8_t>& bytes, uint8_t device, uint32_t addr, const void* data,
                  size_t n) {
  // Data bytes keep their low 7 bits, as everything sent to the D10 does.
  std::vector<uint8_t> seven(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + n);
  for (uint8_t& b : seven) b &= 0x7F;
  const std::vector<uint8_t> m = pc::roland_data_set(device, addr, seven.data(), n);
  bytes.insert(bytes.end(), m.begin(), m.end());
}

// The internal tone memories of the file: library record numbers in memory order.
struct ToneMemories {
  // A record's index here is its memory, and slot_of is the reverse; both must grow together.
  // Taking records 40, 12, 40 gives memories 0, 1, 0.
  std::vector<int32_t> recnos;
  std::map<int32_t, size_t> slot_of;
  // The memory that holds record `recno`, taking the next free one; -1 when none is.
  int take(int32_t recno) {
    auto it = slot_of.find(recno);
    if (it != slot_of.end()) return int(it->second);
    // Tested after the lookup, so a tone already placed is still found when all 64 are taken.
    if (recnos.size() >= INT_TONES) return -1;
    slot_of.emplace(recno, recnos.size());
    recnos.push_back(recno);
    return int(recnos.size() - 1);
  }
};
}  // namespace

ExportChoice parse_export_names(const std::string& list) {
  ExportChoice c;
  if (list == "all") {
    c.all = true;
    return c;
  }
  // Nothing is trimmed or dropped: "A,,B" gives an empty second name, and "all,A" asks for a sound
  // named "all".
  size_t at = 0;
  for (;;) {
    size_t comma = list.find(',', at);
    c.names.push_back(list.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return c;
}

ExportOutcome PTKLIB_EXPORT_SYX(const ExportChoice& tones, const ExportChoice& timbres,
                                uint8_t device) {
  ExportOutcome o;
  std::vector<P_TONE_M_RECORD> tone_nodes, timbre_nodes;
  if (!choose(tones, TONE_M, INT_TONES, "tone", "internal tone memory", tone_nodes, o) ||
      !choose(timbres, TIMBRE_M, INT_TIMBRES, "timbre", "internal timbre memory", timbre_nodes, o))
    return o;
  ToneMemories memories;
  // Cannot run out, since choose lets at most 64 nodes through.
  for (P_TONE_M_RECORD t : tone_nodes) memories.take(t->RECNO);   // a name given twice: once

  std::vector<T_TIMBRE_RECORD> timbre_recs(timbre_nodes.size());
  for (size_t i = 0; i < timbre_nodes.size(); ++i) {
    T_TIMBRE_RECORD& t = timbre_recs[i];
    PTKCOM_TIMBRE_READ_DB(t, timbre_nodes[i]->RECNO);
    // Without this flag the timbre names no library tone and keeps its stored group and number.
    if (!t.FLAG1) continue;
    T_TONE_M_RECORD wanted;
    wanted.NAME = PTKCOM_NAME_STR(t.TONE_NAME);
    P_TONE_M_RECORD found = &wanted;
    if (!PTKCOM_FIND_NAME(TONE_M, found)) {
      o.notes.push_back("timbre \"" + trimmed(timbre_nodes[i]->NAME) + "\": its tone \"" +
                        trimmed(wanted.NAME) + "\" is not in the library; it plays " +
                        "the tone it names in the D10");
      continue;
    }
    // Keyed by record number, so timbres that share a tone share its memory.
    const int slot = memories.take(found->RECNO);
    if (slot < 0) {
      o.result = ExportResult::NO_FREE_TONE;
      o.message = "no internal tone memory is left for tone \"" + trimmed(found->NAME) +
                  "\" of timbre \"" + trimmed(timbre_nodes[i]->NAME) + "\"";
      return o;
    }
    // Changes the copy in timbre_recs, not the library. Slot 5 becomes number 5, which is memory i
    // 6.
    t.TONE_GROUP = GROUP_I;
    t.TONE_NUMBER = uint8_t(slot);
  }

  for (size_t s = 0; s < memories.recnos.size(); ++s) {
    T_TONE_RECORD tone{};
    PTKCOM_TONE_READ_DB(tone, memories.recnos[s]);
    // Address bytes hold 7 bits, so a step of 2 in the middle byte sets memories 256 addresses
    // apart, enough for 246 bytes. The last, s = 63, gives 126 and still fits.
    add_data_set(o.bytes, device, pc::roland_address(8, uint8_t(2 * s), 0), &tone, TONE_BYTES);
  }
  // Timbres lie back to back: i = 3 starts 24 past the base.
  for (size_t i = 0; i < timbre_recs.size(); ++i)
    add_data_set(o.bytes, device, pc::roland_address(5, 0, 0) + uint32_t(INT_TIMBRE_BYTES * i),
                 &timbre_recs[i], INT_TIMBRE_BYTES);
  o.tones = unsigned(memories.recnos.size());
  o.timbres = unsigned(timbre_recs.size());
  return o;
}

}  // namespace ptk
