// The edit screens' areas and fields. A screen is a list of areas (T_MOUSE_1), each a
// rectangle with a description, a help topic and a chain of fields (T_MOUSE_2); a field
// is a rectangle with the parameter byte it shows and the edit routine that changes it.
// MICE_1 is the first area of the screen on show. Areas are put at the front of the list
// as they are made, so the list runs from the area made last to the one made first, and
// where two areas overlap the one made later is found first.
//
// Rectangles include both corners and are compared with the mouse layer's coordinates,
// which count from 1. The list owns its areas and fields; DESC and DATA point at data it
// does not own. A failed allocation is a fatal error through the error window.
#pragma once
#include <array>
#include <cstdint>

namespace ptk {

// An inclusive rectangle: (X, Y) lies in it when X1 <= X <= X2 and Y1 <= Y <= Y2.
struct T_POINT4 {
  int16_t X1, Y1, X2, Y2;
  bool contains(int x, int y) const { return X1 <= x && x <= X2 && Y1 <= y && y <= Y2; }
};

struct T_MOUSE_2;
using P_MOUSE_2 = T_MOUSE_2*;
// An edit routine: changes the parameter of its field and draws the new value.
using EDIT_RTN = void (*)(P_MOUSE_2 MOUSE);

struct T_MOUSE_2 {
  T_POINT4 POINT;
  T_MOUSE_2* NEXT = nullptr;   // the next field of the same area
  uint8_t* DATA = nullptr;     // the parameter's first byte
  EDIT_RTN RTN = nullptr;
};

struct T_MOUSE_1 {
  T_POINT4 POINT;
  T_MOUSE_1* NEXT = nullptr;       // the next area of the screen
  T_MOUSE_2* ENTRIES = nullptr;    // the first field; nil for an area without fields
  const char* DESC = "";           // the description line while the pointer is here
  uint16_t HELP = 0;               // the help topic for F1
};
using P_MOUSE_1 = T_MOUSE_1*;

// The point being edited by an envelope editor: the bytes of its time and level and
// where it is drawn.
struct T_MOUSE_EDIT {
  uint8_t* X1 = nullptr;
  uint8_t* Y1 = nullptr;
  int16_t XX = 0, YY = 0;
};

extern P_MOUSE_1 MICE_1;

// Starts the list of a screen being built. A list that was not freed is freed first,
// by the routine of the screen that built it; `free_mice` frees the new one.
void start_mice(void (*free_mice)());
// Frees a chain of fields, and a chain of areas with their fields, following NEXT.
void free_mouse_2(P_MOUSE_2 M);
void free_areas(P_MOUSE_1 A);
// Frees the list from MICE_1 and leaves MICE_1 nil.
void free_mice_list();

// The builders' helper. Building (redraw false), area() puts a new area at the front of
// MICE_1, loose_area() makes one that stays out of the list (for areas held in reserve),
// and field() chains a new field to the last area made. Redrawing (redraw true), they
// make nothing and return nil, so a builder walks the same geometry, draws the same
// values and leaves the list as it was.
class ScreenBuilder {
 public:
  explicit ScreenBuilder(bool redraw) : redraw_(redraw) {}
  bool redraw() const { return redraw_; }
  P_MOUSE_1 area(const T_POINT4& p, const char* desc, uint16_t help);
  P_MOUSE_1 loose_area(const T_POINT4& p, const char* desc, uint16_t help);
  P_MOUSE_2 field(const T_POINT4& p, uint8_t* data, EDIT_RTN rtn);

 private:
  bool redraw_;
  P_MOUSE_1 current_ = nullptr;
  P_MOUSE_2 last_field_ = nullptr;
};

}  // namespace ptk
