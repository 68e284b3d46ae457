// Imports that do not run to their end: stopped by a signal (strace delivers it as the
// import's first large write is entered), stopped by a file-size limit (the signal of it
// left as it is), into a library a killed run left with a record cut short, and imports
// with nothing to store where there is no library.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/midi/roland.h"
#include "store/records.h"
#include "support/support.h"

using testsupport::make_temp_dir;
using testsupport::read_file;
using testsupport::write_file;
namespace fs = std::filesystem;

namespace {

constexpr size_t TONE = sizeof(ptk::T_TONE_RECORD);
// The records an import gathers before its first write to the disk (1 MiB of them).
constexpr size_t FIRST_PIECE = ((size_t(1) << 20) + TONE - 1) / TONE;

std::string tone_record(unsigned n) {
  std::string r(TONE, '\0');
  const std::string name = "T" + std::to_string(10000 + n);
  for (size_t i = 10; i < 246; ++i) r[i] = char((i + n) & 0x7F);
  r.replace(0, 10, (name + "          ").substr(0, 10));
  return r;
}

// `count` internal tones with names of their own (the 64 memories filled over and over).
std::string bank_of(unsigned count) {
  std::string syx;
  for (unsigned n = 0; n < count; ++n) {
    const std::string r = tone_record(n);
    const auto m = pc::roland_data_set(0x10, pc::roland_address(8, 0, 0) + (n % 64) * 256,
                                       reinterpret_cast<const uint8_t*>(r.data()), 246);
    syx.append(m.begin(), m.end());
  }
  return syx;
}

std::string tones_from(unsigned first, unsigned count) {
  std::string s;
  for (unsigned n = first; n < first + count; ++n) s += tone_record(n);
  return s;
}

std::string empty_library(const std::string& tag) {
  const std::string dir = make_temp_dir(tag);
  write_file(dir + "/PATCHKIT.TON", "");
  write_file(dir + "/PATCHKIT.TIM", "");
  return dir;
}

testsupport::RunResult import(const std::string& dir, const std::string& prefix = "") {
  return testsupport::run_program(PATCHKIT_EXE, dir, "", "--import bank.syx", prefix);
}

TEST(SyxImportStopped, ASignalEndsTheImportBetweenTwoSoundsAndSaysWhatWasStored) {
  if (!testsupport::strace_works()) GTEST_SKIP() << "no strace that may trace here";
  const unsigned count = unsigned(FIRST_PIECE) + 100;
  const struct {
    const char* name;
    int number;
  } signals[] = {{"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}};
  for (const auto& sig : signals) {
    SCOPED_TRACE(sig.name);
    const std::string dir = empty_library("import-signal");
    write_file(dir + "/bank.syx", bank_of(count));
    const auto r = import(dir, testsupport::under_strace(
                                   std::string("-o /dev/null -e trace=pwrite64 -e inject=pwrite64:signal=") +
                                   sig.name + ":when=1"));
    EXPECT_EQ(r.exit_code, 128 + sig.number) << r.err;
    const std::string stored = std::to_string(FIRST_PIECE);
    EXPECT_EQ(r.err, "patchkit: --import bank.syx stopped by " + std::string(sig.name) + ". " +
                         stored + " tones and no timbre of the file were stored before it. " +
                         std::to_string(count - FIRST_PIECE) + " sounds of the file were not.\n");
    EXPECT_NE(r.out.find("  stored:   " + stored + " tones, 0 timbres\n"), std::string::npos) << r.out;
    EXPECT_EQ(read_file(dir + "/PATCHKIT.TON"), tones_from(0, unsigned(FIRST_PIECE)));
    fs::remove_all(dir);
  }
}

// The limit is 2200 blocks of 512 bytes: the first piece of records fits, the second not.
TEST(SyxImportStopped, AFileSizeLimitEndsTheImportSayingWhyAndWhatWasStored) {
  const std::string dir = empty_library("import-limit");
  write_file(dir + "/bank.syx", bank_of(unsigned(2 * FIRST_PIECE)));
  const auto r = import(dir, "ulimit -f 2200 &&");
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(r.err, "PATCHKIT: PTKCOM 2 - write error for tone db: PATCHKIT.TON: File too large. " +
                       std::to_string(FIRST_PIECE) +
                       " tones and no timbre of the file were stored before it.\nRun aborted\n");
  EXPECT_EQ(read_file(dir + "/PATCHKIT.TON"), tones_from(0, unsigned(FIRST_PIECE)));
}

// A killed run left the tone file with whole records and a piece of the next one: the
// import after it goes on, and the piece is kept beside the file.
TEST(SyxImportStopped, AnImportIntoALibraryWithARecordCutShortRepairsItAndStores) {
  const std::string dir = make_temp_dir("import-cut");
  write_file(dir + "/PATCHKIT.TON", tones_from(0, 2) + std::string(100, 'x'));
  write_file(dir + "/PATCHKIT.TIM", "");
  write_file(dir + "/bank.syx", bank_of(5));
  const auto r = import(dir);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "PATCHKIT: The last record of PATCHKIT.TON was cut short: its 100 bytes were "
                   "moved to PATCHKIT.TON.CUT, and the 2 whole records before it stay in the "
                   "library.\n");
  EXPECT_NE(r.out.find("  stored:   3 tones, 0 timbres\n"), std::string::npos) << r.out;
  EXPECT_EQ(read_file(dir + "/PATCHKIT.TON"), tones_from(0, 2) + tones_from(2, 3));
  EXPECT_EQ(read_file(dir + "/PATCHKIT.TON.CUT"), std::string(100, 'x'));
}

TEST(SyxImportStopped, NothingToStoreWhereThereIsNoLibraryMakesNoLibrary) {
  const std::string half_a_tone = [] {
    const std::string r = tone_record(0);
    const auto m = pc::roland_data_set(0x10, pc::roland_address(8, 0, 0),
                                       reinterpret_cast<const uint8_t*>(r.data()), 100);
    return std::string(m.begin(), m.end());
  }();
  const struct {
    const char* what;
    std::string syx;
    int exit_code;
    const char* summary;
  } cases[] = {
      {"no data set", "\x90\x40\x40", 65, "  skipped:  1 messages that are not D10 data sets\n"},
      {"part of a tone", half_a_tone, 0, "  skipped:  1 sounds the file holds only in part\n"},
  };
  for (const auto& c : cases) {
    const std::string dir = make_temp_dir("import-nothing");
    write_file(dir + "/bank.syx", c.syx);
    const auto r = import(dir);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.what << ": " << r.err;
    EXPECT_NE(r.out.find(c.summary), std::string::npos) << c.what << ": " << r.out;
    EXPECT_FALSE(fs::exists(dir + "/PATCHKIT.TON")) << c.what;
    EXPECT_FALSE(fs::exists(dir + "/PATCHKIT.TIM")) << c.what;
    fs::remove_all(dir);
  }
}

}  // namespace
