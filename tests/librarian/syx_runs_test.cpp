// Whole runs of the .syx modes: patchkit --import and --export on files and libraries
// the tests make, their round trips (straight back, and through the simulated D10 read
// with Tones > Read and Timbres > Read), and the instrument's unit number on the wire.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/midi/roland.h"
#include "store/records.h"
#include "support/support.h"

using testsupport::make_temp_dir;
using testsupport::read_file;
using testsupport::records;
using testsupport::run_patchkit;
using testsupport::run_patchkit_with;
using testsupport::write_file;

namespace {
using Bytes = std::vector<uint8_t>;
using ptk::T_TIMBRE_RECORD;
using ptk::T_TONE_RECORD;

// Turns the bytes of a file into the string that write_file takes. The length comes from the
// iterators, so zero bytes inside a message do not end it.
std::string text(const Bytes& b) { return std::string(b.begin(), b.end()); }

// Appends one data set message to `file`. Device byte 0x10 is unit 17, as the wire carries the
// unit number less one. The message adds 10 bytes to the data: F0 41, device, 16 12, three address
// bytes, checksum and F7. A tone of 246 bytes therefore makes 256 bytes of file.
void add(Bytes& file, uint32_t addr, const void* data, size_t n, uint8_t device = 0x10) {
  Bytes m = pc::roland_data_set(device, addr, static_cast<const uint8_t*>(data), n);
  file.insert(file.end(), m.begin(), m.end());
}

// A tone whose bytes follow from `seed`, so two tones of one name can still be told apart. The
// mask keeps the values below 0x80, as data inside a system exclusive message must be. The name
// goes in after the pattern because it lies within the 246 bytes sent. It may have at most 10
// characters, the size of NAME, and is padded with spaces.
T_TONE_RECORD tone_named(const char* name, uint8_t seed) {
  T_TONE_RECORD t{};
  auto* b = reinterpret_cast<uint8_t*>(&t);
  for (size_t i = 0; i < 246; ++i) b[i] = uint8_t((i * 5 + seed) & 0x7F);
  std::memset(t.NAME, ' ', 10);
  std::memcpy(t.NAME, name, std::strlen(name));
  t.FLAG = 0;
  return t;
}

// A timbre with a pattern in its first 16 bytes, which is what a temporary timbre message carries;
// an internal one carries the first 8. Without `library_tone` the tone name is NONE and FLAG1
// stays 0. With it, FLAG1 is 1 and TONE_NAME holds the padded name, which is how an export knows
// that the timbre needs that tone. Both names are limited to 10 characters.
T_TIMBRE_RECORD timbre_named(const char* name, uint8_t seed, const char* library_tone = nullptr) {
  T_TIMBRE_RECORD t{};
  auto* b = reinterpret_cast<uint8_t*>(&t);
  for (size_t i = 0; i < 16; ++i) b[i] = uint8_t((i * 3 + seed) & 0x3F);
  std::memset(t.NAME, ' ', 10);
  std::memcpy(t.NAME, name, std::strlen(name));
  std::memcpy(t.TONE_NAME, "NONE      ", 10);
  if (library_tone) {
    t.FLAG1 = 1;
    std::memset(t.TONE_NAME, ' ', 10);
    std::memcpy(t.TONE_NAME, library_tone, std::strlen(library_tone));
  }
  return t;
}

// The records back to back as they lie in memory, which is the layout of the library files. An
// empty vector gives an empty string, and so an empty file.
template <class Rec>
std::string file_of(const std::vector<Rec>& recs) {
  return std::string(reinterpret_cast<const char*>(recs.data()), recs.size() * sizeof(Rec));
}

// Makes a library in a new directory and returns its path. Both files are written even if one list
// is empty, because a tone file that holds a sound without a timbre file beside it ends the run at
// start-up.
std::string library(const std::string& tag, const std::vector<T_TONE_RECORD>& tones,
                    const std::vector<T_TIMBRE_RECORD>& timbres) {
  std::string dir = make_temp_dir(tag);
  write_file(dir + "/PATCHKIT.TON", file_of(tones));
  write_file(dir + "/PATCHKIT.TIM", file_of(timbres));
  return dir;
}

// The name fields fill their 10 bytes with spaces and have no terminating zero, so the length is
// taken from the array type. Expected names in the tests need their padding too, as in "INTTONE
// ".
std::string name(const uint8_t (&n)[10]) { return std::string(n, n + 10); }
std::string bytes(const void* p, size_t n) { return std::string(static_cast<const char*>(p), n); }

// The first address of each memory area. The tests add plain byte offsets: 16 for a temporary
// timbre, 8 for an internal timbre and 256 for an internal tone. Internal tone i 6 is thus
// INT_TONE + 5 * 256.
constexpr uint32_t TEMP_TIMBRE = pc::roland_address(3, 0, 0), TEMP_TONE = pc::roland_address(4, 0, 0),
                   INT_TIMBRE = pc::roland_address(5, 0, 0), INT_TONE = pc::roland_address(8, 0, 0);

// A small bank: part 2's temporary timbre and part 1's temporary tone, internal timbre
// B- 1 and internal tone i 6.
Bytes small_bank() {
  Bytes file;
  T_TIMBRE_RECORD temp = timbre_named("", 1);
  temp.OUTPUT_LEVEL = 80;
  temp.PANPOT = 3;
  add(file, TEMP_TIMBRE + 16, &temp, 16);
  T_TONE_RECORD t1 = tone_named("TEMPTONE", 2), i6 = tone_named("INTTONE", 3);
  add(file, TEMP_TONE, &t1, 246);
  // B- 1 follows the 64 timbres of bank A, so its index is 64. Eight bytes of the same record are
  // sent, which leaves the output level and panpot set above out of this message.
  add(file, INT_TIMBRE + 8 * 64, &temp, 8);
  add(file, INT_TONE + 5 * 256, &i6, 246);
  return file;
}

// One import run with the library as it stood on the disk right after it. The vectors do not
// follow later runs in the same directory.
struct Imported {
  testsupport::RunResult run;
  std::vector<T_TONE_RECORD> tones;
  std::vector<T_TIMBRE_RECORD> timbres;
};

// Writes `file` as bank.syx into `dir`, imports it there and reads the library back. `args` is
// added to the command line, so it can hold further options such as --on-duplicate. The exit code
// is left for the caller to check.
Imported import(const std::string& dir, const Bytes& file, const std::string& args = "") {
  write_file(dir + "/bank.syx", text(file));
  Imported i;
  i.run = run_patchkit_with(dir, "--import bank.syx " + args);
  i.tones = records<T_TONE_RECORD>(dir + "/PATCHKIT.TON");
  i.timbres = records<T_TIMBRE_RECORD>(dir + "/PATCHKIT.TIM");
  return i;
}
}  // namespace

