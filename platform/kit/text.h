// Text-mode kit: string and file-name routines, and the external sort.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kit {

std::string CENTER(const std::string& s, int width);   // blank-padded on both sides
std::string PAD(const std::string& s, int width);      // blank-padded on the right
std::string LEFTPADCH(const std::string& s, char ch, int width);
// Takes from `s` the longest start that fits `margin` columns, cut at the last blank
// within it (a word longer than the margin is cut at the margin), and leaves the rest
// in `s` without its leading blanks. With `pad` the line is filled out to the margin.
std::string WORDWRAP(std::string& s, int margin, bool pad);
std::string JUSTPATHNAME(const std::string& path);   // directory part, host rules
std::string JUSTFILENAME(const std::string& path);   // name with extension
std::string JUSTEXTENSION(const std::string& path);  // extension without the dot
std::string CLEANPATHNAME(const std::string& path);  // host rules: collapse "//", drop "/."
bool EXISTFILE(const std::string& path);
// The first of: the name as given, then (for a name that is not absolute) the name in
// each directory of `path_list`, directories separated by ':'; empty when none exists.
std::string SEARCH(const std::string& path_list, const std::string& name);

// The external sort: the feed routine hands elements to PUTELEMENT, the collect routine
// takes them back in ascending order with GETELEMENT. SORT returns 0 on success; on a
// failure the collect routine is not called. The order of equal elements is kept.
constexpr int SORT_OK = 0, SORT_NO_MEMORY = 1, SORT_TOO_MANY = 2, SORT_BAD_ARGS = 3,
              SORT_BUSY = 4;
using SortProc = void (*)();
using SortLess = bool (*)(const void* x, const void* y);
// An optional key that orders elements as `less` does wherever two keys differ (equal keys
// are ordered by `less`): with it the sort is a radix sort on the keys, much faster on
// large inputs than comparing.
using SortKey = uint64_t (*)(const void* element);
int SORT(uint32_t count, size_t element_size, SortProc feed, SortLess less,
         SortProc collect, SortKey key = nullptr);
bool PUTELEMENT(const void* element);   // false: the sort refuses it
bool GETELEMENT(void* element);         // false: nothing left
// Tests: make the next SORT fail with this status (0: no failure).
void test_fail_sort(int status);

}  // namespace kit
