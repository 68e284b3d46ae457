// hlpc, the help compiler: turns the help sources (help/topics/*.txt) into the binary
// help file that the kit's help viewer reads (layout: platform/kit/kit_help_format.h).
//
//   hlpc -o PATCHKIT.HLP source.txt...
//
// Source syntax (plain ASCII):
//   # ...                    a comment line (outside and inside topics)
//   @width N                 the help window's width, frame included (once, 20..80)
//   @require 1 4-40 42-97    topics that must exist (ranges allowed; may repeat)
//   @topic N Title           starts topic N (1..65535) with its title
// The lines of a topic form paragraphs, separated by blank lines, which are filled to
// the text width (window width - 4). A line that begins with "- " starts a list item
// (its lines are indented by two under the dash); a line that begins with "|" is kept
// as it stands, without the "|". Inline:
//   {shown text|N}   a cross reference to topic N
//   {N}              a cross reference to topic N, shown as that topic's title
//   {1:text} {2:text} {3:text}   the special highlights 1 to 3
//   \{ \} \| \\      the characters themselves
// With --dump it prints the laid-out topics as text (to read them as the viewer shows
// them). The compiler fails (exit status 1, messages "file:line: ...") on any error: a cross
// reference to a topic that does not exist, a missing required topic, a topic defined
// twice, a cross reference wider than a line, a character outside printable ASCII.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kit/kit_help_format.h"

namespace fmt = kit::helpfmt;

namespace {

struct Piece {                 // a stretch of text in one colour
  uint8_t kind = fmt::RUN_NORMAL;
  uint16_t target = 0;         // cross references
  std::string text;
  bool title_ref = false;      // {N}: the text is the target's title, filled in later
  int line = 0;                // source line of a cross reference
};

struct Source {                // where something was written, for messages
  std::string file;
  int line = 0;
};

struct Block {                 // a paragraph, a list item or a verbatim line
  enum Kind { Para, Item, Verbatim } kind = Para;
  std::vector<Piece> pieces;   // words are separated by blanks inside normal pieces
  Source at;
};

struct Topic {
  uint16_t number = 0;
  std::string title;
  std::vector<Block> blocks;
  Source at;
};

int errors = 0;

void error(const Source& at, const std::string& msg) {
  std::cerr << at.file << ":" << at.line << ": " << msg << "\n";
  ++errors;
}

bool parse_number(const std::string& s, long lo, long hi, long& out) {
  if (s.empty() || s.size() > 6 ||
      !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  out = std::stol(s);
  return out >= lo && out <= hi;
}

void add_text(std::vector<Piece>& out, uint8_t kind, const std::string& s) {
  if (s.empty()) return;
  if (!out.empty() && out.back().kind == kind && kind != fmt::RUN_XREF)
    out.back().text += s;
  else
    out.push_back({kind, 0, s, false});
}

// The inside of {...}: a special highlight, a titled or a bare cross reference.
void parse_brace(const std::string& inner, const Source& at, std::vector<Piece>& out) {
  if (inner.size() >= 2 && inner[0] >= '1' && inner[0] <= '3' && inner[1] == ':') {
    add_text(out, uint8_t(inner[0] - '0'), inner.substr(2));
    return;
  }
  size_t bar = inner.rfind('|');
  std::string shown = bar == std::string::npos ? "" : inner.substr(0, bar);
  std::string num = bar == std::string::npos ? inner : inner.substr(bar + 1);
  long n = 0;
  if (!parse_number(num, 1, 65535, n)) {
    error(at, "bad cross reference {" + inner + "}");
    return;
  }
  if (bar != std::string::npos && shown.empty()) {
    error(at, "cross reference with empty text {" + inner + "}");
    return;
  }
  out.push_back({fmt::RUN_XREF, uint16_t(n), shown, bar == std::string::npos, at.line});
}

// Splits a line's inline markup into pieces.
std::vector<Piece> parse_inline(const std::string& line, const Source& at) {
  std::vector<Piece> out;
  std::string text;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == '\\' && i + 1 < line.size() && std::string("{}|\\").find(line[i + 1]) !=
                                                std::string::npos) {
      text += line[++i];
    } else if (c == '{') {
      add_text(out, fmt::RUN_NORMAL, text);
      text.clear();
      std::string inner;
      size_t j = i + 1;
      for (; j < line.size() && line[j] != '}'; ++j) {
        if (line[j] == '\\' && j + 1 < line.size()) ++j;
        inner += line[j];
      }
      if (j >= line.size()) {
        error(at, "unclosed {");
        return out;
      }
      parse_brace(inner, at, out);
      i = j;
    } else if (c == '}') {
      error(at, "} without {");
    } else {
      text += c;
    }
  }
  add_text(out, fmt::RUN_NORMAL, text);
  return out;
}