TEST(SyxImport, StoresTonesUnderTheirNamesAndTimbresAsTimbresReadNamesThem) {
  Imported i = import(make_temp_dir("import-names"), small_bank());   // no library yet: built
  ASSERT_EQ(i.run.exit_code, 0) << i.run.err;
  ASSERT_EQ(i.tones.size(), 2u);
  EXPECT_EQ(name(i.tones[0].NAME), "TEMPTONE  ");
  EXPECT_EQ(name(i.tones[1].NAME), "INTTONE   ");
  T_TONE_RECORD i6 = tone_named("INTTONE", 3);
  // 247 bytes are the 246 that travel in the message and the one after them, which must be zero as
  // in a record made by tone_named.
  EXPECT_EQ(bytes(&i.tones[1], 247), bytes(&i6, 247));
  ASSERT_EQ(i.timbres.size(), 2u);
  const T_TIMBRE_RECORD &temp = i.timbres[0], &internal = i.timbres[1];
  EXPECT_EQ(name(temp.NAME), "Temp 2    ");
  EXPECT_EQ(temp.OUTPUT_LEVEL, 80);
  EXPECT_EQ(temp.PANPOT, 3);
  EXPECT_EQ(name(internal.NAME), "Int B- 1  ");
  // The 8 bytes of an internal timbre hold no output level or panpot, so the import fills in 50
  // and 7. The 80 and 3 of the temporary timbre must not turn up here, although both messages were
  // made from one record.
  EXPECT_EQ(internal.OUTPUT_LEVEL, 50);
  EXPECT_EQ(internal.PANPOT, 7);
  EXPECT_EQ(bytes(internal.DUMMY2, 6), std::string(6, '\0'));
  EXPECT_EQ(bytes(&internal, 8), bytes(&temp, 8));
  // An imported timbre has no link to a library tone, so it is stored with NONE and clear flags.
  for (const T_TIMBRE_RECORD& t : i.timbres) {
    EXPECT_EQ(t.FLAG, 0);
    EXPECT_EQ(t.FLAG1, 0);
    EXPECT_EQ(name(t.TONE_NAME), "NONE      ");
  }
  EXPECT_NE(i.run.out.find("  stored:   2 tones, 2 timbres\n"), std::string::npos) << i.run.out;
}

