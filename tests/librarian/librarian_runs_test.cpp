// Whole headless runs of the librarian commands against the simulated D10, checked on
// the MIDI trace and on the library files.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <vector>

#include "edit_runs.h"
#include "store/records.h"
#include "support/support.h"

using testsupport::make_temp_dir;
using testsupport::read_file;
using testsupport::records;
using testsupport::run_patchkit;
using testsupport::write_file;

namespace {
// What one finished run leaves for the checks. The directory is kept so that a test can read the
// library files after the program has ended.
struct TracedRun {
  std::string dir;
  testsupport::RunResult result;
  std::vector<std::string> sent, received;   // trace lines without "> " / "< "
};

// Both library files start at zero length, so the records found in them after a run are just those
// the run stored.
std::string empty_library(const std::string& tag) {
  std::string dir = make_temp_dir(tag);
  write_file(dir + "/PATCHKIT.TIM", "");
  write_file(dir + "/PATCHKIT.TON", "");
  return dir;
}

// Runs the script to its end, then splits the trace by direction. Order is kept within sent and
// within received, but not between the two, so a test pairs a reply with its request by index. The
// extra arguments follow the trace option.
TracedRun run(const std::string& dir, const std::string& script, const std::string& extra = "") {
  TracedRun r;
  r.dir = dir;
  r.result = run_patchkit(dir, script, "--midi-trace trace.txt " + extra);
  std::istringstream in(read_file(dir + "/trace.txt"));
  for (std::string line; std::getline(in, line);) {
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test; lines with neither prefix are dropped.
    if (line.rfind("> ", 0) == 0) r.sent.push_back(line.substr(2));
    if (line.rfind("< ", 0) == 0) r.received.push_back(line.substr(2));
  }
  return r;
}

// The name is built from exactly ten bytes with its trailing blanks, which is why the expected
// names are padded, as in "Temp 2    ".
std::string name_of(const uint8_t (&name)[10]) { return std::string(name, name + 10); }

// The data bytes of a traced data set ("F0 41 10 16 12 a a a d... cs F7") as text.
std::string data_of(const std::string& line) { return line.substr(24, line.size() - 24 - 6); }

using editruns::hex;

std::string keys(const std::string& key, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "key " + key + "\n";
  return s;
}

const std::string TONES_READ = "key t\nkey r\n";     // Tones > Read
const std::string TIMBRES_READ = "key i\nkey r\n";   // Timbres > Read
const std::string QUIT = "key Esc\nkey Esc\n";        // close the submenu, leave the bar
}  // namespace

TEST(ToneRead, GroupIIsReadDirectlyWithoutAQuestion) {
  // Internal; the first list: eight rows down is "i 1"; the second list starts there.
  TracedRun r = run(empty_library("tone-i1"),
              TONES_READ + "key i\n" + keys("Down", 8) + "key Enter\nkey Enter\n" + QUIT);
  ASSERT_EQ(r.result.exit_code, 0) << r.result.err << r.result.screen;
  ASSERT_EQ(r.sent.size(), 1u);
  // Command 11 is followed by the address 08 00 00 and the size 00 01 76 in seven-bit digits: 1 *
  // 128 + 118 = 246 bytes. The checksum brings address and size to a multiple of 128: 8 + 1 + 118
  // = 127, so it is 01.
  EXPECT_EQ(r.sent[0], "F0 41 10 16 11 08 00 00 00 01 76 01 F7");
  auto tones = records<ptk::T_TONE_RECORD>(r.dir + "/PATCHKIT.TON");
  ASSERT_EQ(tones.size(), 1u);
  EXPECT_EQ(tones[0].FLAG, 0);
  // The stored record must begin with the 246 data bytes of the reply, unchanged.
  EXPECT_EQ(hex(reinterpret_cast<const uint8_t*>(&tones[0]), 246), data_of(r.received[0]));
}

// A group a tone is fetched in two steps: a data set to the temporary timbre of part 1 makes the
// D10 load the tone there, then the temporary tone of part 1 is requested. The data set overwrites
// that timbre, hence the question first.
TEST(ToneRead, GroupAGoesThroughPartOneAfterTheQuestion) {
  TracedRun r = run(empty_library("tone-a1"),
              TONES_READ + "key i\nkey Enter\nkey Enter\nexpect 11 6 \"Reading these tones will "
                           "distroy temporary timbre 1. Continue?\"\nkey y\n" + QUIT);
  ASSERT_EQ(r.result.exit_code, 0) << r.result.err << r.result.screen;
  ASSERT_EQ(r.sent.size(), 2u);
  // Apart from the 03 of the address all the summed bytes are zero, so the checksum is 128 - 3 =
  // 125, or 7D.
  EXPECT_EQ(r.sent[0], "F0 41 10 16 12 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 7D F7");
  EXPECT_EQ(r.sent[1], "F0 41 10 16 11 04 00 00 00 01 76 05 F7");
  EXPECT_EQ(records<ptk::T_TONE_RECORD>(r.dir + "/PATCHKIT.TON").size(), 1u);
}