bool printable(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

struct Program {
  int width = 0;
  std::set<long> required;
  std::vector<Topic> topics;
  std::map<uint16_t, size_t> by_number;
  int text_width() const { return width - 4; }
};

void parse_require(const std::string& rest, const Source& at, Program& p) {
  std::istringstream in(rest);
  std::string item;
  while (in >> item) {
    size_t dash = item.find('-');
    long a = 0, b = 0;
    bool ok = dash == std::string::npos
                  ? parse_number(item, 1, 65535, a) && (b = a, true)
                  : parse_number(item.substr(0, dash), 1, 65535, a) &&
                        parse_number(item.substr(dash + 1), 1, 65535, b) && a <= b;
    if (!ok) {
      error(at, "bad @require item " + item);
      continue;
    }
    for (long n = a; n <= b; ++n) p.required.insert(n);
  }
}

void start_topic(const std::string& rest, const Source& at, Program& p) {
  std::string num = rest.substr(0, rest.find(' '));
  std::string title = rest.size() > num.size() ? rest.substr(num.size() + 1) : "";
  while (!title.empty() && title.front() == ' ') title.erase(0, 1);
  while (!title.empty() && title.back() == ' ') title.pop_back();
  long n = 0;
  if (!parse_number(num, 1, 65535, n)) error(at, "bad topic number " + num);
  if (title.empty() || title.size() > fmt::MAX_TITLE)
    error(at, "a topic title needs 1 to " + std::to_string(fmt::MAX_TITLE) + " characters");
  if (p.by_number.count(uint16_t(n)))
    error(at, "topic " + num + " is defined twice (first at " +
                  p.topics[p.by_number[uint16_t(n)]].at.file + ":" +
                  std::to_string(p.topics[p.by_number[uint16_t(n)]].at.line) + ")");
  else
    p.by_number[uint16_t(n)] = p.topics.size();
  p.topics.push_back({uint16_t(n), title, {}, at});
}

void read_source(const std::string& file, Program& p) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error({file, 0}, "cannot read the file");
    return;
  }
  std::string line;
  bool open_block = false;     // the last block takes further lines
  Source at{file, 0};
  while (std::getline(in, line)) {
    ++at.line;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '#') continue;
    if (!printable(line)) {
      error(at, "only printable ASCII characters are allowed");
      continue;
    }
    if (line.rfind("@width ", 0) == 0) {
      long w = 0;
      if (p.width || !parse_number(line.substr(7), fmt::MIN_WIDTH, fmt::MAX_WIDTH, w))
        error(at, "bad or repeated @width");
      p.width = int(w);
      continue;
    }
    if (line.rfind("@require ", 0) == 0) { parse_require(line.substr(9), at, p); continue; }
    if (line.rfind("@topic ", 0) == 0) {
      start_topic(line.substr(7), at, p);
      open_block = false;
      continue;
    }
    if (!line.empty() && line[0] == '@') {
      error(at, "unknown directive " + line);
      continue;
    }
    bool blank = line.find_first_not_of(' ') == std::string::npos;
    if (p.topics.empty()) {
      if (!blank) error(at, "text before the first @topic");
      continue;
    }
    std::vector<Block>& blocks = p.topics.back().blocks;
    if (blank) {
      // One blank line between blocks, none at the start of a topic.
      bool last_blank = !blocks.empty() && blocks.back().kind == Block::Verbatim &&
                        blocks.back().pieces.empty();
      if (!blocks.empty() && !last_blank) blocks.push_back({Block::Verbatim, {}, at});
      open_block = false;
      continue;
    }
    if (line[0] == '|') {
      blocks.push_back({Block::Verbatim, parse_inline(line.substr(1), at), at});
      open_block = false;
      continue;
    }
    bool item = line.rfind("- ", 0) == 0;
    if (item || !open_block) {
      blocks.push_back({item ? Block::Item : Block::Para, {}, at});
      open_block = true;
      if (item) line = line.substr(2);
    }
    std::vector<Piece> pieces = parse_inline(line, at);
    std::vector<Piece>& dst = blocks.back().pieces;
    add_text(dst, fmt::RUN_NORMAL, " ");
    for (Piece& pc : pieces) {
      if (pc.kind == fmt::RUN_XREF) dst.push_back(pc);
      else add_text(dst, pc.kind, pc.text);
    }
  }
}

