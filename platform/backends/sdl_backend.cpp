#include "platform/backends/sdl_backend.h"

#include "platform/backends/render.h"
#include "platform/backends/script.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/video.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace pc {

namespace {

constexpr size_t BIOS_BUFFER_KEYS = 15;
const char* const TITLE_CAPTURED = "PATCHKIT - Ctrl+F10 releases the mouse";
const char* const TITLE_RELEASED = "PATCHKIT - click in the window to capture the mouse";

// After this long with no input event, no change of the picture (blinking aside) and no
// wait of another poll, the program is at rest: its input polls then wait two frames at
// least, still returning at the first event, so that an idle window wakes up seldom.
constexpr uint64_t REST_AFTER_MS = 250;
constexpr unsigned REST_WAIT_MS = 33;

// Everything the picture depends on besides the pixels and cells themselves.
struct Shown {
  uint64_t generation = ~0ull;
  bool graphics = false, blink = false, cursor_hidden = false;
  int cursor_row = 0, cursor_col = 0, visual_page = 0;
  bool pointer = false;
  int px = 0, py = 0;
  BlinkPhase phase;
  bool same_screen(const Shown& o) const {   // the same picture but for the blink phase
    return generation == o.generation && graphics == o.graphics && blink == o.blink &&
           cursor_hidden == o.cursor_hidden && cursor_row == o.cursor_row &&
           cursor_col == o.cursor_col && visual_page == o.visual_page &&
           pointer == o.pointer && px == o.px && py == o.py;
  }
  bool operator==(const Shown& o) const {
    return same_screen(o) && phase.text_on == o.phase.text_on &&
           phase.cursor_on == o.phase.cursor_on;
  }
};

class SdlBackend : public Backend {
 public:
  // Not shut down here: a run that ends through halt has closed the window already, and
  // one that ends otherwise (Xlib ends the process when the display goes away) would hang
  // for ever in SDL's teardown over the broken connection; the system frees the rest.
  ~SdlBackend() override = default;

