// PTKGRAPI: the timbre edit screen for the working timbre TIMBRE. PTKGRAPI_DRAW_MAIN
// draws it (the keyboard, the title "Edit Timbre: " and the name, and the values of the
// three rows of fields) and, with OPTS[MICE], builds its list of areas and fields;
// without MICE it draws the same picture over the list that exists. FRAME and MISC have
// no effect here: the screen has no frame boxes and no graphs, and it selects no page.
// The rows are one table (timbre_rows.cpp); every DATA points into TIMBRE.
//
// PTKGRAPI_INIT installs the redraw that PTKCOM_RESTORE_GRAPH uses after a text dialog.
#pragma once
#include "screens/mice.h"
#include "screens/screen_draw.h"

namespace ptk {

void PTKGRAPI_INIT();
void PTKGRAPI_DRAW_MAIN(T_DRAW_MAIN_OPTS OPTS);
void PTKGRAPI_DRAW_TITLE();
// Builds the areas (REDRAW false; the first starts a new list) or only draws the values.
void PTKGRAPI_DATA(bool REDRAW);
void PTKGRAPI_FREE_MOUSE_2(P_MOUSE_2 M);
// Frees every area and field of the timbre screen and leaves MICE_1 nil.
void PTKGRAPI_FREE_MICE();

}  // namespace ptk