TEST(ToneRead, NoToTheQuestionReadsNothing) {
  TracedRun r = run(empty_library("tone-no"), TONES_READ + "key i\nkey Enter\nkey Enter\nkey n\n" + QUIT);
  EXPECT_EQ(r.result.exit_code, 0) << r.result.err;
  // Neither the data set nor the request may leave, so temporary timbre 1 stays as it was.
  EXPECT_TRUE(r.sent.empty());
  EXPECT_TRUE(read_file(r.dir + "/PATCHKIT.TON").empty());
}

// Right and Enter take a 2 as the start; the second list opens there, so Left and Enter take a 1
// as the end.
TEST(ToneRead, AnEndBeforeTheStartIsReportedAndNothingIsRead) {
  TracedRun r = run(empty_library("tone-order"),
              TONES_READ + "key i\nkey Right\nkey Enter\nkey Left\nkey Enter\n"
                           "expect 11 8 \"PTKTONE 1 - Starting tone (a 2) must be less than tone end (a 1).\"\n"
                           "key n\n" + QUIT);
  EXPECT_EQ(r.result.exit_code, 0) << r.result.err << r.result.screen;
  EXPECT_TRUE(r.sent.empty());
}

TEST(ToneRead, QuitOnADuplicateSkipsItAndTheRangeGoesOn) {
  std::string dir = empty_library("tone-dup");
  // Read i 2 alone, then i 1 to i 3: i 2 is a duplicate, Quit skips it.
  const std::string i2 = TONES_READ + "key i\n" + keys("Down", 8) + "key Right\nkey Enter\nkey Enter\n";
  // The start is i 1 and two steps right give i 3. The last Right and Enter answer the question
  // that comes up in the middle of the range, at i 2.
  const std::string i1_to_i3 = TONES_READ + "key i\n" + keys("Down", 8) +
                               "key Enter\nkey Right\nkey Right\nkey Enter\n"
                               "key Right\nkey Enter\n";   // Quit on the duplicate question
  TracedRun r = run(dir, i2 + i1_to_i3 + QUIT);
  ASSERT_EQ(r.result.exit_code, 0) << r.result.err << r.result.screen;
  auto tones = records<ptk::T_TONE_RECORD>(dir + "/PATCHKIT.TON");
  ASSERT_EQ(tones.size(), 3u);
  EXPECT_EQ(r.sent.size(), 4u);   // one request, then three
  EXPECT_EQ(r.sent[1], "F0 41 10 16 11 08 00 00 00 01 76 01 F7");
  // Each internal tone takes two steps of the middle address byte, so the third is at 08 04 00.
  // The sum 8 + 4 + 1 + 118 = 131 is 3 past 128, and 128 - 3 gives 7D.
  EXPECT_EQ(r.sent[3], "F0 41 10 16 11 08 04 00 00 01 76 7D F7");
  // Records lie in the order they were stored: i 2, i 1, i 3. The third reply, received[2], is the
  // skipped duplicate, so the last record is compared with received[3].
  EXPECT_EQ(hex(reinterpret_cast<const uint8_t*>(&tones[1]), 246), data_of(r.received[1]));
  EXPECT_EQ(hex(reinterpret_cast<const uint8_t*>(&tones[2]), 246), data_of(r.received[3]));
}

// Temporary tones lie 246 bytes apart: part 2 is at 1 * 128 + 118, or 01 76, and part 3 at 492 = 3
// * 128 + 108, or 03 6C. They are requested directly, with no data set before them.
TEST(ToneRead, TemporaryTonesOfTheParts) {
  TracedRun r = run(empty_library("tone-temp"),
              TONES_READ + "key t\nkey Right\nkey Enter\nkey Right\nkey Enter\n" + QUIT);
  ASSERT_EQ(r.result.exit_code, 0) << r.result.err << r.result.screen;
  ASSERT_EQ(r.sent.size(), 2u);
  EXPECT_EQ(r.sent[0], "F0 41 10 16 11 04 01 76 00 01 76 0E F7");
  EXPECT_EQ(r.sent[1], "F0 41 10 16 11 04 03 6C 00 01 76 16 F7");
  EXPECT_EQ(records<ptk::T_TONE_RECORD>(r.dir + "/PATCHKIT.TON").size(), 2u);
}