TEST(SyxImport, EachDuplicateChoice) {
  struct Case {
    const char* how;
    size_t tones;            // records in the tone file afterwards
    const char* last_name;   // of the last tone record
    bool overwritten;        // the old INTTONE record holds the file's tone
    const char* summary;
  };
  // The library has INTTONE of seed 9, and the bank brings TEMPTONE and then INTTONE of seed 3.
  // Skipping adds TEMPTONE alone and is also what happens without the option. Replacing writes
  // over record 0 in place, so the count is 2 again. Renaming keeps the old record and appends the
  // new tone as INTTONE 2, which makes 3.
  const Case CASES[] = {
      {"", 2, "TEMPTONE  ", false, "  skipped:  1 tones, 0 timbres whose name is in the library\n"},
      {"--on-duplicate skip", 2, "TEMPTONE  ", false, "  stored:   1 tones, 2 timbres\n"},
      {"--on-duplicate replace", 2, "TEMPTONE  ", true, "  replaced: 1 tones, 0 timbres\n"},
      {"--on-duplicate rename", 3, "INTTONE 2 ", false, "  renamed:  1 tones, 0 timbres"},
  };
  for (const Case& c : CASES) {
    std::string dir = library("import-dup", {tone_named("INTTONE", 9)}, {});
    Imported i = import(dir, small_bank(), c.how);
    ASSERT_EQ(i.run.exit_code, 0) << c.how << i.run.err;
    ASSERT_EQ(i.tones.size(), c.tones) << c.how;
    EXPECT_EQ(name(i.tones.back().NAME), c.last_name) << c.how;
    const T_TONE_RECORD old_one = tone_named("INTTONE", 9), new_one = tone_named("INTTONE", 3);
    EXPECT_EQ(bytes(&i.tones[0], 247), bytes(c.overwritten ? &new_one : &old_one, 247)) << c.how;
    EXPECT_NE(i.run.out.find(c.summary), std::string::npos) << c.how << "\n" << i.run.out;
  }
}

