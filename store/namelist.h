// The sorted name lists of the live tones and timbres of the library: for each sound its
// 10-character name and its record number. Counts and item numbers are 32-bit, so a
// library of more than 32,767 sounds loads, sorts, picks and deletes correctly.
#pragma once
#include <cstdint>

#include "store/records.h"

namespace ptk {

struct T_TONE_M_RECORD {
  T_NAME NAME;          // always 10 characters, trailing blanks included
  int32_t RECNO = -1;   // record number in its file; -1: not stored yet
  T_TONE_M_RECORD* NEXT = nullptr;
  T_TONE_M_RECORD* PREV = nullptr;
  // Nodes come from a pool of their own: a library of tens of thousands of sounds
  // makes and frees that many nodes at every start-up and Release.
  static void* operator new(size_t size);
  static void operator delete(void* p) noexcept;
};
using P_TONE_M_RECORD = T_TONE_M_RECORD*;

extern P_TONE_M_RECORD TONE_M;
extern int32_t TONE_COUNT;
extern P_TONE_M_RECORD TIMBRE_M;
extern int32_t TIMBRE_COUNT;
extern P_TONE_M_RECORD SORT_LIST;
extern uint32_t CUR_NO;

void PTKCOM_NAME_INSERT(P_TONE_M_RECORD& CHAIN, P_TONE_M_RECORD NEW, int32_t& COUNT);
void PTKCOM_NAME_DELETE(P_TONE_M_RECORD REC, int32_t& COUNT);
void PTKCOM_NAME_DELETE_TIMBRE(P_TONE_M_RECORD REC, int32_t& COUNT);
bool PTKCOM_FIND_NAME(P_TONE_M_RECORD TONE_M, P_TONE_M_RECORD& TONE_T);
void PTKCOM_SORT_NAMES(P_TONE_M_RECORD LIST, int32_t COUNT);
// The sort's feed, compare and collect routines: the nodes from SORT_LIST on are handed
// to the kit's sort and filled again in ascending order; the nodes keep their links.
void PTKCOM_SORT_NAMES_IN();
bool PTKCOM_SORT_NAMES_LESS(const void* X, const void* Y);
void PTKCOM_SORT_NAMES_OUT();
T_NAME PTKCOM_NAME_LIT(uint32_t ITEM);
void PTKMISC_FREE(P_TONE_M_RECORD& LIST);

}  // namespace ptk