// A word: pieces glued together with no blank between them (a reference and its comma).
using Word = std::vector<Piece>;

int width_of(const Word& w) {
  int n = 0;
  for (const Piece& p : w) n += int(p.text.size());
  return n;
}

std::vector<Word> split_words(const std::vector<Piece>& pieces) {
  std::vector<Word> words;
  bool glue = false;           // the next text continues the last word
  for (const Piece& p : pieces) {
    if (p.kind == fmt::RUN_XREF) {
      if (!glue || words.empty()) words.emplace_back();
      words.back().push_back(p);
      glue = true;
      continue;
    }
    size_t i = 0;
    while (i < p.text.size()) {
      if (p.text[i] == ' ') { glue = false; ++i; continue; }
      size_t j = p.text.find(' ', i);
      if (j == std::string::npos) j = p.text.size();
      if (!glue || words.empty()) words.emplace_back();
      words.back().push_back({p.kind, 0, p.text.substr(i, j - i), false});
      glue = true;
      i = j;
    }
  }
  return words;
}

using Line = std::vector<Piece>;

void append(Line& line, const Piece& p) {
  if (p.text.empty()) return;
  if (!line.empty() && line.back().kind == p.kind && p.kind != fmt::RUN_XREF)
    line.back().text += p.text;
  else
    line.push_back(p);
}

// Fills a paragraph or list item to the text width.
void fill(const Block& b, int width, std::vector<Line>& out) {
  std::string indent = b.kind == Block::Item ? "  " : "";
  Line line;
  int col = 0;
  if (b.kind == Block::Item) { append(line, {fmt::RUN_NORMAL, 0, "- ", false}); col = 2; }
  bool empty = true;
  for (const Word& w : split_words(b.pieces)) {
    int ww = width_of(w);
    if (ww > width - int(indent.size()))
      error(b.at, "a word is wider than a line: " + w.front().text);
    if (!empty && col + 1 + ww > width) {
      out.push_back(line);
      line.clear();
      append(line, {fmt::RUN_NORMAL, 0, indent, false});
      col = int(indent.size());
      empty = true;
    }
    if (!empty) { append(line, {fmt::RUN_NORMAL, 0, " ", false}); ++col; }
    for (const Piece& p : w) {
      if (p.kind == fmt::RUN_XREF && col + int(p.text.size()) > width)
        error(b.at, "cross reference \"" + p.text + "\" is wider than a line");
      append(line, p);
    }
    col += ww;
    empty = false;
  }
  out.push_back(line);
}

void fill_in_titles(Program& p) {
  for (Topic& t : p.topics)
    for (Block& b : t.blocks)
      for (Piece& pc : b.pieces) {
        if (pc.kind != fmt::RUN_XREF) continue;
        auto it = p.by_number.find(pc.target);
        if (it == p.by_number.end()) {
          error({b.at.file, pc.line}, "cross reference to topic " + std::to_string(pc.target) +
                          ", which does not exist");
          continue;
        }
        if (pc.title_ref) pc.text = p.topics[it->second].title;
      }
}

