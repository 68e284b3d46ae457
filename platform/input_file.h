// Reading a file the user names as input (a script, a .syx file) whole, within bounds:
// it must be a regular file (not a directory, FIFO or device, which could block or never
// end) and at most `limit` bytes long. A file that grows while it is read is cut at the
// limit and refused. False, with a message that begins with the path, when the file
// cannot be used.
#pragma once
#include <cstddef>
#include <string>

namespace pc {

// The limit of the inputs the command line names: far beyond any script or a dump of the
// D10's whole memory (about 20 KiB).
constexpr size_t INPUT_FILE_LIMIT = 4u << 20;

bool read_input_file(const std::string& path, size_t limit, std::string& bytes,
                     std::string& error);

}  // namespace pc