TEST(SyxImport, FilesThatCannotBeUsedHaveTheirExitCode) {
  std::string dir = make_temp_dir("import-bad");
  testsupport::RunResult r = run_patchkit_with(dir, "--import missing.syx");
  EXPECT_EQ(r.exit_code, 65);
  EXPECT_NE(r.err.find("missing.syx: No such file or directory"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir + "/PATCHKIT.TON"));   // nothing made

  // Three messages: a note on (90 40 40), a system exclusive message whose maker byte is 43
  // instead of 41, and the single byte FE. This is where the count of 3 in the summary comes from.
  Bytes noise = {0x90, 0x40, 0x40, 0xF0, 0x43, 0x01, 0xF7, 0xFE};
  Imported i = import(dir, noise);
  EXPECT_EQ(i.run.exit_code, 65);
  EXPECT_NE(i.run.out.find("  skipped:  3 messages that are not D10 data sets\n"), std::string::npos)
      << i.run.out;
  EXPECT_NE(i.run.err.find("holds no D10 data set"), std::string::npos) << i.run.err;

  // The start-up rules hold: one library file holding a sound without the other ends the run.
  std::string half = make_temp_dir("import-half");
  const std::string one_tone = file_of(std::vector<T_TONE_RECORD>{tone_named("ALONE", 1)});
  write_file(half + "/PATCHKIT.TON", one_tone);
  i = import(half, small_bank());
  EXPECT_EQ(i.run.exit_code, 2);
  EXPECT_NE(i.run.err.find("PTKINIT 5"), std::string::npos) << i.run.err;
  // The run ends before the import changes anything: the tone file keeps its bytes and no timbre
  // file is made.
  EXPECT_TRUE(read_file(half + "/PATCHKIT.TON") == one_tone);
  EXPECT_FALSE(std::filesystem::exists(half + "/PATCHKIT.TIM"));
}

TEST(SyxImport, ABadChecksumInTheMiddleSkipsOnlyTheSoundsItTouches) {
  Bytes file;
  T_TONE_RECORD tones[3] = {tone_named("ONE", 1), tone_named("TWO", 2), tone_named("THREE", 3)};
  for (int k = 0; k < 3; ++k) add(file, INT_TONE + uint32_t(k) * 256, &tones[k], 246);
  // Messages are 256 bytes long with the checksum just before the closing F7, so the second one
  // has it at 256 + 254 = 510. Flipping the lowest bit keeps the byte below 0x80, so the message
  // still ends where it did and the third tone can be read.
  file[256 + 254] ^= 1;   // the checksum of the second
  file.push_back(0xF0);   // and a message cut short at the end
  file.push_back(0x41);
  Imported i = import(make_temp_dir("import-checksum"), file);
  ASSERT_EQ(i.run.exit_code, 0) << i.run.err;
  ASSERT_EQ(i.tones.size(), 2u);
  EXPECT_EQ(name(i.tones[1].NAME), "THREE     ");
  EXPECT_NE(i.run.out.find("  skipped:  1 sounds touched by a data set with a wrong checksum\n"),
            std::string::npos) << i.run.out;
  EXPECT_NE(i.run.out.find("  skipped:  1 messages that are not D10 data sets\n"), std::string::npos);
}

namespace {
// A library of `n` tones T00, T01, ... and 128 timbres, the sixth of which plays the
// library tone of the last tone.
std::string export_library(const std::string& tag, int n) {
  // Tone k is named T followed by 10 + k, and timbre k is X followed by 100 + k. With n = 12 the
  // last tone is T21, and timbre X105 plays it. Starting at 10 and 100 gives names of equal
  // length, so sorted order is also record order, which the tests with "all" depend on. This holds
  // up to 90 tones.
  std::vector<T_TONE_RECORD> tones;
  for (int k = 0; k < n; ++k) tones.push_back(tone_named(("T" + std::to_string(10 + k)).c_str(), uint8_t(k)));
  std::vector<T_TIMBRE_RECORD> timbres;
  const std::string last = "T" + std::to_string(10 + n - 1);
  for (int k = 0; k < 128; ++k)
    timbres.push_back(timbre_named(("X" + std::to_string(100 + k)).c_str(), uint8_t(k),
                                   k == 5 ? last.c_str() : nullptr));
  return library(tag, tones, timbres);
}

// A name list for --tones that matches export_library: names(0, 3) gives "T10,T11,T12".
std::string names(int from, int count) {
  std::string s;
  for (int k = from; k < from + count; ++k) s += (s.empty() ? "T" : ",T") + std::to_string(10 + k);
  return s;
}

// The data sets of an exported file.
std::vector<Bytes> messages(const std::string& path) {
  std::string f = read_file(path);
  std::vector<Bytes> out;
  // Splits after each F7. This works because data bytes stay below 0x80, so F7 can only be the end
  // of a message. The file is expected to end with one; an empty file gives no messages.
  for (size_t at = 0; at < f.size();) {
    size_t end = f.find('\xF7', at);
    out.emplace_back(f.begin() + long(at), f.begin() + long(end + 1));
    at = end + 1;
  }
  return out;
}
}  // namespace