// With a simulated D10 that stays silent the read must end in a message, not a hang. The n closes
// it, and QUIT then works only if the menu is back.
TEST(ToneRead, ANoAnswerIsReportedAndTheMenuComesBack) {
  TracedRun r = run(empty_library("tone-silent"),
              TONES_READ + "key i\n" + keys("Down", 8) + "key Enter\nkey Enter\n"
                           "expect 11 24 \"PTKINT 2 - No answer from the D10.\"\nkey n\n" + QUIT,
              "--sim-fault silent");
  EXPECT_EQ(r.result.exit_code, 0) << r.result.err << r.result.screen;
  EXPECT_TRUE(read_file(r.dir + "/PATCHKIT.TON").empty());
}

// Each fault spoils the reply in its own way, and the file must stay empty, without even a partial
// record. The fault's name also tags the directory and any failure.
TEST(ToneRead, BadRepliesStoreNothing) {
  for (const char* fault : {"bad-checksum", "truncate", "overlong", "noise"}) {
    TracedRun r = run(empty_library(fault),
                TONES_READ + "key i\n" + keys("Down", 8) + "key Enter\nkey Enter\nkey n\n" + QUIT,
                std::string("--sim-fault ") + fault);
    EXPECT_EQ(r.result.exit_code, 0) << fault << r.result.err << r.result.screen;
    EXPECT_TRUE(read_file(r.dir + "/PATCHKIT.TON").empty()) << fault;
  }
}

namespace {
// The name must hold at least ten characters, since ten are copied without looking for an end;
// callers pad with blanks. FLAG is cleared after the fill because a deleted record carries 1
// there.
ptk::T_TONE_RECORD tone_named(const char* name) {
  ptk::T_TONE_RECORD t;
  std::memset(&t, 0x11, sizeof t);
  std::memcpy(t.NAME, name, 10);
  t.FLAG = 0;
  return t;
}

// FLAG1 says whether the timbre plays the library tone called TONE_NAME. Both names must be padded
// to ten characters.
ptk::T_TIMBRE_RECORD timbre_named(const char* name, bool library_tone, const char* tone) {
  ptk::T_TIMBRE_RECORD t;
  std::memset(&t, 0x05, sizeof t);
  t.FLAG = 0;
  std::memcpy(t.NAME, name, 10);
  t.FLAG1 = library_tone;
  std::memcpy(t.TONE_NAME, tone, 10);
  return t;
}

// Gives the records back to back as raw memory, with nothing before or between them, which is the
// layout of the library files.
template <class Rec>
std::string bytes_of(const std::vector<Rec>& recs) {
  return std::string(reinterpret_cast<const char*>(recs.data()), recs.size() * sizeof(Rec));
}

// A library of one tone "MyTone" and two timbres: "Lib" plays it, "Orphan" plays a
// library tone that is not there.
std::string fixture_library(const std::string& tag) {
  std::string dir = make_temp_dir(tag);
  write_file(dir + "/PATCHKIT.TON", bytes_of(std::vector{tone_named("MyTone    ")}));
  write_file(dir + "/PATCHKIT.TIM",
             bytes_of(std::vector{timbre_named("Lib       ", true, "MyTone    "),
                                  timbre_named("Orphan    ", true, "Gone      ")}));
  return dir;
}
}  // namespace

TEST(ToneLoad, PartThreeAndInternalSixtyFourAndEscape) {
  struct Case { std::string script; std::string address; };
  // An empty address means that nothing may be sent. Internal 64 is 63 tones past the first, two
  // steps each: 63 * 2 = 126, or 7E in the middle byte.
  const Case cases[] = {
      {"key Enter\nkey 3\n", "04 03 6C"},                                       // Part 3
      {"key Enter\nkey i\nkey Backspace\ntype \"64\"\nkey Enter\n", "08 7E 00"},  // Internal 64
      {"key Enter\nkey Esc\n", ""},                                             // Esc: nothing
      {"key Enter\nkey i\nkey Esc\n", ""},                                      // Esc in the number
  };
  for (const Case& c : cases) {
    TracedRun r = run(fixture_library("tone-load"), "key t\nkey l\n" + c.script + QUIT);
    ASSERT_EQ(r.result.exit_code, 0) << c.script << r.result.err << r.result.screen;
    if (c.address.empty()) {
      EXPECT_TRUE(r.sent.empty()) << c.script;
      // With nothing sent there is no first message to look at below.
      continue;
    }
    ASSERT_EQ(r.sent.size(), 1u) << c.script;
    EXPECT_EQ(r.sent[0].substr(0, 23), "F0 41 10 16 12 " + c.address) << c.script;
    // Five header bytes, three of address, 246 of data, the checksum and F7 make 256. Each is two
    // digits and a space in the trace, less the last space.
    EXPECT_EQ(r.sent[0].size(), 256u * 3 - 1) << "a tone message is 256 bytes";
    EXPECT_EQ(data_of(r.sent[0]), hex(reinterpret_cast<const uint8_t*>(&std::vector{
                                           tone_named("MyTone    ")}[0]), 246));
  }
}