  bool open(int scale, bool fullscreen, std::string& error) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SCALING, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail(error);
    scale = std::clamp(scale, 1, 8);
    Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow(TITLE_CAPTURED, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               GFX_W * scale, GFX_H * scale, flags);
    if (!window_) return fail(error);
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) return fail(error);
    SDL_RenderSetLogicalSize(renderer_, GFX_W, GFX_H);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                 SDL_TEXTUREACCESS_STREAMING, GFX_W, GFX_H);
    if (!texture_) return fail(error);
    for (int i = 0; i < 16; ++i)
      argb_[i] = 0xFF000000u | EGA_PALETTE[i][0] << 16 | EGA_PALETTE[i][1] << 8 | EGA_PALETTE[i][2];
    SDL_StartTextInput();
    open_ = true;
    capture(true);
    present_if_changed();
    return true;
  }

  // Closing the window is acted on here, at a keyboard or mouse poll, never in the middle
  // of a transfer or a pause that merely waits for events.
  // The poll right after a wait that found nothing does not look at SDL again: the
  // next wait does that first thing.
  void poll_input() override {
    if (!open_) return;
    if (!just_looked()) pump();
    looked_ = {};
    present_if_changed();
    if (quit_pending_) request_quit();
  }

  void wait_event(unsigned ms) override {
    last_activity_ms_ = now_ms();
    wait_until(last_activity_ms_ + std::max(ms, 1u), true);
  }

  // An input event taken in since the last input wait lets this one return at once: a
  // program that polls the mouse and then the keyboard sees a key that came during the
  // mouse's wait without waiting again first.
  void wait_input(unsigned ms) override {
    if (fresh_input_) {
      fresh_input_ = false;
      return;
    }
    const uint64_t now = now_ms();
    if (now - last_activity_ms_ >= REST_AFTER_MS) ms = std::max(ms, REST_WAIT_MS);
    wait_until(now + std::max(ms, 1u), true);
  }

  uint64_t now_ms() override {
    using namespace std::chrono;
    return uint64_t(duration_cast<milliseconds>(steady_clock::now() - start_).count());
  }

  void delay(unsigned ms) override { wait_until(now_ms() + ms, false); }

  void shutdown() override {
    if (!open_) return;
    open_ = false;
    SDL_SetRelativeMouseMode(SDL_FALSE);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    SDL_Quit();
  }

 private:
  bool fail(std::string& error) {
    error = SDL_GetError();
    open_ = true;
    shutdown();
    return false;
  }

  // Handles events and redraws until `deadline`, sleeping in between; wakes up for the
  // blink phases only when the screen has something that blinks. With `until_event` it
  // returns at the first event, so that a polling program looks at once.
  void wait_until(uint64_t deadline, bool until_event) {
    for (;;) {
      uint64_t now = now_ms();
      if (!open_) {
        if (deadline > now) std::this_thread::sleep_for(std::chrono::milliseconds(deadline - now));
        return;
      }
      present_if_changed();
      if (now >= deadline) return;
      uint64_t until = deadline - now;
      if (blinks_) until = std::min<uint64_t>(until, CURSOR_BLINK_MS - now % CURSOR_BLINK_MS);
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, int(std::max<uint64_t>(until, 1)))) {
        looked_ = {};
        handle(e);
        pump();
        present_if_changed();
        if (until_event) return;
      } else {
        looked_ = std::chrono::steady_clock::now();
      }
    }
  }

  bool just_looked() const {
    return looked_ != std::chrono::steady_clock::time_point{} &&
           std::chrono::steady_clock::now() - looked_ < std::chrono::milliseconds(1);
  }

  void pump() {
    SDL_Event e;
    while (open_ && SDL_PollEvent(&e)) handle(e);
  }

  void handle(const SDL_Event& e) {
    last_activity_ms_ = now_ms();
    fresh_input_ = true;
    switch (e.type) {
      case SDL_QUIT: quit_pending_ = true; break;
      case SDL_KEYDOWN: key_down(e.key); break;
      case SDL_TEXTINPUT: text_input(e.text.text); break;
      case SDL_MOUSEMOTION:
        if (captured_) motion(e.motion.xrel, e.motion.yrel);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: button(e.button); break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) capture(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) capture(false);
        force_redraw_ = true;
        break;
      default: break;
    }
  }

  void key_down(const SDL_KeyboardEvent& k) {
    SDL_Keycode sym = k.keysym.sym;
    unsigned mod = k.keysym.mod;
    KeyMods m;
    m.shift = mod & KMOD_SHIFT;
    m.ctrl = mod & KMOD_CTRL;
    m.left_alt = mod & KMOD_LALT;
    m.right_alt = mod & KMOD_RALT;
    m.num_lock = mod & KMOD_NUM;
    suppress_text_ = false;
    if (sym == SDLK_F10 && m.ctrl && !m.left_alt && !m.right_alt) {
      if (!k.repeat) capture(!captured_);
      return;
    }
    uint16_t word;
    bool printable = sym >= 0x20 && sym <= 0x7E;
    if (printable && (m.ctrl || m.left_alt)) suppress_text_ = true;
    if (key_word_for_sdl_key(sym, m, word)) {
      suppress_text_ = true;
      push(word);
    }
  }

  void text_input(const char* utf8) {
    if (suppress_text_) {
      suppress_text_ = false;
      return;
    }
    std::vector<uint32_t> cps;
    if (!decode_utf8(utf8, cps)) return;
    uint16_t word;
    for (uint32_t cp : cps)
      if (key_word_for_text(cp, word)) push(word);
  }

  void push(uint16_t word) {
    if (keys_waiting() < BIOS_BUFFER_KEYS) push_key(word);
  }

  // Relative motion in window pixels becomes mickeys, one per pixel of the emulated screen.
  void motion(int xrel, int yrel) {
    int w = GFX_W, h = GFX_H;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    double s = std::max(1e-3, std::min(double(w) / GFX_W, double(h) / GFX_H));
    rel_x_ += xrel / s;
    rel_y_ += yrel / s;
    int dx = int(std::trunc(rel_x_)), dy = int(std::trunc(rel_y_));
    rel_x_ -= dx;
    rel_y_ -= dy;
    if (dx || dy) mouse_hw_mickeys(dx, dy);
  }

  void button(const SDL_MouseButtonEvent& b) {
    bool down = b.type == SDL_MOUSEBUTTONDOWN;
    if (!captured_) {
      if (down && b.button == SDL_BUTTON_LEFT) {
        capture(true);
        swallow_release_ = true;
      }
      return;
    }
    if (!down && swallow_release_ && b.button == SDL_BUTTON_LEFT) {
      swallow_release_ = false;
      return;
    }
    int n = b.button == SDL_BUTTON_LEFT ? 0 : b.button == SDL_BUTTON_RIGHT ? 1
            : b.button == SDL_BUTTON_MIDDLE ? 2 : -1;
    if (n >= 0) mouse_hw_button(n, down);
  }

  void capture(bool on) {
    if (!open_) return;
    if (!on && captured_) {
      // buttons held when the pointer leaves are let go
      for (int b = 0; b < 3; ++b)
        if (mouse_state().buttons & (1 << b)) mouse_hw_button(b, false);
    }
    captured_ = on && SDL_SetRelativeMouseMode(SDL_TRUE) == 0;
    if (!captured_) SDL_SetRelativeMouseMode(SDL_FALSE);
    rel_x_ = rel_y_ = 0;
    SDL_SetWindowTitle(window_, captured_ ? TITLE_CAPTURED : TITLE_RELEASED);
  }

  // Whether the screen `s` shows has something that blinks, looked up again only when
  // the screen changed.
  bool blinks(const Shown& s) {
    if (!s.same_screen(blinks_for_)) {
      blinks_for_ = s;
      blinks_ = screen_blinks();
    }
    return blinks_;
  }

  Shown current() {
    const Video& v = video();
    MouseState m = mouse_state();
    Shown s;
    s.generation = v.generation;
    s.graphics = v.graphics;
    s.blink = v.blink;
    s.cursor_hidden = v.cursor_hidden;
    s.cursor_row = v.cursor_row;
    s.cursor_col = v.cursor_col;
    s.visual_page = v.visual_page;
    s.pointer = m.installed && m.hide_counter == 0;
    if (s.pointer) {
      s.px = m.x;
      s.py = m.y;
    }
    if (blinks(s)) s.phase = blink_phase_at(now_ms());
    return s;
  }

  void present_if_changed() {
    if (!open_) return;
    Shown s = current();
    if (s == shown_ && !force_redraw_) return;
    if (!s.same_screen(shown_)) last_activity_ms_ = now_ms();
    shown_ = s;
    force_redraw_ = false;
    render_screen(*picture_, s.phase);
    void* pixels;
    int pitch;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
    for (int y = 0; y < GFX_H; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
      for (int x = 0; x < GFX_W; ++x) row[x] = argb_[picture_->px[y][x] & 0x0F];
    }
    SDL_UnlockTexture(texture_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool open_ = false, captured_ = false, suppress_text_ = false, swallow_release_ = false;
  bool quit_pending_ = false;   // the window was closed; acted on at the next input poll
  bool fresh_input_ = false;    // an event came since the last input wait
  bool force_redraw_ = true;
  uint64_t last_activity_ms_ = 0;   // the last input event, picture change or other wait
  std::chrono::steady_clock::time_point looked_;   // the last wait that found nothing
  Shown blinks_for_;   // the screen whose blinking `blinks_` tells (see blinks)
  bool blinks_ = false;
  double rel_x_ = 0, rel_y_ = 0;
  uint32_t argb_[16] = {};
  Shown shown_;
  std::unique_ptr<Picture> picture_ = std::make_unique<Picture>();
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace

std::unique_ptr<Backend> make_sdl_backend(int scale, bool fullscreen, std::string& error) {
  auto b = std::make_unique<SdlBackend>();
  if (!b->open(scale, fullscreen, error)) return nullptr;
  return b;
}

}  // namespace pc
