// Whole runs killed at every file-changing system call in turn (strace delivers SIGKILL
// as the call is entered: `-e inject=CALL:signal=SIGKILL:when=K`, K = 1, 2, ... until a
// run goes through): --import (plain and replacing duplicates), --export, Options > Save
// and an edit saved under a new name. After each kill the library opens, every record is
// whole and is the one it was before the run or the one the whole run leaves, and what a
// run said it stored is there. The fixtures are small, so that the sweep stays short; a
// call made more often than a few times (the copy of the program file) is killed at its
// first and last few and at some between.
#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "librarian/edit_runs.h"
#include "platform/midi/roland.h"
#include "store_fixture.h"

using namespace storetest;
using testsupport::read_file;
using testsupport::write_file;
namespace fs = std::filesystem;

namespace {

const char* const FILE_CALLS =
    "openat,creat,write,pwrite64,writev,ftruncate,fsync,fdatasync,rename,renameat,renameat2,"
    "unlink,unlinkat,fchmod,fchmodat,chmod,mkdir,mkdirat,linkat,symlinkat";
constexpr int KILLED = 128 + 9;   // as the shell tells a run that SIGKILL ended

// How often the run called each file-changing system call, from a trace of it.
std::map<std::string, int> calls_of(const std::string& trace) {
  std::map<std::string, int> n;
  std::istringstream in(read_file(trace));
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string pid, call;
    words >> pid >> call;   // "1234 pwrite64(3, ..." or "1234 <... pwrite64 resumed> ..."
    const size_t paren = call.find('(');
    if (paren != std::string::npos && call[0] != '<') ++n[call.substr(0, paren)];
  }
  return n;
}

// Which invocations to kill at: all of a few; of many, the first and last four and
// some between.
std::vector<int> picks(int count) {
  std::vector<int> k;
  for (int i = 1; i <= count + 1; ++i)   // one beyond: the run goes through
    if (count <= 12 || i <= 4 || i > count - 3 || i % (count / 6 + 1) == 0) k.push_back(i);
  return k;
}

std::string tone_bytes(const std::string& name, uint8_t seed) {
  T_TONE_RECORD t = tone(name, 0, 0);
  auto* b = reinterpret_cast<uint8_t*>(&t);
  for (size_t i = 10; i < 246; ++i) b[i] = uint8_t((i * 7 + seed) & 0x7F);
  return std::string(reinterpret_cast<const char*>(&t), sizeof t);
}

void add_tone(std::string& syx, unsigned memory, const std::string& record) {
  const auto m = pc::roland_data_set(0x10, pc::roland_address(8, 0, 0) + memory * 256,
                                     reinterpret_cast<const uint8_t*>(record.data()), 246);
  syx.append(m.begin(), m.end());
}

void add_timbre(std::string& syx, unsigned part, uint8_t seed) {
  uint8_t data[16];
  for (uint8_t i = 0; i < 16; ++i) data[i] = uint8_t((i * 3 + seed) & 0x3F);
  const auto m = pc::roland_data_set(0x10, pc::roland_address(3, 0, 0) + part * 16, data, 16);
  syx.append(m.begin(), m.end());
}

// A library of 3 tones and 2 timbres.
void old_library(const std::string& dir) {
  write_file(dir + "/PATCHKIT.TON",
             tone_bytes("ALPHA", 1) + tone_bytes("BETA", 2) + tone_bytes("GAMMA", 3));
  write_file(dir + "/PATCHKIT.TIM", bytes_of(std::vector{timbre("PAD"), timbre("LEAD")}));
}

// A bank of 5 tones and 2 timbres; with `clash`, 3 of the tones have the library's names.
void bank(const std::string& dir, bool clash) {
  std::string syx;
  const char* names[] = {"ALPHA", "BETA", "GAMMA", "DELTA", "EPSILON"};
  for (unsigned k = 0; k < 5; ++k)
    add_tone(syx, k, tone_bytes(clash || k >= 3 ? names[k] : std::string("NEW ") + names[k],
                                uint8_t(40 + k)));
  add_timbre(syx, 0, 5);
  add_timbre(syx, 1, 6);
  write_file(dir + "/bank.syx", syx);
}

struct Files {
  std::string ton, tim, other;   // other: the file the run makes or changes besides
};

struct Scenario {
  const char* what;
  std::function<void(const std::string& dir)> prepare;
  std::function<testsupport::RunResult(const std::string& dir, const std::string& prefix)> run;
  const char* other;             // the file besides the library that the run writes, or ""
  std::function<bool(const testsupport::RunResult&)> reported;   // said it was done
};

