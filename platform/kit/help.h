// Text-mode kit: the help viewer. A help file holds numbered topics (from 1) with cross
// references between them; the viewer shows one topic in a framed window, lets the user
// move between and follow the references, and offers a topic index.
//
// The file (the layout is in platform/kit/kit_help_format.h, written by help/hlpc) is
// looked for in the current directory, then beside the running program, then in the
// directories of PATH; a name with a directory part is taken as it is. It is checked
// whole when it is opened, so the viewer never meets a bad byte.
//
// The viewer's keys: Up/Down, PgUp/PgDn, Home/End scroll; Tab or Right selects the next
// cross reference, Shift+Tab or Left the previous one; Enter follows the selected one;
// Backspace or Alt+B goes back to the topic shown before; F1 opens the index of every
// topic by title; Esc closes. With HELP_MOUSE on, a left click on a cross reference
// follows it and a click on a scroll arrow of the frame turns a page.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/kit/menu.h"

namespace kit {

struct HelpRec;
using HelpPtr = HelpRec*;

// Status: 0 ok, 2 file not found, 100 read error (truncated), 106 invalid format,
// 203 not enough memory (the file is larger than the viewer takes, 1 MiB);
// 1 for a window that cannot lie on the screen (x1 1..80, 1 <= y1, y1 + 2 <= y2 <= 25).
// The window spans columns x1 to x1 + width - 1 (moved left when it would leave the
// screen) and rows y1 to y2; the index is at most pick_width columns wide. `colors` is
// a HELPCOLORARRAY that the viewer reads each time it draws, so it must outlive `h` (the
// program passes its settings, and changed colours show the next time help is shown).
int OPENHELPFILE(const std::string& name, int x1, int y1, int y2, int pick_width,
                 const uint8_t colors[8], HelpPtr& h);
// Shows topic `topic` until the user closes it; false when the topic cannot be shown
// (not in the file, no file, or its window cannot be made).
bool SHOWHELP(HelpPtr h, uint16_t topic);
void CLOSEHELP(HelpPtr& h);

// The loader behind OPENHELPFILE: checks the bytes of a help file and builds the handle
// from them. Statuses as OPENHELPFILE (0, 1, 100, 106, 203); `h` is set only on 0.
int load_help_bytes(const uint8_t* data, size_t size, int x1, int y1, int y2,
                    int pick_width, const uint8_t colors[8], HelpPtr& h);
// Where OPENHELPFILE finds a file of this name: the name itself when it holds a '/';
// otherwise in the current directory, beside the program's own file, in
// ../share/patchkit/ from the program's directory (an installed tree, wherever it lies),
// then along PATH. Empty when it finds none.
std::string find_help_file(const std::string& name);
// The number of topics in an open file, and whether it holds a topic.
size_t help_topic_count(HelpPtr h);
bool help_has_topic(HelpPtr h, uint16_t topic);

}  // namespace kit