TEST(SyxExport, TonesAndATimbreWithItsLibraryToneInTheNextFreeMemory) {
  std::string dir = export_library("export", 12);
  auto r = run_patchkit_with(dir, "--export out.syx --tones " + names(0, 3) + " --timbres X105,X100");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Exported out.syx: 4 tones (i 1 to i 4), 2 timbres (A- 1 to A- 2)\n");
  std::vector<Bytes> m = messages(dir + "/out.syx");
  ASSERT_EQ(m.size(), 6u);
  const auto tones = records<T_TONE_RECORD>(dir + "/PATCHKIT.TON");
  const auto timbres = records<T_TIMBRE_RECORD>(dir + "/PATCHKIT.TIM");
  const int order[4] = {0, 1, 2, 11};   // the three named, then T21 for timbre X105
  for (int s = 0; s < 4; ++s)
    EXPECT_EQ(m[size_t(s)], pc::roland_data_set(0x10, INT_TONE + uint32_t(s) * 256,
                                                reinterpret_cast<const uint8_t*>(&tones[size_t(order[s])]), 246));
  // The expected bytes are the library record with its tone reference changed to where the tone
  // went in this export. TONE_NUMBER counts from 0, so i 4 is number 3. X105 is named first on the
  // command line and so takes A- 1, ahead of X100.
  T_TIMBRE_RECORD x105 = timbres[5];
  x105.TONE_GROUP = 2;   // i 4
  x105.TONE_NUMBER = 3;
  EXPECT_EQ(m[4], pc::roland_data_set(0x10, INT_TIMBRE, reinterpret_cast<const uint8_t*>(&x105), 8));
  EXPECT_EQ(m[5], pc::roland_data_set(0x10, INT_TIMBRE + 8, reinterpret_cast<const uint8_t*>(&timbres[0]), 8));
}

TEST(SyxExport, WhatDoesNotFitOrIsNotThereWritesNothing) {
  std::string dir = export_library("export-refused", 70);
  struct Case {
    std::string args, message;
  } const CASES[] = {
      {"--tones " + names(0, 65), "65 tones: the internal tone memory holds 64"},
      {"--tones T10,NOSUCH", "no tone named \"NOSUCH\" in the library"},
      // 64 tones without T79, which timbre X105 plays: no memory is left for it.
      {"--tones " + names(0, 64) + " --timbres X100,X105",
       "no internal tone memory is left for tone \"T79\" of timbre \"X105\""},
  };
  const std::string tones = read_file(dir + "/PATCHKIT.TON");
  // The path is spelled with "./" so that the refusal can't rest on comparing the plain file name.
  auto r = run_patchkit_with(dir, "--export ./PATCHKIT.TON --tones T10");
  EXPECT_EQ(r.exit_code, 67);
  EXPECT_NE(r.err.find("that is a library file; nothing written"), std::string::npos) << r.err;
  EXPECT_EQ(read_file(dir + "/PATCHKIT.TON"), tones);
  // These refused exports come before the successful one below, because each checks that out.syx
  // does not exist.
  for (const Case& c : CASES) {
    r = run_patchkit_with(dir, "--export out.syx " + c.args);
    EXPECT_EQ(r.exit_code, 67) << c.args;
    EXPECT_NE(r.err.find(c.message + "; nothing written"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir + "/out.syx"));
  }
  // "all" takes what fits, in sorted order.
  r = run_patchkit_with(dir, "--export out.syx --tones all");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("note: all: the first 64 of 70 tones"), std::string::npos) << r.out;
  EXPECT_EQ(messages(dir + "/out.syx").size(), 64u);
}