// Deleting only sets FLAG to 1: the file keeps its one record, and no MIDI goes out.
TEST(ToneDelete, MarksTheRecordAndLeavesIt) {
  TracedRun r = run(fixture_library("tone-del"), "key t\nkey d\nkey Enter\nkey y\n" + QUIT);
  ASSERT_EQ(r.result.exit_code, 0) << r.result.err << r.result.screen;
  auto tones = records<ptk::T_TONE_RECORD>(r.dir + "/PATCHKIT.TON");
  ASSERT_EQ(tones.size(), 1u);
  EXPECT_EQ(tones[0].FLAG, 1);
  EXPECT_TRUE(r.sent.empty());
}

TEST(TimbreRead, TemporaryPartsTwoAndThreeGetTheirNames) {
  TracedRun r = run(empty_library("timbre-temp"),
                    TIMBRES_READ + "key t\nkey Right\nkey Enter\nkey Right\nkey Enter\n" + QUIT);
  ASSERT_EQ(r.result.exit_code, 0) << r.result.err << r.result.screen;
  ASSERT_EQ(r.sent.size(), 2u);
  // Temporary timbres are 16 bytes apart, so part 2 is at 10 hex and part 3 at 20. The 32
  // characters are the first eleven bytes, up to the size and without the checksum.
  EXPECT_EQ(r.sent[0].substr(0, 32), "F0 41 10 16 11 03 00 10 00 00 10");
  EXPECT_EQ(r.sent[1].substr(0, 32), "F0 41 10 16 11 03 00 20 00 00 10");
  auto timbres = records<ptk::T_TIMBRE_RECORD>(r.dir + "/PATCHKIT.TIM");
  ASSERT_EQ(timbres.size(), 2u);
  EXPECT_EQ(name_of(timbres[0].NAME), "Temp 2    ");
  EXPECT_EQ(name_of(timbres[1].NAME), "Temp 3    ");
  // The 16 bytes received carry no names, so the program supplies them: the timbre is called after
  // its part, and NONE goes with a FLAG1 of 0.
  EXPECT_EQ(name_of(timbres[1].TONE_NAME), "NONE      ");
  EXPECT_EQ(timbres[1].FLAG1, 0);
  EXPECT_EQ(hex(reinterpret_cast<const uint8_t*>(&timbres[1]), 16), data_of(r.received[1]));
}

// Eight rows of eight entries lead to entry 65. Internal timbres take 8 bytes each, so it lies 64
// * 8 = 512 = 4 * 128 bytes in, at 05 04 00.
TEST(TimbreRead, InternalEntry65IsBankBOneWithLevelAndPanFixed) {
  TracedRun r = run(empty_library("timbre-int"),
                    TIMBRES_READ + "key i\n" + keys("Down", 8) + "key Enter\nkey Enter\n" + QUIT);
  ASSERT_EQ(r.result.exit_code, 0) << r.result.err << r.result.screen;
  ASSERT_EQ(r.sent.size(), 1u);
  EXPECT_EQ(r.sent[0], "F0 41 10 16 11 05 04 00 00 00 08 6F F7");
  auto timbres = records<ptk::T_TIMBRE_RECORD>(r.dir + "/PATCHKIT.TIM");
  ASSERT_EQ(timbres.size(), 1u);
  EXPECT_EQ(name_of(timbres[0].NAME), "Int B- 1  ");
  // An internal timbre has only 8 bytes, without level and pan, so the record gets the fixed
  // values 50 and 7.
  EXPECT_EQ(timbres[0].OUTPUT_LEVEL, 50);
  EXPECT_EQ(timbres[0].PANPOT, 7);
  EXPECT_EQ(hex(reinterpret_cast<const uint8_t*>(&timbres[0]), 8), data_of(r.received[0]));
}

