// Input files the command line names: read whole when they are regular files within
// the limit, refused with the reason otherwise.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/input_file.h"
#include "support/support.h"

namespace {

// The table covers both outcomes: accepted files must come back byte for byte, refused ones with
// no bytes and a message.
TEST(InputFile, ReadsRegularFilesUpToTheLimitAndRefusesTheRest) {
  const std::string dir = testsupport::make_temp_dir("input-file");
  testsupport::write_file(dir + "/ten", "0123456789");
  testsupport::write_file(dir + "/eleven", "0123456789A");
  testsupport::write_file(dir + "/empty", "");
  // Nothing opens the FIFO for writing, so a reader that did a blocking open would hang here
  // instead of failing.
  ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
  ASSERT_EQ(::symlink((dir + "/none").c_str(), (dir + "/broken").c_str()), 0);
  struct Case {
    std::string path;
    bool ok;
    std::string error;   // what the message ends with
  };
  const Case cases[] = {
      {dir + "/ten", true, ""},
      {dir + "/empty", true, ""},
      {dir + "/eleven", false, "/eleven: larger than 10 bytes"},
      {dir, false, ": not a regular file"},
      {dir + "/fifo", false, "/fifo: not a regular file"},
      {"/dev/zero", false, "/dev/zero: not a regular file"},
      {dir + "/none", false, "/none: No such file or directory"},
      {dir + "/broken", false, "/broken: No such file or directory"},
  };
  for (const Case& c : cases) {
    // The string starts filled so that the checks below prove a refusal clears it and an empty
    // file replaces it.
    std::string bytes = "left over", error;
    EXPECT_EQ(pc::read_input_file(c.path, 10, bytes, error), c.ok) << c.path;
    if (c.ok) {
      EXPECT_EQ(bytes, testsupport::read_file(c.path)) << c.path;
    } else {
      EXPECT_TRUE(bytes.empty()) << c.path;
      // Without this guard a shorter message would wrap the subtraction below, and substr would
      // throw.
      ASSERT_GE(error.size(), c.error.size()) << c.path;
      EXPECT_EQ(error.substr(error.size() - c.error.size()), c.error) << c.path;
      // rfind with position 0 can match only at the start, so the message has to open with the
      // path.
      EXPECT_EQ(error.rfind(c.path, 0), 0u) << error;
    }
  }
}

}  // namespace
