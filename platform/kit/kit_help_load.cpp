// The help file loader: finds PATCHKIT.HLP-style files and turns their bytes into a
// HelpRec, checking every length, offset, kind and cross reference on the way, so that no
// file can make the viewer read outside what it holds.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>

#include "platform/byte_file.h"
#include "platform/kit/help.h"
#include "platform/kit/kit_help_data.h"
#include "platform/kit/kit_help_format.h"

namespace kit {

namespace fmt = helpfmt;

namespace {

// Turns a help file on disk into a HelpRec that the viewer can use. OPENHELPFILE locates the file,
// reads it into memory and hands the bytes to load_help_bytes, which also serves callers that
// already hold them. There parse checks the header, then the checksum, then the whole index, and
// only then lets parse_topic walk each record through a Cursor. The order matters: cross
// references are checked against the finished list of topic numbers, and lookups later rely on
// that list's ascending order. A handle is given out only when everything has passed.
constexpr int OK = 0, BAD_WINDOW = 1, NOT_FOUND = 2, READ_ERROR = 100, INVALID = 106,
              TOO_LARGE = 203;

// A reader over [p, end) that never steps past the end.
struct Cursor {
  const uint8_t* p;
  const uint8_t* end;
  // Sticky: no read sets it back to true, so a caller may do several reads and test once. Failed
  // reads give 0 or an empty string.
  bool ok = true;
  size_t left() const { return size_t(end - p); }
  uint8_t u8() {
    if (left() < 1) { ok = false; return 0; }
    return *p++;
  }
  uint16_t u16() {
    if (left() < 2) { ok = false; p = end; return 0; }
    uint16_t v = fmt::get16(p);
    p += 2;
    return v;
  }
  std::string bytes(size_t n) {
    if (left() < n) { ok = false; p = end; return {}; }
    std::string s(reinterpret_cast<const char*>(p), n);
    p += n;
    return s;
  }
};

bool is_file(const std::string& path) {
  std::error_code ec;
  // The error_code form reports a missing or unreadable path as false instead of throwing.
  // Directories do not count as files.
  return std::filesystem::is_regular_file(path, ec);
}

std::string exe_dir() {
  std::string p = pc::own_program_file();
  size_t slash = p.rfind('/');
  // The slash is left off, so callers add their own. An empty result means there is no directory
  // to search.
  return slash == std::string::npos ? std::string() : p.substr(0, slash);
}

bool topic_exists(const std::vector<uint16_t>& numbers, uint16_t n) {
  // Needs `numbers` in ascending order, which parse has checked before any record is read.
  return std::binary_search(numbers.begin(), numbers.end(), n);
}

// One topic record; false when it is not exactly a well-formed record.
bool parse_topic(const uint8_t* p, size_t len, const std::vector<uint16_t>& numbers,
                 HelpTopic& t) {
  Cursor c{p, p + len};
  size_t tlen = c.u8();
  if (!c.ok || tlen < 1 || tlen > fmt::MAX_TITLE) return false;
  t.title = c.bytes(tlen);
  uint16_t lines = c.u16();
  // Bounds the resize below by the bytes really present, so a tiny record cannot ask for 65535
  // lines.
  if (!c.ok || lines > c.left()) return false;   // each line takes at least one byte
  t.lines.resize(lines);
  for (int li = 0; li < lines; ++li) {
    uint8_t runs = c.u8();
    int col = 0;
    for (int r = 0; r < runs && c.ok; ++r) {
      HelpRun run;
      run.kind = c.u8();
      if (run.kind > fmt::RUN_XREF) return false;
      if (run.kind == fmt::RUN_XREF) {
        run.target = c.u16();
        if (!c.ok || !topic_exists(numbers, run.target)) return false;
      }
      run.text = c.bytes(c.u8());
      if (!c.ok) return false;
      // The reference starts where the runs before it end: after a normal run "See " a reference
      // "Menus" gets col 4, len 5.
      if (run.kind == fmt::RUN_XREF)
        t.refs.push_back({li, col, int(run.text.size()), run.target});
      col += int(run.text.size());
      if (col > 255) return false;
      t.lines[li].push_back(std::move(run));
    }
    if (!c.ok) return false;
  }
  // Leftover bytes fail the record too, so its index length must match its content exactly.
  return c.ok && c.left() == 0;
}

int parse(const uint8_t* d, size_t size, HelpRec& h) {
  if (size > fmt::MAX_FILE_SIZE) return TOO_LARGE;
  if (size < fmt::HEADER_SIZE) {
    // A beginning of a help file is a cut-off file; anything else is not one at all.
    bool prefix = std::equal(d, d + std::min(size, sizeof fmt::MAGIC), fmt::MAGIC);
    return prefix ? READ_ERROR : INVALID;
  }
  if (!std::equal(fmt::MAGIC, fmt::MAGIC + sizeof fmt::MAGIC, d) || d[6] != fmt::VERSION)
    return INVALID;
  uint32_t declared = fmt::get32(d + 12);
  if (declared > fmt::MAX_FILE_SIZE) return TOO_LARGE;
  // The declared size tells a cut-off file from a wrong one: 600 declared with 500 present is a
  // read error, 500 declared with 600 present is invalid.
  if (declared > size) return READ_ERROR;
  if (declared < size) return INVALID;
  if (fmt::crc32(d + fmt::HEADER_SIZE, size - fmt::HEADER_SIZE) != fmt::get32(d + 16))
    return INVALID;
  int width = d[7];
  size_t count = fmt::get16(d + 8);
  if (width < fmt::MIN_WIDTH || width > fmt::MAX_WIDTH || count < 1 ||
      count > fmt::MAX_TOPICS || fmt::get16(d + 10) != 0)
    return INVALID;
  size_t body = fmt::HEADER_SIZE + count * fmt::INDEX_ENTRY_SIZE;
  if (body > size) return INVALID;
  // All numbers are gathered before any record is parsed, because a topic may refer to one that
  // comes later in the index.
  std::vector<uint16_t> numbers(count);
  for (size_t i = 0; i < count; ++i) {
    numbers[i] = fmt::get16(d + fmt::HEADER_SIZE + i * fmt::INDEX_ENTRY_SIZE);
    if (numbers[i] == 0 || (i > 0 && numbers[i] <= numbers[i - 1])) return INVALID;
  }
  h.width = width;
  h.topics.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = d + fmt::HEADER_SIZE + i * fmt::INDEX_ENTRY_SIZE;
    // Held in 64 bits so that the sum of two 32-bit values cannot wrap round and pass the size
    // test.
    uint64_t off = fmt::get32(e + 2), len = fmt::get32(e + 6);
    if (off < body || off + len > size) return INVALID;
    h.topics[i].number = numbers[i];
    if (!parse_topic(d + off, size_t(len), numbers, h.topics[i])) return INVALID;
  }
  return OK;
}

bool window_fits(int x1, int y1, int y2) {
  return x1 >= 1 && x1 <= 80 && y1 >= 1 && y2 <= 25 && y2 - y1 >= 2;
}

}  // namespace

