#include "librarian/read_screen.h"

#include "dialogs/ptkcom.h"
#include "platform/halt.h"
#include "platform/kit/text.h"
#include "store/settings.h"

namespace ptk {

ReadShadow::ReadShadow() : shadow_(kit::SHADOW), attr_(kit::SHADOWATTR) {
  kit::SHADOW = true;
  kit::SHADOWATTR = SETTINGS.COLOR_ERROR_SHADOW;
}

ReadShadow::~ReadShadow() {
  kit::SHADOW = shadow_;
  kit::SHADOWATTR = attr_;
}

kit::WindowPtr open_read_screen(const std::string& title) {
  kit::WindowPtr w = nullptr;
  const uint8_t attr = SETTINGS.COLOR_EDIT1_BACKGROUND;
  if (!kit::MAKEWINDOW(w, 1, 1, 80, 25, false, true, true, attr, attr, attr, "") ||
      !kit::DISPLAYWINDOW(w))
    pc::halt(EXIT_PICK_WINDOW);
  kit::FASTWRITE(kit::CENTER(title, 80), 1, 1, SETTINGS.COLOR_EDIT1_PROMPT);
  return w;
}

uint32_t pick_entry(uint32_t count, const kit::PickTextFunc& label, int matrix, uint16_t help,
                    const std::string& header, uint32_t start) {
  kit::PICKMATRIX = matrix;
  kit::PICKSRCH = nullptr;
  PICK_HELP = help;
  uint32_t choice = start;
  if (!kit::PICKWINDOW(label, count, 7, 3, 73, 21, true, SETTINGS.COLOR_EDIT1_PICK, header, choice))
    pc::halt(EXIT_PICK_WINDOW);
  return choice;
}

bool range_in_order(uint32_t start, uint32_t end, const std::string& message,
                    kit::WindowPtr& screen) {
  if (end >= start) return true;
  PTKCOM_ERROR(message, false);
  kit::KILLWINDOW(screen);
  return false;
}

kit::WindowPtr open_progress(const std::string& header) {
  kit::WindowPtr w = nullptr;
  if (!kit::MAKEWINDOW(w, 20, 10, 61, 12, true, true, true, SETTINGS.COLOR_EDIT1_BACKGROUND,
                       SETTINGS.COLOR_EDIT1_FRAME, SETTINGS.COLOR_EDIT1_TITLE, header) ||
      !kit::DISPLAYWINDOW(w))
    pc::halt(EXIT_PICK_WINDOW);
  return w;
}

void show_progress(const std::string& label) {
  kit::FASTWRITE(label, 11, 38, SETTINGS.COLOR_EDIT1_STRING);
}

void store_read_sound(T_BYTE_NAME& name, P_TONE_M_RECORD& list, int32_t& count,
                      const std::string& lit, const std::function<void(int32_t&)>& write) {
  P_TONE_M_RECORD match = nullptr;
  bool quit = false;
  PTKCOM_DUP(list, name, match, quit, lit);
  if (quit) return;
  P_TONE_M_RECORD node = match ? match : new T_TONE_M_RECORD;
  node->NAME = PTKCOM_NAME_STR(name);
  if (node->RECNO == -1) PTKCOM_NAME_INSERT(list, node, count);
  write(node->RECNO);
}

}  // namespace ptk
