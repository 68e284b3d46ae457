// The name lists: sorted insertion, deletion (which marks the sound's record deleted in
// its file), search by name, the sort of a whole list through the kit's sort, the item
// texts of the name pick list.
// Names compare byte by byte as unsigned character codes, so blank < digits < capitals
// < small letters; all list names have 10 characters.
#include "store/namelist.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

#include "platform/kit/text.h"
#include "store/library.h"
#include "store/report.h"
#include "store/settings.h"

namespace ptk {

P_TONE_M_RECORD TONE_M = nullptr;
int32_t TONE_COUNT = 0;
P_TONE_M_RECORD TIMBRE_M = nullptr;
int32_t TIMBRE_COUNT = 0;
P_TONE_M_RECORD SORT_LIST = nullptr;
uint32_t CUR_NO = 1;

namespace {

// What the kit's sort moves about: a node's contents, as plain bytes (16 of them, so
// that no element straddles two cache lines).
struct SortElement {
  char name[10];
  uint8_t len;
  uint8_t unused;
  int32_t recno;
};
static_assert(sizeof(SortElement) == 16);

std::string_view name_of(const SortElement& e) { return {e.name, e.len}; }

// The first 8 bytes of a name as a number that orders like the bytes do.
uint64_t leading_bytes(const char* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
  return v;
}

// Takes `rec` out of the list headed by `head` and frees it.
void unlink_node(P_TONE_M_RECORD& head, P_TONE_M_RECORD rec, int32_t& count) {
  if (rec == head) {
    head = rec->NEXT;
    if (head) head->PREV = nullptr;
  } else {
    if (rec->NEXT) rec->NEXT->PREV = rec->PREV;
    if (rec->PREV) rec->PREV->NEXT = rec->NEXT;
  }
  delete rec;
  --count;
}

}  // namespace

void PTKCOM_NAME_INSERT(P_TONE_M_RECORD& CHAIN, P_TONE_M_RECORD NEW, int32_t& COUNT) {
  ++COUNT;
  if (!CHAIN) {
    NEW->PREV = NEW->NEXT = nullptr;
    CHAIN = NEW;
    return;
  }
  P_TONE_M_RECORD tp = CHAIN;
  while (tp->NAME < NEW->NAME && tp->NEXT) tp = tp->NEXT;
  if (NEW->NAME > tp->NAME) {   // tp is the last node
    tp->NEXT = NEW;
    NEW->PREV = tp;
    NEW->NEXT = nullptr;
    return;
  }
  NEW->NEXT = tp;
  NEW->PREV = tp->PREV;
  tp->PREV = NEW;
  if (NEW->PREV)
    NEW->PREV->NEXT = NEW;
  else
    CHAIN = NEW;
}

void PTKCOM_NAME_DELETE(P_TONE_M_RECORD REC, int32_t& COUNT) {
  T_TONE_RECORD rec;
  PTKCOM_TONE_READ_DB(rec, REC->RECNO);
  rec.FLAG = 1;
  int32_t recno = REC->RECNO;
  PTKCOM_TONE_WRITE_DB(rec, recno);
  unlink_node(TONE_M, REC, COUNT);
}

void PTKCOM_NAME_DELETE_TIMBRE(P_TONE_M_RECORD REC, int32_t& COUNT) {
  T_TIMBRE_RECORD rec;
  PTKCOM_TIMBRE_READ_DB(rec, REC->RECNO);
  rec.FLAG = 1;
  int32_t recno = REC->RECNO;
  PTKCOM_TIMBRE_WRITE_DB(rec, recno);
  unlink_node(TIMBRE_M, REC, COUNT);
}

bool PTKCOM_FIND_NAME(P_TONE_M_RECORD TONE_M, P_TONE_M_RECORD& TONE_T) {
  std::string_view wanted = std::string_view(TONE_T->NAME).substr(0, 10);
  for (P_TONE_M_RECORD x = TONE_M; x; x = x->NEXT) {
    if (x->NAME == wanted) {
      TONE_T = x;
      return true;
    }
  }
  return false;
}

void PTKCOM_SORT_NAMES_IN() {
  for (P_TONE_M_RECORD x = SORT_LIST; x; x = x->NEXT) {
    SortElement e{};
    e.len = uint8_t(std::min<size_t>(x->NAME.size(), sizeof e.name));
    if (e.len == sizeof e.name)
      std::memcpy(e.name, x->NAME.data(), sizeof e.name);
    else
      x->NAME.copy(e.name, e.len);
    e.recno = x->RECNO;
    if (!kit::PUTELEMENT(&e)) return;
  }
}

// Names of 10 characters, all of them in the lists, compare as two numbers.
bool PTKCOM_SORT_NAMES_LESS(const void* X, const void* Y) {
  const auto& x = *static_cast<const SortElement*>(X);
  const auto& y = *static_cast<const SortElement*>(Y);
  if (x.len == 10 && y.len == 10) {
    uint64_t a = leading_bytes(x.name), b = leading_bytes(y.name);
    if (a != b) return a < b;
    unsigned a2 = uint8_t(x.name[8]) << 8 | uint8_t(x.name[9]);
    unsigned b2 = uint8_t(y.name[8]) << 8 | uint8_t(y.name[9]);
    return a2 < b2;
  }
  return name_of(x) < name_of(y);
}

void PTKCOM_SORT_NAMES_OUT() {
  SortElement e;
  for (P_TONE_M_RECORD x = SORT_LIST; x && kit::GETELEMENT(&e); x = x->NEXT) {
    if (e.len == sizeof e.name && x->NAME.size() == sizeof e.name)
      std::memcpy(x->NAME.data(), e.name, sizeof e.name);   // a list name: no new string
    else
      x->NAME.assign(e.name, e.len);
    x->RECNO = e.recno;
  }
}

// The key of an element for the kit's radix sort: its first 8 bytes (blank-padded names;
// zero bytes after a shorter one), which order as the names do wherever they differ.
uint64_t PTKCOM_SORT_NAMES_KEY(const void* X) {
  return leading_bytes(static_cast<const SortElement*>(X)->name);
}

void PTKCOM_SORT_NAMES(P_TONE_M_RECORD LIST, int32_t COUNT) {
  SORT_LIST = LIST;
  uint32_t n = COUNT > 0 ? uint32_t(COUNT) : 0;
  if (kit::SORT(n, sizeof(SortElement), PTKCOM_SORT_NAMES_IN, PTKCOM_SORT_NAMES_LESS,
                PTKCOM_SORT_NAMES_OUT, PTKCOM_SORT_NAMES_KEY) != 0) {
    STORE_FATAL("PTKCOM 4 - Sort error");
  }
}

// The cursor stops at either end of the list rather than run off it.
T_NAME PTKCOM_NAME_LIT(uint32_t ITEM) {
  if (!SORT_LIST) return T_NAME();
  while (ITEM < CUR_NO && SORT_LIST->PREV) {
    SORT_LIST = SORT_LIST->PREV;
    --CUR_NO;
  }
  while (ITEM > CUR_NO && SORT_LIST->NEXT) {
    SORT_LIST = SORT_LIST->NEXT;
    ++CUR_NO;
  }
  return SORT_LIST->NAME;
}

void PTKMISC_FREE(P_TONE_M_RECORD& LIST) {
  while (LIST) {
    P_TONE_M_RECORD next = LIST->NEXT;
    delete LIST;
    LIST = next;
  }
}

}  // namespace ptk