const HelpTopic* help_find_topic(const HelpRec& h, uint16_t number) {
  auto it = std::lower_bound(h.topics.begin(), h.topics.end(), number,
                             [](const HelpTopic& t, uint16_t n) { return t.number < n; });
  // lower_bound gives the first topic not below `number`, which may be a higher one, hence the
  // equality test. The pointer leads into h.topics and lasts only as long as the record.
  return it != h.topics.end() && it->number == number ? &*it : nullptr;
}

int load_help_bytes(const uint8_t* data, size_t size, int x1, int y1, int y2,
                    int pick_width, const uint8_t colors[8], HelpPtr& h) {
  if (!window_fits(x1, y1, y2)) return BAD_WINDOW;
  try {
    auto rec = std::make_unique<HelpRec>();
    int status = parse(data, size, *rec);
    if (status != OK) return status;
    // With a width of 60, x1 = 40 becomes 21, so the window ends at column 80. The width is at
    // most 80, so the result is at least 1.
    rec->x1 = std::min(x1, 81 - rec->width);
    rec->y1 = y1;
    rec->y2 = y2;
    rec->pick_width = std::clamp(pick_width, 16, 80);
    rec->colors = colors;
    // Ownership passes to the caller, who ends it with CLOSEHELP. On every earlier return the
    // unique_ptr frees the half-built record and `h` keeps its value.
    h = rec.release();
    return OK;
  } catch (const std::bad_alloc&) {
    return TOO_LARGE;
  } catch (const std::length_error&) {
    return TOO_LARGE;
  }
}

std::string find_help_file(const std::string& name) {
  if (name.empty()) return {};
  if (name.find('/') != std::string::npos) return is_file(name) ? name : std::string();
  if (is_file(name)) return name;
  const std::string dir = exe_dir();
  // Beside the program as it is built; in the data directory of an installed tree.
  for (const char* sub : {"/", "/../share/patchkit/"})
    if (!dir.empty() && is_file(dir + sub + name)) return dir + sub + name;
  const char* path = std::getenv("PATH");
  std::string list = path ? path : "";
  // The `<=` lets the last entry have its turn: in "/a:/b" start goes 0, 3, 6 and the loop ends
  // after "/b". Empty entries are skipped.
  for (size_t start = 0; start <= list.size();) {
    size_t colon = list.find(':', start);
    if (colon == std::string::npos) colon = list.size();
    std::string d = list.substr(start, colon - start);
    if (!d.empty() && is_file(d + "/" + name)) return d + "/" + name;
    start = colon + 1;
  }
  return {};
}

int OPENHELPFILE(const std::string& name, int x1, int y1, int y2, int pick_width,
                 const uint8_t colors[8], HelpPtr& h) {
  // Tested before the search, so a bad window is reported even when the file is missing too.
  if (!window_fits(x1, y1, y2)) return BAD_WINDOW;
  std::string path = find_help_file(name);
  if (path.empty()) return NOT_FOUND;
  // Opening at the end makes tellg give the file size, which is checked before the buffer is
  // allocated.
  std::ifstream f(path, std::ios::binary | std::ios::ate);
  if (!f) return READ_ERROR;
  std::streamoff len = f.tellg();
  if (len < 0) return READ_ERROR;
  if (uint64_t(len) > fmt::MAX_FILE_SIZE) return TOO_LARGE;
  std::vector<uint8_t> bytes(static_cast<size_t>(len));
  f.seekg(0);
  if (len > 0 && !f.read(reinterpret_cast<char*>(bytes.data()), len)) return READ_ERROR;
  return load_help_bytes(bytes.data(), bytes.size(), x1, y1, y2, pick_width, colors, h);
}

void CLOSEHELP(HelpPtr& h) {
  delete h;
  // Cleared so that a second call deletes a null pointer, which does nothing.
  h = nullptr;
}

size_t help_topic_count(HelpPtr h) { return h ? h->topics.size() : 0; }

bool help_has_topic(HelpPtr h, uint16_t topic) {
  return h && help_find_topic(*h, topic) != nullptr;
}

}  // namespace kit