TEST(SyxRoundTrip, ExportedAndImportedGivesTheSameSounds) {
  std::string dir = export_library("roundtrip", 12);
  ASSERT_EQ(run_patchkit_with(dir, "--export out.syx --tones " + names(0, 10) + " --timbres all").exit_code, 0);
  std::string fresh = make_temp_dir("roundtrip-import");
  // This first run imports an empty file and its result is not checked. The real import follows
  // with the exported file and replaces i.run. The library is then read again into got_tones and
  // got_timbres, since i.tones and i.timbres are from before it.
  Imported i = import(fresh, Bytes());
  write_file(fresh + "/bank.syx", read_file(dir + "/out.syx"));
  i.run = run_patchkit_with(fresh, "--import bank.syx");
  ASSERT_EQ(i.run.exit_code, 0) << i.run.err;
  const auto tones = records<T_TONE_RECORD>(dir + "/PATCHKIT.TON");
  const auto timbres = records<T_TIMBRE_RECORD>(dir + "/PATCHKIT.TIM");
  const auto got_tones = records<T_TONE_RECORD>(fresh + "/PATCHKIT.TON");
  const auto got_timbres = records<T_TIMBRE_RECORD>(fresh + "/PATCHKIT.TIM");
  ASSERT_EQ(got_tones.size(), 11u);   // T10 .. T19, then T21 for X105
  for (int k = 0; k < 10; ++k) EXPECT_EQ(bytes(&got_tones[size_t(k)], 247), bytes(&tones[size_t(k)], 247));
  EXPECT_EQ(bytes(&got_tones[10], 247), bytes(&tones[11], 247));
  ASSERT_EQ(got_timbres.size(), 128u);
  for (size_t k = 0; k < 128; ++k) {
    T_TIMBRE_RECORD want = timbres[k];
    // X105 played library tone T21, which the export put after the ten named tones, in i 11. The
    // reference is therefore group 2, number 10.
    if (k == 5) {
      want.TONE_GROUP = 2;
      want.TONE_NUMBER = 10;
    }
    // Only the 8 bytes that an internal timbre message carries can come back. The names are not
    // among them: index 127 is the last of bank B and is now called "Int B-64".
    EXPECT_EQ(bytes(&got_timbres[k], 8), bytes(&want, 8)) << k;
  }
  EXPECT_EQ(name(got_timbres[127].NAME), "Int B-64  ");
  // Through the simulated D10: Tones > Read of i 1 to i 11 and Timbres > Read of A- 1 to
  // B-64 give the library the import gave.
  std::string viad10 = make_temp_dir("roundtrip-sim");
  write_file(viad10 + "/PATCHKIT.TON", "");
  write_file(viad10 + "/PATCHKIT.TIM", "");
  write_file(viad10 + "/bank.syx", read_file(dir + "/out.syx"));
  // Eight Downs reach i 1 and Enter starts the range there; ten Rights reach i 11 and the second
  // Enter ends it. For the timbres, Enter starts at A- 1 and End goes to B-64.
  std::string script = "key t\nkey r\nkey i\n";
  for (int k = 0; k < 8; ++k) script += "key Down\n";
  script += "key Enter\n";
  for (int k = 0; k < 10; ++k) script += "key Right\n";
  script += "key Enter\nkey Esc\nkey i\nkey r\nkey i\nkey Enter\nkey End\nkey Enter\nkey Esc\nkey Esc\n";
  auto r = run_patchkit(viad10, script, "--sim-load bank.syx");
  ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
  // Whole files are compared here, so names, flags and filled-in values must agree between the two
  // ways into the library, not just the sound bytes.
  EXPECT_EQ(read_file(viad10 + "/PATCHKIT.TON"), read_file(fresh + "/PATCHKIT.TON"));
  EXPECT_EQ(read_file(viad10 + "/PATCHKIT.TIM"), read_file(fresh + "/PATCHKIT.TIM"));
}

