// Shared by the store tests: a library in a fresh directory, fixture records and files,
// typed keys, and a check of every invariant of a name list against its file.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "store/library.h"
#include "store/namelist.h"
#include "platform/record_file.h"
#include "store/settings.h"
#include "support/support.h"

namespace storetest {

using namespace ptk;

inline T_TONE_RECORD tone(const std::string& name, uint8_t flag = 0, uint8_t fill = 0) {
  T_TONE_RECORD r;
  std::memset(&r, fill, sizeof r);
  std::string padded = name;
  padded.resize(10, ' ');
  PTKCOM_STR_NAME(padded, r.NAME);
  r.FLAG = flag;
  return r;
}

inline T_TIMBRE_RECORD timbre(const std::string& name, uint8_t flag = 0, uint8_t fill = 0) {
  T_TIMBRE_RECORD r;
  std::memset(&r, fill, sizeof r);
  std::string padded = name;
  padded.resize(10, ' ');
  PTKCOM_STR_NAME(padded, r.NAME);
  std::memcpy(r.TONE_NAME, NONE, 10);
  r.FLAG = flag;
  return r;
}

template <typename R>
std::string bytes_of(const std::vector<R>& recs) {
  return std::string(reinterpret_cast<const char*>(recs.data()), recs.size() * sizeof(R));
}

inline std::string padded(const std::string& name) {
  std::string s = name;
  s.resize(10, ' ');
  return s;
}

// A death-test pattern that matches the text literally.
inline std::string re(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (std::strchr(".[]()*+?{}|^$\\", c)) out += '\\';
    out += c;
  }
  return out;
}

inline void type_text(const std::string& s) {
  for (unsigned char c : s) pc::push_key(pc::key_word_for_char(c));
}
inline void key(uint16_t word) { pc::push_key(word); }
// Empties a line-editor field whatever the editor's start position: End, then Backspace.
inline void clear_field(int len = 80) {
  key(pc::keys::END);
  for (int i = 0; i < len; ++i) key(pc::keys::BACKSPACE);
}

// Script steps of Tones > Read > Internal, tones i FIRST to i LAST (one row of the pick
// lists), from the menu bar and back to it.
inline std::string read_tones_steps(int first, int last) {
  std::string s = "key t\nkey r\nkey i\n";
  for (int i = 0; i < 8; ++i) s += "key Down\n";   // a 1 to i 1
  for (int i = 1; i < first; ++i) s += "key Right\n";
  s += "key Enter\n";
  for (int i = first; i < last; ++i) s += "key Right\n";
  return s + "key Enter\nkey Esc\n";
}

// A library directory of its own for each test; the settings point into it and are put
// back, the files closed and the lists freed afterwards.
class LibraryTest : public ::testing::Test {
 protected:
  std::string dir;
  SettingsBlock saved;

  void SetUp() override {
    saved = SETTINGS;
    dir = testsupport::make_temp_dir("store");
    SETTINGS.NAME_PATCH.set(dir + "/PATCHKIT.PAT");
    SETTINGS.NAME_TIMBRE.set(dir + "/PATCHKIT.TIM");
    SETTINGS.NAME_TONE.set(dir + "/PATCHKIT.TON");
    pc::clear_keys();
  }
  void TearDown() override {
    if (TIMBRE_DB) record_file_close(TIMBRE_DB);
    if (TONE_DB) record_file_close(TONE_DB);
    PTKMISC_FREE(TONE_M);
    PTKMISC_FREE(TIMBRE_M);
    TONE_COUNT = TIMBRE_COUNT = 0;
    SETTINGS = saved;
    pc::clear_keys();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }

  std::string tone_path() const { return dir + "/PATCHKIT.TON"; }
  std::string timbre_path() const { return dir + "/PATCHKIT.TIM"; }
  void write_library(const std::vector<T_TONE_RECORD>& tones,
                     const std::vector<T_TIMBRE_RECORD>& timbres) {
    testsupport::write_file(tone_path(), bytes_of(tones));
    testsupport::write_file(timbre_path(), bytes_of(timbres));
  }
  // Opens the library files as start-up does and loads both lists.
  void open_library(const std::vector<T_TONE_RECORD>& tones,
                    const std::vector<T_TIMBRE_RECORD>& timbres) {
    write_library(tones, timbres);
    PTKINIT_OPEN_FILES(false);
    PTKINIT_READ_TONES();
    PTKINIT_READ_TIMBRES();
  }
};

// The names of a list from its head, without their trailing blanks.
inline std::vector<std::string> names(P_TONE_M_RECORD head) {
  std::vector<std::string> out;
  for (auto x = head; x; x = x->NEXT) {
    std::string n = x->NAME;
    while (!n.empty() && n.back() == ' ') n.pop_back();
    out.push_back(n);
  }
  return out;
}

// Sorted, counted, linked both ways, and each node names a live record of its file
// that has the node's name.
inline void expect_list_invariants(P_TONE_M_RECORD head, int32_t count, const std::string& file,
                                   size_t record_size, size_t name_offset, size_t flag_offset) {
  std::string bytes = testsupport::read_file(file);
  int32_t n = 0;
  P_TONE_M_RECORD prev = nullptr;
  for (auto x = head; x; prev = x, x = x->NEXT, ++n) {
    ASSERT_EQ(x->PREV, prev) << "node " << n;
    ASSERT_EQ(x->NAME.size(), 10u) << "node " << n;
    if (prev) {
      ASSERT_LE(prev->NAME, x->NAME) << "node " << n;
    }
    ASSERT_GE(x->RECNO, 0) << "node " << n;
    ASSERT_LE((size_t(x->RECNO) + 1) * record_size, bytes.size()) << "node " << n;
    const char* rec = bytes.data() + size_t(x->RECNO) * record_size;
    ASSERT_EQ(rec[flag_offset], 0) << "node " << n;
    ASSERT_EQ(std::string(rec + name_offset, 10), x->NAME) << "node " << n;
  }
  ASSERT_EQ(n, count);
}

}  // namespace storetest
