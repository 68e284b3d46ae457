// The settings block: every setting of the program (library paths, mouse speeds, note
// velocity, colours) as one packed stretch of initialised data in the program image,
// between a 14-byte header and a marker byte. Options > Save finds the header in the
// program file and writes the bytes from NAME_PATCH up to the byte before TAIL, so the
// layout here is the layout of the file and must not change.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/kit/colors.h"

namespace ptk {

// A length-prefixed string of at most 80 characters, as it lies in the block.
struct PStr80 {
  uint8_t len;
  char text[80];
  std::string str() const { return std::string(text, len > 80 ? 80 : len); }
  void set(const std::string& s);
};

using kit::HELPCOLORARRAY;
using kit::MENUCOLORARRAY;
using kit::PICKCOLORARRAY;

#pragma pack(push, 1)
struct SettingsBlock {
  uint8_t HEAD[14];
  PStr80 NAME_PATCH;
  uint8_t pad1;
  PStr80 NAME_TIMBRE;
  uint8_t pad2;
  PStr80 NAME_TONE;
  uint8_t pad3;
  int16_t MICKEY_X_SLOW, MICKEY_Y_SLOW, MICKEY_X_FAST, MICKEY_Y_FAST;
  uint8_t VELOCITY;
  uint8_t pad4;
  MENUCOLORARRAY COLOR_MENU1;
  MENUCOLORARRAY COLOR_MENU2;
  uint8_t COLOR_QUESTION_WINDOW, COLOR_QUESTION_FRAME, COLOR_QUESTION_SHADOW,
      COLOR_QUESTION_LABEL;
  PICKCOLORARRAY COLOR_EDIT1_PICK;
  uint8_t COLOR_DEFAULT;
  uint8_t MM_EXPLODE, MM_SHADOW, MM_NOISE;   // booleans, 0 or 1
  uint8_t COLOR_ERROR_WINDOW, COLOR_ERROR_FRAME, COLOR_ERROR_SHADOW;
  uint8_t pad5;
  HELPCOLORARRAY COLORS_HELP;
  uint8_t COLOR_HELP_SHADOW;
  uint8_t COLOR_MG_WHITE_KEYS, COLOR_MG_BLACK_KEYS, COLOR_MG_LINE, COLOR_MG_TITLE,
      COLOR_MG_DATA, COLOR_MG_DATA_EDIT, COLOR_MG_DESC, COLOR_MG_BG, COLOR_MG_AXIS,
      COLOR_MG_GRAPH;
  uint8_t COLOR_EDIT1_TITLE, COLOR_EDIT1_PROMPT, COLOR_EDIT1_FIELD, COLOR_EDIT1_STRING,
      COLOR_EDIT1_BACKGROUND, COLOR_EDIT1_FRAME;
  uint8_t TAIL;
};
#pragma pack(pop)

static_assert(sizeof(PStr80) == 81);
static_assert(offsetof(SettingsBlock, NAME_PATCH) == 14);
static_assert(offsetof(SettingsBlock, NAME_TIMBRE) == 96);
static_assert(offsetof(SettingsBlock, NAME_TONE) == 178);
static_assert(offsetof(SettingsBlock, MICKEY_X_SLOW) == 260);
static_assert(offsetof(SettingsBlock, VELOCITY) == 268);
static_assert(offsetof(SettingsBlock, COLOR_MENU1) == 270);
static_assert(offsetof(SettingsBlock, COLOR_QUESTION_WINDOW) == 286);
static_assert(offsetof(SettingsBlock, COLOR_EDIT1_PICK) == 290);
static_assert(offsetof(SettingsBlock, COLOR_DEFAULT) == 296);
static_assert(offsetof(SettingsBlock, COLOR_ERROR_WINDOW) == 300);
static_assert(offsetof(SettingsBlock, COLORS_HELP) == 304);
static_assert(offsetof(SettingsBlock, COLOR_HELP_SHADOW) == 312);
static_assert(offsetof(SettingsBlock, COLOR_MG_GRAPH) == 322);
static_assert(offsetof(SettingsBlock, COLOR_EDIT1_FRAME) == 328);
static_assert(offsetof(SettingsBlock, TAIL) == 329);

constexpr size_t SETTINGS_HEAD_SIZE = 14;
constexpr size_t SETTINGS_WRITTEN_SIZE = offsetof(SettingsBlock, TAIL) - SETTINGS_HEAD_SIZE;  // 315

// The running program's settings (initialised data of the image).
extern SettingsBlock SETTINGS;

}  // namespace ptk