TEST(SyxDevice, TheUnitNumberOnTheWireInTheFileAndInTheSimulator) {
  std::string dir = export_library("unit", 2);
  auto r = run_patchkit_with(dir, "--export out.syx --device-id 20 --tones T10");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Unit 20 is 0x13 on the wire: 20 - 1 = 19.
  EXPECT_EQ(read_file(dir + "/out.syx").substr(0, 4), "\xF0\x41\x13\x16");
  // The simulator of unit 17 takes none of it; of unit 20 it does, and answers unit 20.
  std::string choose_i1 = "key t\nkey r\nkey i\n";
  for (int k = 0; k < 8; ++k) choose_i1 += "key Down\n";
  choose_i1 += "key Enter\nkey Enter\n";
  const std::string read_i1 = choose_i1 + "key Esc\nkey Esc\n";
  EXPECT_EQ(run_patchkit(dir, read_i1, "--sim-load out.syx").exit_code, 66);
  // The library's tones are emptied so that the single T10 found afterwards must have come from
  // the simulator.
  write_file(dir + "/PATCHKIT.TON", "");
  r = run_patchkit(dir, read_i1, "--sim-load out.syx --sim-device-id 20 --device-id 20 --midi-trace t.txt");
  ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
  EXPECT_EQ(read_file(dir + "/t.txt").substr(0, 14), "> F0 41 13 16 ");
  const auto tones = records<T_TONE_RECORD>(dir + "/PATCHKIT.TON");
  ASSERT_EQ(tones.size(), 1u);
  EXPECT_EQ(name(tones[0].NAME), "T10       ");
  // A program of unit 20 gets no answer from a simulator of unit 17.
  r = run_patchkit(dir, choose_i1 + "screen error.txt\nkey n\nkey Esc\nkey Esc\n", "--device-id 20");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  const std::string error = read_file(dir + "/error.txt");
  EXPECT_NE(error.find("PTKINT 2 - No answer from the D10."), std::string::npos) << error;
}

TEST(SyxOptions, BadValuesAndCombinationsAreABadCommandLine) {
  std::string dir = make_temp_dir("options");
  // Each row has the arguments and a part of the message they must give. 16 and 33 lie just
  // outside the range of 17 to 32. The row with --pace 5 starts with a valid option, so the
  // complaint has to be about the second one.
  const char* const CASES[][2] = {
      {"--device-id 16", "--device-id needs the unit number set on the D10, 17 to 32"},
      {"--sim-device-id=33", "--sim-device-id needs the unit number"},
      {"--pace soon", "--pace needs milliseconds"},
      {"--import a.syx --on-duplicate keep", "--on-duplicate needs skip, replace or rename"},
      {"--tones all", "--tones and --timbres go with --export"},
      {"--export a.syx", "--export needs --tones or --timbres"},
      {"--import a.syx --export b.syx --tones all", "cannot be given together"},
      {"--on-duplicate skip", "--on-duplicate goes with --import"},
      {"--import", "--import needs a value"},
      {"--pace 5 --frobnicate", "unknown option --frobnicate"},
      {"--live=on", "--live takes no value"},
      {"--sim-wire=1", "--sim-wire takes no value"},
  };
  for (const auto& c : CASES) {
    auto r = run_patchkit_with(dir, c[0]);
    EXPECT_EQ(r.exit_code, 64) << c[0];
    EXPECT_NE(r.err.find(c[1]), std::string::npos) << c[0] << "\n" << r.err;
  }
  auto help = run_patchkit_with(dir, "--help");
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.out.find("  --import FILE.syx"), std::string::npos);
  EXPECT_NE(help.out.find("  --headless"), std::string::npos);
  // The space after the name makes the match end with the option, so a longer option that begins
  // the same way would not pass for it.
  EXPECT_NE(help.out.find("  --live "), std::string::npos);
  EXPECT_NE(help.out.find("  --sim-wire "), std::string::npos);
}
