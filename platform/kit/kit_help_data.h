// The help viewer's in-memory form of a help file, shared by its loader
// (kit_help_load.cpp) and the viewer (help.cpp). Built only from checked bytes: every
// cross reference names a topic that exists, every title is 1 to 76 characters.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kit {

struct HelpRun {
  uint8_t kind = 0;        // helpfmt::RunKind
  uint16_t target = 0;     // cross references only
  std::string text;
};

struct HelpRef {           // a cross reference as it lies on the topic's lines
  int line = 0, col = 0, len = 0;   // col counts from 0 within the line
  uint16_t target = 0;
};

struct HelpTopic {
  uint16_t number = 0;
  std::string title;
  std::vector<std::vector<HelpRun>> lines;
  std::vector<HelpRef> refs;        // in reading order
};

struct HelpRec {
  int x1 = 1, y1 = 1, y2 = 25, width = 60, pick_width = 55;
  const uint8_t* colors = nullptr;  // the caller's HELPCOLORARRAY
  std::vector<HelpTopic> topics;    // ascending by number
};

const HelpTopic* help_find_topic(const HelpRec& h, uint16_t number);

}  // namespace kit
