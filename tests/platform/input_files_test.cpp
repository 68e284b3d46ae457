// Input files the command line names: read whole when they are regular files within
// the limit, refused with the reason otherwise.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/byte_file.h"
#include "support/support.h"

namespace {

TEST(InputFiles, ReadsRegularFilesUpToTheLimitAndRefusesTheRest) {
  const std::string dir = testsupport::make_temp_dir("input-file");
  testsupport::write_file(dir + "/ten", "0123456789");
  // Eleven bytes is one more than the limit of 10 passed below, while "ten" sits exactly on it.
  testsupport::write_file(dir + "/eleven", "0123456789A");
  testsupport::write_file(dir + "/empty", "");
  ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
  ASSERT_EQ(::symlink((dir + "/none").c_str(), (dir + "/broken").c_str()), 0);
  struct Case {
    std::string path;
    bool ok;
    std::string error;   // what the message ends with
  };
  // The directory is refused in the system's own wording, unlike the FIFO and the device, which
  // open with no such error and are turned away for their type.
  const Case cases[] = {
      {dir + "/ten", true, ""},
      {dir + "/empty", true, ""},
      {dir + "/eleven", false, "/eleven: larger than 10 bytes"},
      {dir, false, ": Is a directory"},
      {dir + "/fifo", false, "/fifo: not a regular file"},
      {"/dev/zero", false, "/dev/zero: not a regular file"},
      {dir + "/none", false, "/none: No such file or directory"},
      {dir + "/broken", false, "/broken: No such file or directory"},
  };
  for (const Case& c : cases) {
    // Three bytes are there beforehand, so an empty vector after a refusal shows that the reader
    // cleared it.
    std::vector<uint8_t> bytes = {1, 2, 3};
    std::string error;
    // The limit comes last in this call; the bytes and the message are filled in through the two
    // references before it.
    EXPECT_EQ(pc::read_byte_file(c.path, bytes, error, 10), c.ok) << c.path;
    if (c.ok) {
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), testsupport::read_file(c.path)) << c.path;
    } else {
      EXPECT_TRUE(bytes.empty()) << c.path;
      // The ending can be cut off only if the message is at least as long as it.
      ASSERT_GE(error.size(), c.error.size()) << c.path;
      EXPECT_EQ(error.substr(error.size() - c.error.size()), c.error) << c.path;
      EXPECT_EQ(error.rfind(c.path, 0), 0u) << error;
    }
  }
}

}  // namespace
