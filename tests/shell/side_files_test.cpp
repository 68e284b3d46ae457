// Whole runs with the files of the command line: a side output that cannot be written
// (the MIDI trace, the simulator's dump, the exit screen) ends the run with its code and
// a message, and an input that is not a regular file or is too large is refused.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <sys/wait.h>

#include "platform/byte_file.h"
#include "support/support.h"

using testsupport::make_temp_dir;
using testsupport::run_patchkit;
using testsupport::write_file;

namespace {

// Reads internal tone i 1 into the library and ends with Exit: MIDI both ways.
std::string read_tone_script() {
  std::string s = "key t\nkey r\nkey i\n";
  for (int i = 0; i < 8; ++i) s += "key Down\n";
  // The script must bring the program to its own end: a run whose script gives out first exits
  // with 70, as the "key t" case below shows, and that code would hide 73 and 74.
  return s + "key Enter\nkey Enter\nkey Esc\nkey Esc\n";
}

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(SideFiles, AnOutputThatCannotBeWrittenEndsTheRunWithItsCode) {
  struct Case {
    const char* what;
    std::string script, args;
    int code;
    const char* message;
  };
  // /dev/full opens normally and fails only on writing, while the paths under no/such/dir fail at
  // opening. With two failing outputs the dump's 73 stays the exit code, yet the message looked
  // for is the exit screen's, so the later failure must still be reported.
  const Case cases[] = {
      {"full disk under the trace", read_tone_script(), "--midi-trace /dev/full", 73,
       "--midi-trace: writing failed: No space left on device"},
      {"dump", read_tone_script(), "--sim-dump no/such/dir/d10.syx", 73,
       "--sim-dump: the simulated D10 cannot dump its memory: no/such/dir/d10.syx: No such file"},
      {"exit screen", read_tone_script(), "--exit-screen no/such/dir/exit.txt", 74,
       "--exit-screen: no/such/dir/exit.txt: No such file or directory"},
      {"the first failure counts", read_tone_script(),
       "--sim-dump no/such/dir/d10.syx --exit-screen no/such/dir/exit.txt", 73, "--exit-screen"},
      {"a failed run keeps its code", "key t\n", "--sim-dump no/such/dir/d10.syx", 70,
       "--sim-dump"},
  };
  for (const Case& c : cases) {
    // Each case gets its own library, so a tone read by one run is not already there in the next.
    auto r = run_patchkit(testsupport::make_library_dir("side"), c.script, c.args);
    EXPECT_EQ(r.exit_code, c.code) << c.what << "\n" << r.err;
    EXPECT_TRUE(has(r.err, c.message)) << c.what << "\n" << r.err;
  }
}

TEST(SideFiles, TheSameRunsEndWithZeroWhenTheFilesAreWritten) {
  const std::string dir = testsupport::make_library_dir("side-ok");
  auto r = run_patchkit(dir, read_tone_script(), "--midi-trace trace.txt --sim-dump d10.syx");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The leading newline ties the match to the start of a trace line.
  EXPECT_TRUE(has(testsupport::read_file(dir + "/trace.txt"), "\n< F0 41 10 16 12 08 00 00"));
  const std::string dump = testsupport::read_file(dir + "/d10.syx");
  // Stops the test on a short dump, since back() on an empty string is undefined.
  ASSERT_GT(dump.size(), 10000u);
  // Where char is signed, the byte 0xF7 reads as -9 and would not equal 247 without the cast.
  EXPECT_EQ(uint8_t(dump.back()), 0xF7);
}

TEST(SideFiles, InputsThatAreNotRegularFilesOrTooLargeAreRefused) {
  const std::string dir = testsupport::make_library_dir("inputs");
  // A blocking open of a fifo for reading waits for a writer, and none comes here, so a program
  // that did that would hang.
  ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
  ::mkdir((dir + "/folder").c_str(), 0700);
  // One byte over the limit: 4194305 bytes against 4194304.
  write_file(dir + "/huge", std::string(pc::INPUT_FILE_LIMIT + 1, ' '));
  // Swaps the program's file name for the simulator's path: /b/patchkit gives /b/sim/d10sim.
  const std::string d10sim = std::string(PATCHKIT_EXE).substr(
      0, std::string(PATCHKIT_EXE).rfind('/')) + "/sim/d10sim";
  struct Case {
    std::string command;
    int code;
    const char* message;
  };
  const Case cases[] = {
      {"--script folder", 64, "cannot read the script folder: Is a directory"},
      {"--script fifo", 64, "cannot read the script fifo: not a regular file"},
      {"--script huge", 64, "cannot read the script huge: larger than 4194304 bytes"},
      {"--script run.script --sim-load folder", 66, "--sim-load folder: Is a directory"},
      {"--script run.script --sim-load /dev/zero", 66, "--sim-load /dev/zero: not a regular file"},
      {"--script run.script --sim-load huge", 66, "--sim-load huge: larger than 4194304 bytes"},
  };
  write_file(dir + "/run.script", "key Esc\n");
  for (const Case& c : cases) {
    const std::string cmd = "cd '" + dir + "' && '" + PATCHKIT_EXE + "' --headless " +
                            c.command + " >out.txt 2>err.txt </dev/null";
    const int status = std::system(cmd.c_str());
    // The exit status means something only after a normal exit; otherwise -1 matches no expected
    // code.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.code) << c.command;
    EXPECT_TRUE(has(testsupport::read_file(dir + "/err.txt"), c.message)) << c.command;
  }
  // The standalone simulator gets the same kinds of input, but only its message prefix is checked,
  // not the reason.
  for (const char* load : {"folder", "fifo", "/dev/zero", "huge"}) {
    const std::string cmd = "cd '" + dir + "' && '" + d10sim + "' --load " + load +
                            " >out.txt 2>err.txt </dev/null";
    const int status = std::system(cmd.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 66) << load;
    EXPECT_TRUE(has(testsupport::read_file(dir + "/err.txt"), "d10sim: ")) << load;
  }
}

}  // namespace