// Each record of `now` is the one `before` or `after` has at its place, and there are
// at least as many as before; `done`: all of `after`.
void expect_old_or_new(const std::string& what, size_t size, const std::string& before,
                       const std::string& after, const std::string& now, bool done) {
  ASSERT_EQ(now.size() % size, 0u) << what;
  ASSERT_GE(now.size(), std::min(before.size(), after.size())) << what;
  ASSERT_LE(now.size(), std::max(before.size(), after.size())) << what;
  for (size_t at = 0; at < now.size(); at += size) {
    const std::string rec = now.substr(at, size);
    if (rec != after.substr(at, size) && rec != before.substr(at, size)) {
      ADD_FAILURE() << what << ": record " << at / size << " is neither the old nor the new one";
      return;
    }
  }
  if (done) {
    EXPECT_TRUE(now == after) << what << ": reported done, but not all of it is there";
  }
}

Files files_of(const std::string& dir, const char* other) {
  return {read_file(dir + "/PATCHKIT.TON"), read_file(dir + "/PATCHKIT.TIM"),
          *other ? read_file(dir + "/" + other) : ""};
}

void sweep(const Scenario& s) {
  SCOPED_TRACE(s.what);
  const std::string trace_dir = testsupport::make_temp_dir("sweep-trace");
  const std::string dir0 = testsupport::make_temp_dir("sweep");
  s.prepare(dir0);
  const Files before = files_of(dir0, s.other);
  auto whole = s.run(dir0, testsupport::under_strace("--seccomp-bpf -o '" + trace_dir +
                                                   "/trace' -e trace=" + FILE_CALLS));
  ASSERT_EQ(whole.exit_code, 0) << whole.err << whole.screen;
  ASSERT_TRUE(s.reported(whole)) << whole.out << whole.screen;
  const Files after = files_of(dir0, s.other);
  int kills = 0;
  for (const auto& [call, count] : calls_of(trace_dir + "/trace")) {
    for (int k : picks(count)) {
      const std::string at = call + " " + std::to_string(k);
      const std::string dir = testsupport::make_temp_dir("sweep");
      s.prepare(dir);
      const auto r = s.run(dir, testsupport::under_strace("-o /dev/null -e trace=" + call +
                                                          " -e inject=" + call +
                                                          ":signal=SIGKILL:when=" +
                                                          std::to_string(k)));
      kills += r.exit_code == KILLED;
      ASSERT_TRUE(r.exit_code == KILLED || r.exit_code == 0) << at << ": " << r.err;
      const bool done = s.reported(r);
      // The library opens: a cut record is moved aside, a journal finished.
      const auto opened = testsupport::run_patchkit_with(dir, "--export check.syx --tones all");
      ASSERT_EQ(opened.exit_code, 0) << at << ": " << opened.err;
      const Files now = files_of(dir, s.other);
      expect_old_or_new(at + ", tones", sizeof(T_TONE_RECORD), before.ton, after.ton, now.ton, done);
      expect_old_or_new(at + ", timbres", sizeof(T_TIMBRE_RECORD), before.tim, after.tim, now.tim,
                        done);
      if (*s.other) {
        EXPECT_TRUE(now.other == before.other || now.other == after.other) << at << ": " << s.other;
        if (done) {
          EXPECT_TRUE(now.other == after.other) << at << ": " << s.other << ", reported done";
        }
      }
      fs::remove_all(dir);
    }
  }
  std::printf("%s: killed at %d system calls\n", s.what, kills);
  EXPECT_GT(kills, 3);
  fs::remove_all(dir0);
  fs::remove_all(trace_dir);
}

testsupport::RunResult import(const std::string& dir, const std::string& prefix, const char* how) {
  return testsupport::run_program(PATCHKIT_EXE, dir, "", std::string("--import bank.syx ") + how,
                                  prefix);
}
bool imported(const testsupport::RunResult& r) { return r.out.find("Imported") != std::string::npos; }

TEST(KillSweep, AnImportLeavesEveryRecordOldOrNewAndWhole) {
  if (!testsupport::strace_works()) GTEST_SKIP() << "no strace that may trace here";
  for (bool replace : {false, true}) {
    sweep({replace ? "import, replacing" : "import", [replace](const std::string& dir) {
             old_library(dir);
             bank(dir, replace);
           },
           [replace](const std::string& dir, const std::string& prefix) {
             return import(dir, prefix, replace ? "--on-duplicate replace" : "");
           },
           "", imported});
  }
}

