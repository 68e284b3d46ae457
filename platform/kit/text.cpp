// Text-mode kit: string and file-name routines.
// Strings are padded or centred with blanks; WORDWRAP always takes at least one
// character, so a caller that wraps "until nothing is left" always ends. File names
// follow the host's rules: "/" separates directories and names are kept whole.
#include <sys/stat.h>

#include "platform/kit/text.h"

namespace kit {

std::string CENTER(const std::string& s, int width) {
  int len = int(s.size());
  if (len >= width) return s;
  int left = (width - len) / 2;
  return std::string(size_t(left), ' ') + s + std::string(size_t(width - len - left), ' ');
}

std::string PAD(const std::string& s, int width) {
  if (int(s.size()) >= width) return s;
  return s + std::string(size_t(width) - s.size(), ' ');
}

std::string LEFTPADCH(const std::string& s, char ch, int width) {
  if (int(s.size()) >= width) return s;
  return std::string(size_t(width) - s.size(), ch) + s;
}

namespace {
void drop_leading_blanks(std::string& s) {
  size_t i = s.find_first_not_of(' ');
  s.erase(0, i == std::string::npos ? s.size() : i);
}
void drop_trailing_blanks(std::string& s) {
  size_t i = s.find_last_not_of(' ');
  s.erase(i == std::string::npos ? 0 : i + 1);
}
}  // namespace

std::string WORDWRAP(std::string& s, int margin, bool pad) {
  if (margin < 1) margin = 1;
  const size_t m = size_t(margin);
  std::string line;
  if (s.size() <= m) {
    line = s;
    s.clear();
  } else {
    // A blank at index m ends a line of exactly m characters.
    size_t cut = s.rfind(' ', m);
    if (cut == std::string::npos || cut == 0 || s.find_first_not_of(' ') >= cut) cut = m;
    line = s.substr(0, cut);
    s.erase(0, cut);
    drop_trailing_blanks(line);
    drop_leading_blanks(s);
  }
  return pad ? PAD(line, margin) : line;
}

std::string JUSTPATHNAME(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string JUSTFILENAME(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string JUSTEXTENSION(const std::string& path) {
  std::string name = JUSTFILENAME(path);
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return "";  // ".profile" has no extension
  return name.substr(dot + 1);
}

std::string CLEANPATHNAME(const std::string& path) {
  if (path.empty()) return "";
  const bool absolute = path[0] == '/';
  std::string out = absolute ? "/" : "";
  size_t i = 0;
  while (i < path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    std::string part = path.substr(i, j - i);
    i = j + 1;
    if (part.empty() || part == ".") continue;
    if (!out.empty() && out.back() != '/') out += '/';
    out += part;
  }
  if (out.empty()) return ".";  // "./" and "." both name the current directory
  return out;
}

bool EXISTFILE(const std::string& path) {
  if (path.empty()) return false;
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string SEARCH(const std::string& path_list, const std::string& name) {
  if (name.empty()) return "";
  if (EXISTFILE(name)) return name;
  if (name[0] == '/') return "";
  size_t i = 0;
  while (i <= path_list.size()) {
    size_t j = path_list.find(':', i);
    if (j == std::string::npos) j = path_list.size();
    std::string dir = path_list.substr(i, j - i);
    i = j + 1;
    if (dir.empty()) continue;  // the current directory was tried first
    std::string full = dir.back() == '/' ? dir + name : dir + "/" + name;
    if (EXISTFILE(full)) return full;
  }
  return "";
}

}  // namespace kit