std::vector<Line> lay_out(const Topic& t, int width) {
  std::vector<Line> lines;
  for (const Block& b : t.blocks) {
    if (b.kind != Block::Verbatim) {
      fill(b, width, lines);
      continue;
    }
    Line line;
    int col = 0;
    for (const Piece& pc : b.pieces) { append(line, pc); col += int(pc.text.size()); }
    if (col > width) error(b.at, "a verbatim line is wider than " + std::to_string(width));
    lines.push_back(line);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

void put16(std::string& s, unsigned v) { s += char(v & 0xFF); s += char((v >> 8) & 0xFF); }
void put32(std::string& s, uint32_t v) { put16(s, v & 0xFFFF); put16(s, v >> 16); }

std::string topic_record(const Topic& t, const std::vector<Line>& lines) {
  std::string r;
  r += char(t.title.size());
  r += t.title;
  put16(r, unsigned(lines.size()));
  for (const Line& l : lines) {
    r += char(l.size());
    for (const Piece& p : l) {
      r += char(p.kind);
      if (p.kind == fmt::RUN_XREF) put16(r, p.target);
      r += char(p.text.size());
      r += p.text;
    }
  }
  return r;
}

// The laid-out text of every topic, cross references in {braces}, specials in [n:...].
void dump(const Program& p) {
  for (const Topic& t : p.topics) {
    std::cout << "== " << t.number << " " << t.title << "\n";
    for (const Line& l : lay_out(t, p.text_width())) {
      for (const Piece& pc : l) {
        if (pc.kind == fmt::RUN_XREF) std::cout << "{" << pc.text << "|" << pc.target << "}";
        else if (pc.kind != fmt::RUN_NORMAL) std::cout << "[" << int(pc.kind) << ":" << pc.text << "]";
        else std::cout << pc.text;
      }
      std::cout << "\n";
    }
  }
}

std::string build_file(Program& p) {
  std::sort(p.topics.begin(), p.topics.end(),
            [](const Topic& a, const Topic& b) { return a.number < b.number; });
  std::string index, records;
  size_t base = fmt::HEADER_SIZE + p.topics.size() * fmt::INDEX_ENTRY_SIZE;
  for (const Topic& t : p.topics) {
    std::vector<Line> lines = lay_out(t, p.text_width());
    if (lines.size() > 65535 || lines.empty()) error(t.at, "a topic needs 1 to 65535 lines");
    if (t.title.size() > size_t(p.text_width())) error(t.at, "the title is wider than the window");
    std::string rec = topic_record(t, lines);
    put16(index, t.number);
    put32(index, uint32_t(base + records.size()));
    put32(index, uint32_t(rec.size()));
    records += rec;
  }
  std::string body = index + records;
  std::string head(fmt::MAGIC, sizeof fmt::MAGIC);
  head += char(fmt::VERSION);
  head += char(p.width);
  put16(head, unsigned(p.topics.size()));
  put16(head, 0);
  put32(head, uint32_t(fmt::HEADER_SIZE + body.size()));
  put32(head, fmt::crc32(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
  if (head.size() + body.size() > fmt::MAX_FILE_SIZE) error({"", 0}, "the help file is too large");
  if (p.topics.size() > fmt::MAX_TOPICS) error({"", 0}, "too many topics");
  return head + body;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  bool dump_text = false;
  std::vector<std::string> sources;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-o" && i + 1 < argc) out = argv[++i];
    else if (a == "--dump") dump_text = true;
    else sources.push_back(a);
  }
  if ((out.empty() && !dump_text) || sources.empty()) {
    std::cerr << "usage: hlpc [--dump] -o OUTPUT.HLP SOURCE...\n";
    return 2;
  }
  Program p;
  for (const std::string& s : sources) read_source(s, p);
  if (p.width == 0) error({sources[0], 0}, "no @width given");
  if (p.topics.empty()) error({sources[0], 0}, "no topics");
  for (long n : p.required)
    if (!p.by_number.count(uint16_t(n)))
      error({sources[0], 0}, "required topic " + std::to_string(n) + " is missing");
  fill_in_titles(p);
  if (dump_text && !errors) {
    std::sort(p.topics.begin(), p.topics.end(),
              [](const Topic& a, const Topic& b) { return a.number < b.number; });
    dump(p);
    if (out.empty()) return errors ? 1 : 0;
  }
  std::string file = errors ? std::string() : build_file(p);
  if (errors) {
    std::remove(out.c_str());
    std::cerr << "hlpc: " << errors << " error(s); " << out << " not written\n";
    return 1;
  }
  std::string tmp = out + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f.write(file.data(), std::streamsize(file.size()));
    if (!f) {
      std::cerr << "hlpc: cannot write " << tmp << "\n";
      return 1;
    }
  }
  if (std::rename(tmp.c_str(), out.c_str()) != 0) {
    std::cerr << "hlpc: cannot rename " << tmp << " to " << out << "\n";
    return 1;
  }
  return 0;
}