TEST(KillSweep, AnExportLeavesTheLibraryAndTheFileOldOrNew) {
  if (!testsupport::strace_works()) GTEST_SKIP() << "no strace that may trace here";
  sweep({"export",
         [](const std::string& dir) {
           old_library(dir);
           write_file(dir + "/out.syx", "old");
         },
         [](const std::string& dir, const std::string& prefix) {
           return testsupport::run_program(PATCHKIT_EXE, dir, "", "--export out.syx --tones all",
                                           prefix);
         },
         "out.syx",
         [](const testsupport::RunResult& r) { return r.out.find("Exported") != std::string::npos; }});
}

// The runs with a window: Options > Save (a copy of the program is saved into), and an
// edited tone saved under a new name, appended.
TEST(KillSweep, OptionsSaveAndAnAppendedEditSaveLeaveEveryFileOldOrNew) {
  if (!testsupport::strace_works()) GTEST_SKIP() << "no strace that may trace here";
  const auto ended = [](const testsupport::RunResult& r) { return r.exit_code == 0; };
  sweep({"Options > Save",
         [](const std::string& dir) {
           old_library(dir);
           testsupport::copy_of_program(dir);
         },
         [](const std::string& dir, const std::string& prefix) {
           const std::string exe = dir + "/" + fs::path(PATCHKIT_EXE).filename().string();
           return testsupport::run_program(
               exe, dir,
               "key o\nkey c\nkey 1\nkey b\nkey Right\nkey Enter\nkey Esc\nkey Esc\nkey s\n"
               "key Esc\nkey Esc\n",
               "", "env XDG_CONFIG_HOME='" + dir + "/config' " + prefix);
         },
         "patchkit", ended});
  using namespace editruns;
  sweep({"edit saved as a new tone", old_library,
         [](const std::string& dir, const std::string& prefix) {
           return testsupport::run_program(
               PATCHKIT_EXE, dir,
               edit("t", 0) + "click 120 85\nwait 10\n" + rename(typed("Omega") + "key Enter\n") +
                   end_screen("y"),
               "", prefix);
         },
         "", ended});
}

// A large import killed at moments spread over its run, in the middle of its writes as
// they come: each leaves a library that opens (a record cut short moved aside, a journal
// of overwrites finished), with every record old or new and whole.
TEST(KillSweep, ALargeImportKilledAtAnyMomentLeavesALibraryThatOpens) {
  const std::string dir = testsupport::make_temp_dir("kill-large");
  std::string library, syx;
  for (unsigned n = 0; n < 6000; ++n) library += tone_bytes("OLD " + std::to_string(n), uint8_t(n));
  for (unsigned n = 0; n < 12000; ++n)   // every other one replaces a tone of the library
    add_tone(syx, n % 64, tone_bytes((n % 2 ? "NEW " : "OLD ") + std::to_string(n / 2), uint8_t(n + 1)));
  write_file(dir + "/bank.syx", syx);
  const auto prepare = [&] {
    write_file(dir + "/PATCHKIT.TON", library);
    write_file(dir + "/PATCHKIT.TIM", "");
    for (const char* left : {"/PATCHKIT.TON.CUT", "/PATCHKIT.TON.JNL", "/stdout.txt"})
      fs::remove(dir + left);
  };
  // The import, killed after `delay_us` (never when negative); its time.
  const auto run = [&](int delay_us) {
    prepare();
    return testsupport::run_killed_after(
        [&] {
          const int out = open((dir + "/stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
          if (chdir(dir.c_str()) != 0 || out < 0 || dup2(out, 1) < 0) _exit(127);
          execl(PATCHKIT_EXE, PATCHKIT_EXE, "--import", "bank.syx", "--on-duplicate", "replace",
                static_cast<char*>(nullptr));
          _exit(127);
        },
        delay_us);
  };
  const int whole = run(-1);
  const std::string after = read_file(dir + "/PATCHKIT.TON");
  ASSERT_EQ(after.size(), 12000u * sizeof(T_TONE_RECORD));
  for (int i = 0; i < 40; ++i) {
    const std::string at = "killed after " + std::to_string(whole * i / 32) + " us";
    run(whole * i / 32);
    const bool done = read_file(dir + "/stdout.txt").find("Imported") != std::string::npos;
    const auto opened = testsupport::run_patchkit_with(dir, "--export check.syx --tones all");
    ASSERT_EQ(opened.exit_code, 0) << at << ": " << opened.err;
    expect_old_or_new(at, sizeof(T_TONE_RECORD), library, after, read_file(dir + "/PATCHKIT.TON"), done);
  }
  fs::remove_all(dir);
}

}  // namespace
