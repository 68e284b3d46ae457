// Saving what the screen shows: the picture as a 4-bit palette PNG (640x350, the 16
// EGA colours as its palette) and the text page as 25 lines of UTF-8.
#pragma once
#include <string>

#include "platform/backends/render.h"

namespace pc {

// Each returns false with a message in `error` when the file cannot be written.
bool write_png(const std::string& path, const Picture& picture, std::string& error);
// The screen as shown, blinking characters and the cursor in their visible half.
bool save_screen_png(const std::string& path, std::string& error);
bool save_text_page(const std::string& path, std::string& error);

}  // namespace pc
