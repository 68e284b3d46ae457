// Whole files of bytes on the host file system: reading one (only a regular file, up to
// a limit) and writing one whole or not at all (into a temporary file beside it that is
// flushed and then renamed over it).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

// False with `error` ("PATH: why") when the file cannot be read, is not a regular file
// or is larger than `limit` bytes.
bool read_byte_file(const std::string& path, std::vector<uint8_t>& bytes, std::string& error,
                    size_t limit = size_t(1) << 30);

// False with `error` when anything failed; `path` is then as it was before.
bool write_byte_file_whole(const std::string& path, const std::vector<uint8_t>& bytes,
                           std::string& error);

}  // namespace pc
