// The list of areas and fields of the screen on show; see mice.h.
#include "screens/mice.h"

#include <new>

#include "dialogs/ptkcom.h"

namespace ptk {

// Makes, links and frees the areas and fields that the edit loop searches. A screen's builder
// calls start_mice before its first area, which clears the old list and records how to free the
// new one. ScreenBuilder then links areas in front of MICE_1 and fields in the order they are
// made.
P_MOUSE_1 MICE_1 = nullptr;

namespace {
void (*g_free_current)() = nullptr;   // frees the list that MICE_1 holds

template <class T>
T* take() {
  T* p = new (std::nothrow) T{};
  if (!p) PTKCOM_ERROR("PTKGRAPH 1 - Not enough memory for the edit screen.", true);
  return p;
}
}  // namespace

void start_mice(void (*free_mice)()) {
  if (MICE_1 && g_free_current) g_free_current();
  // Runs when no routine was recorded or the routine left areas behind.
  if (MICE_1) free_mice_list();
  g_free_current = free_mice;
}

void free_mouse_2(P_MOUSE_2 M) {
  while (M) {
    // NEXT is read before the delete, since the node is gone afterwards.
    P_MOUSE_2 next = M->NEXT;
    delete M;
    M = next;
  }
}

void free_areas(P_MOUSE_1 A) {
  while (A) {
    P_MOUSE_1 next = A->NEXT;
    free_mouse_2(A->ENTRIES);
    delete A;
    A = next;
  }
}

void free_mice_list() {
  free_areas(MICE_1);
  MICE_1 = nullptr;
}

P_MOUSE_1 ScreenBuilder::loose_area(const T_POINT4& p, const char* desc, uint16_t help) {
  if (redraw_) return nullptr;
  P_MOUSE_1 a = take<T_MOUSE_1>();
  a->POINT = p;
  a->DESC = desc ? desc : "";
  a->HELP = help;
  current_ = a;
  // Makes the next field the head of this area's own chain.
  last_field_ = nullptr;
  return a;
}

P_MOUSE_1 ScreenBuilder::area(const T_POINT4& p, const char* desc, uint16_t help) {
  P_MOUSE_1 a = loose_area(p, desc, help);
  if (!a) return nullptr;
  a->NEXT = MICE_1;
  MICE_1 = a;
  return a;
}

P_MOUSE_2 ScreenBuilder::field(const T_POINT4& p, uint8_t* data, EDIT_RTN rtn) {
  if (redraw_ || !current_) return nullptr;
  P_MOUSE_2 f = take<T_MOUSE_2>();
  f->POINT = p;
  f->DATA = data;
  f->RTN = rtn;
  (last_field_ ? last_field_->NEXT : current_->ENTRIES) = f;
  last_field_ = f;
  return f;
}

}  // namespace ptk