TEST(TimbreRead, ReplaceOnTheSecondReadingKeepsOneEntryWithTheSecondReading) {
  const std::string part1 = TIMBRES_READ + "key t\nkey Enter\nkey Enter\n";
  TracedRun r = run(empty_library("timbre-replace"),
                    part1 + part1 + "key r\n" + QUIT);   // "Replace" on the duplicate question
  ASSERT_EQ(r.result.exit_code, 0) << r.result.err << r.result.screen;
  auto timbres = records<ptk::T_TIMBRE_RECORD>(r.dir + "/PATCHKIT.TIM");
  ASSERT_EQ(timbres.size(), 1u);
  // The record must match the second reply, so the first reading was overwritten in place and not
  // kept beside a new one.
  EXPECT_EQ(hex(reinterpret_cast<const uint8_t*>(&timbres[0]), 16), data_of(r.received[1]));
}

TEST(TimbreLoad, APartGetsTheTimbreAndItsLibraryTone) {
  TracedRun r = run(fixture_library("timbre-load"), "key i\nkey l\nkey Enter\nkey 2\n" + QUIT);
  ASSERT_EQ(r.result.exit_code, 0) << r.result.err << r.result.screen;
  // The timbre must go before the tone: on taking a timbre the D10 loads the tone its group and
  // number name, which would overwrite a library tone sent earlier.
  ASSERT_EQ(r.sent.size(), 2u);
  EXPECT_EQ(r.sent[0].substr(0, 23), "F0 41 10 16 12 03 00 10");
  EXPECT_EQ(r.sent[0].size(), 26u * 3 - 1);
  EXPECT_EQ(r.sent[1].substr(0, 23), "F0 41 10 16 12 04 01 76");
  EXPECT_EQ(r.sent[1].size(), 256u * 3 - 1);
}

TEST(TimbreLoad, InternalSendsEightBytesAndNoTone) {
  // Internal on the write menu, then the last slot of the 128 (B-64).
  TracedRun r = run(fixture_library("timbre-int-load"),
                    "key i\nkey l\nkey Enter\nkey i\nkey End\nkey Enter\n" + QUIT);
  ASSERT_EQ(r.result.exit_code, 0) << r.result.err << r.result.screen;
  ASSERT_EQ(r.sent.size(), 1u);
  // Slot 128 lies 127 * 8 = 1016 = 7 * 128 + 120 bytes in, or 07 78. No tone follows, although
  // "Lib" names a library tone.
  EXPECT_EQ(r.sent[0].substr(0, 23), "F0 41 10 16 12 05 07 78");
  EXPECT_EQ(r.sent[0].size(), 18u * 3 - 1);
}

// The timbre has already gone to part 1 when its tone is looked up, so one message is in the trace
// despite the error.
TEST(TimbreLoad, AMissingLibraryToneIsReportedAfterTheTimbre) {
  // The list is sorted: "Lib" first, "Orphan" second.
  TracedRun r = run(fixture_library("timbre-orphan"),
                    "key i\nkey l\nkey Right\nkey Enter\nkey 1\n"
                    "expect 11 22 \"PTKINT - 1 Tone Gone       not found.\"\nkey n\n" + QUIT);
  ASSERT_EQ(r.result.exit_code, 0) << r.result.err << r.result.screen;
  ASSERT_EQ(r.sent.size(), 1u);
  EXPECT_EQ(r.sent[0].substr(0, 23), "F0 41 10 16 12 03 00 00");
}

TEST(MiscText, TheTwoLinesArePaddedToSixteenCharacters) {
  struct Case { std::string typed; std::string data; };
  const std::string blanks16 = "20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20";
  // Both lines travel in one message of 32 characters. An empty line becomes 16 blanks (20 hex),
  // and a line of 16 typed characters gets no padding.
  const Case cases[] = {
      {"key Enter\nkey Enter\n", blanks16 + " " + blanks16},
      {"type \"ABCDEFGHIJKLMNOP\"\nkey Enter\nkey Enter\n",
       "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 " + blanks16},
  };
  for (const Case& c : cases) {
    TracedRun r = run(empty_library("text"), "key m\nkey t\n" + c.typed + QUIT);
    ASSERT_EQ(r.result.exit_code, 0) << r.result.err << r.result.screen;
    ASSERT_EQ(r.sent.size(), 1u);
    EXPECT_EQ(r.sent[0].substr(0, 23), "F0 41 10 16 12 20 00 00");
    EXPECT_EQ(data_of(r.sent[0]), c.data);
  }
}
