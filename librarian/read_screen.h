// What the Read and Load commands share: the kit's shadow settings kept for a Read, its
// full-screen window, range pick lists and progress window, the storing of a sound read
// from the D10, and the write-destination choice of a Load.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <functional>

#include "platform/kit/pick.h"
#include "store/namelist.h"
#include "platform/kit/window.h"

namespace ptk {

// Sets SHADOW on with the error shadow colour and puts both back when it goes.
struct ReadShadow : kit::ShadowScope {
  ReadShadow();
};

// The full-screen window of a Read command with its title on row 1.
kit::WindowPtr open_read_screen(const std::string& title);
// One pick list of the range (window 7,3 to 73,21 in the pick colours); exit code 99
// when it cannot be opened. `start` is the entry highlighted first.
uint32_t pick_entry(uint32_t count, const kit::PickTextFunc& label, int matrix, uint16_t help,
                    const std::string& header, uint32_t start);
// A Read command's choice of a range: the title of its full-screen window, the list
// (entries, their labels, entries to a row), and the help topic and header of each of its
// two pick lists. The second header is last_header_before + the first entry's label +
// last_header_after; the message of a backward range is error_before + first label +
// error_middle + last label + error_after.
struct RangeChoice {
  const char* title;
  uint32_t count;
  std::string (*label)(uint16_t item);
  int matrix;
  uint16_t first_help, last_help;
  const char* first_header;
  const char *last_header_before, *last_header_after;
  const char *error_before, *error_middle, *error_after;
};
// Shows the Read screen and its two pick lists. False, after the message (not aborting),
// when the last entry comes before the first. The screen is closed either way; the shadow
// settings stay as the caller's ReadShadow set them.
bool choose_range(const RangeChoice& c, uint32_t& start, uint32_t& end);

// The write-destination menu of the Load commands. True with `part` 0 to 7 for a part's
// temporary area or -1 for internal memory; false when it was left with Esc.
bool choose_destination(int& part);
// The progress window "Reading Tone" / "Reading Timbre", and its label line.
kit::WindowPtr open_progress(const std::string& header);
void show_progress(const std::string& label);

// What a command that stores many sounds has stored when a fatal error stops it, for
// each kind its count and its name ("tone"): "2 tones of the range were stored before
// it.", "No tone and 1 timbre of the file was stored before it." (`of`: "the range").
std::string stored_before_it(const std::vector<std::pair<uint32_t, const char*>>& kinds,
                             const std::string& of);

// Counts the sounds a range read stores (`store_read_sound` adds each); while it lives, a
// fatal error (a write that fails) ends with how many were stored before it:
// "2 tones of the range were stored before it."
class RangeStored {
 public:
  explicit RangeStored(const char* what);   // "tone", "timbre"
  ~RangeStored();
  RangeStored(const RangeStored&) = delete;
  RangeStored& operator=(const RangeStored&) = delete;
  void add() { ++count_; }

 private:
  int count_ = 0;
};

// Stores a sound read from the D10 under `name` (the user may give it another one when it
// is a duplicate, or skip it): a new node is inserted and the record appended, or the
// duplicate's record is overwritten. `write` writes the record at the number it is given
// (negative: appended, the number set).
void store_read_sound(T_BYTE_NAME& name, P_TONE_M_RECORD& list, int32_t& count,
                      const std::string& lit, const std::function<void(int32_t&)>& write);

}  // namespace ptk
