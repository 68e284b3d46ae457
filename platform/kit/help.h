// Text-mode kit: the help viewer. A help file holds numbered topics (from 1) with cross
// references between them; the viewer shows one topic in a framed window, lets the user
// move between and follow the references, and offers a topic index.
#pragma once
#include <cstdint>
#include <string>

#include "platform/kit/menu.h"

namespace kit {

struct HelpRec;
using HelpPtr = HelpRec*;

// Status: 0 ok, 2 file not found, 100 read error (truncated), 106 invalid format,
// 203 not enough memory.
int OPENHELPFILE(const std::string& name, int x1, int y1, int y2, int pick_width,
                 const uint8_t colors[8], HelpPtr& h);
// Shows topic `topic` until the user closes it; false when the topic cannot be shown.
bool SHOWHELP(HelpPtr h, uint16_t topic);
void CLOSEHELP(HelpPtr& h);

}  // namespace kit
