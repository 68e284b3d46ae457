// Text-mode kit: pick lists.
// PICKWINDOW shows `count` items (texts from `item_text`, numbered from 1) in a framed
// window, PICKMATRIX items to a row, scrolling when they do not fit. Arrows move (one
// entry; Up/Down one row), Home/End, PgUp/PgDn; typed characters search with PICKSRCH;
// the mouse clicks an item. Enter and Esc both close it with the highlighted item in
// `choice` (a start outside 1..count starts at 1). F1 calls PICKHELPPTR(1, nullptr, item).
// Returns false only when the window cannot be made.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/kit/menu.h"

namespace kit {

using PickTextFunc = std::function<std::string(uint32_t item)>;
using PickSearchFunc = bool (*)(const std::string& typed, const std::string& item);

extern int PICKMATRIX;           // items to a row
extern PickSearchFunc PICKSRCH;  // nullptr: typing does not search
extern HelpProc PICKHELPPTR;
extern uint8_t PICKCMD_ESCAPED;  // 1 when the last pick closed with Esc

bool STRINGALTSRCH(const std::string& typed, const std::string& item);  // case-blind prefix

bool PICKWINDOW(const PickTextFunc& item_text, uint32_t count, int x1, int y1, int x2,
                int y2, bool frame, const uint8_t colors[6], const std::string& header,
                uint32_t& choice);

// Tests: the n-th PICKWINDOW from now cannot make its window.
void test_fail_pick_window(int nth);

}  // namespace kit
