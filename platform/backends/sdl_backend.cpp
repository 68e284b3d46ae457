#include "platform/backends/sdl_backend.h"

#include "platform/backends/render.h"
#include "platform/backends/script.h"
#include "platform/backends/view.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/video.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace pc {

namespace {

constexpr size_t BIOS_BUFFER_KEYS = 15;
const char* const TITLE = "PATCHKIT";
const char* const TITLE_CAPTURED = "PATCHKIT - Ctrl+F10 releases the mouse";
const char* const TITLE_RELEASED = "PATCHKIT - click in the window to capture the mouse";

// The video drivers that show nothing: without a display SDL falls back on them, and a
// window there could never be seen or closed. They are taken only when asked for by name
// (SDL_VIDEODRIVER, as the tests do).
const char* const INVISIBLE_DRIVERS[] = {"offscreen", "dummy", "evdev"};

bool shows_nothing(const char* driver) {
  if (!driver || std::getenv("SDL_VIDEODRIVER")) return false;
  for (const char* d : INVISIBLE_DRIVERS)
    if (std::strcmp(driver, d) == 0) return true;
  return false;
}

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

  bool open(const MachineOptions& o, std::string& error) {
    SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SCALING, "0");
    // The window's own surface, without a renderer behind it (which would be OpenGL on a
    // software rasteriser under Xvfb, with its threads): only changed parts are sent.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail(error);
    if (shows_nothing(SDL_GetCurrentVideoDriver())) {
      SDL_Quit();
      error = "no display to open a window on (DISPLAY is not set or cannot be reached)";
      return false;
    }
    aspect_ = o.aspect;
    int w = 0, h = 0;
    window_size(std::clamp(o.scale, 1, 8), w, h);
    Uint32 flags = SDL_WINDOW_RESIZABLE | (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow(TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) return fail(error);
    SDL_SetWindowMinimumSize(window_, 160, 120);
    if (!lay_out()) return fail(error);
    for (int i = 0; i < 16; ++i)
      rgb_[i] = uint32_t(EGA_PALETTE[i][0]) << 16 | EGA_PALETTE[i][1] << 8 | EGA_PALETTE[i][2];
    SDL_StartTextInput();
    open_ = true;
    seamless_ = o.mouse == MouseMode::seamless;
    if (!seamless_) {
      capture(true);
      if (!captured_) {
        std::fprintf(stderr, "patchkit: --mouse capture: the system refuses relative mouse "
                             "motion (%s); the window uses the seamless pointer\n", SDL_GetError());
        seamless_ = true;
      }
    }
    if (seamless_) SDL_SetWindowTitle(window_, TITLE);
    present_if_changed();
    return true;
  }

  // Closing the window is acted on here, at a keyboard or mouse poll, never in the middle
  // of a transfer or a pause that merely waits for events.
  // The poll right after a wait that found nothing does not look at SDL again: the
  // next wait does that first thing.
  void poll_input() override {
    if (!open_) return;
    pressed_since_poll_ = 0;
    if (released_late_) {   // a click shorter than a poll: its button comes up now
      for (int b = 0; b < 3; ++b)
        if (released_late_ & (1 << b)) mouse_hw_button(b, false);
      released_late_ = 0;
    } else if (!just_looked()) {
      pump();
    }
    looked_ = {};
    follow_program();
    present_if_changed();
    if (quit_pending_) {
      quit_pending_ = false;
      request_quit();
    }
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
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    surface_ = nullptr;
    SDL_Quit();
  }

 private:
  bool fail(std::string& error) {
    error = SDL_GetError();
    open_ = true;
    shutdown();
    return false;
  }

  // The first window: `scale` times 640 pixels wide in the picture's shape, smaller by
  // whole steps while it does not fit the screen.
  void window_size(int scale, int& w, int& h) {
    SDL_Rect usable{0, 0, 0, 0};
    const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
    for (;; --scale) {
      w = GFX_W * scale;
      h = aspect_ == Aspect::square ? GFX_H * scale : GFX_W * scale * 3 / 4;
      if (scale == 1 || !known || (w <= usable.w && h <= usable.h)) return;
    }
  }

  // After a change of the window's size: its surface, the picture's rectangle and taps.
  bool lay_out() {
    surface_ = SDL_GetWindowSurface(window_);
    if (!surface_) return false;
    SDL_GetWindowSize(window_, &win_w_, &win_h_);
    view_ = fit_picture(surface_->w, surface_->h, aspect_);
    taps_x_ = make_taps(GFX_W, view_.w);
    taps_y_ = make_taps(GFX_H, view_.h);
    const SDL_PixelFormat* f = surface_->format;
    direct_ = f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF;
    frame_.assign(direct_ ? 0 : size_t(surface_->w) * size_t(surface_->h), 0);
    force_redraw_ = true;
    return true;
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
      case SDL_MOUSEMOTION: motion(e.motion); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: button(e.button); break;
      case SDL_WINDOWEVENT: window_event(e.window); break;
      default: break;
    }
  }

  void window_event(const SDL_WindowEvent& w) {
    switch (w.event) {
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (!seamless_) capture(true);
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        if (seamless_) let_go();
        else capture(false);
        break;
      case SDL_WINDOWEVENT_LEAVE:
        if (seamless_ && !holding_) leave();
        break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        lay_out();   // a window without a surface is drawn when it has one again
        break;
      default: break;
    }
    force_redraw_ = true;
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
    if (sym == SDLK_F10 && m.ctrl && !m.left_alt && !m.right_alt && !seamless_) {
      if (!k.repeat) capture(!captured_);
      return;
    }
    if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (m.left_alt || m.right_alt) && !m.ctrl) {
      suppress_text_ = true;
      if (!k.repeat) toggle_fullscreen();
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

  void toggle_fullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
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

  // Window points to surface pixels (they differ on a screen with a high density).
  int pixel_x(int x) const { return win_w_ > 0 && surface_ ? int(int64_t(x) * surface_->w / win_w_) : x; }
  int pixel_y(int y) const { return win_h_ > 0 && surface_ ? int(int64_t(y) * surface_->h / win_h_) : y; }
  int point_x(int x) const { return surface_ && surface_->w > 0 ? int(int64_t(x) * win_w_ / surface_->w) : x; }
  int point_y(int y) const { return surface_ && surface_->h > 0 ? int(int64_t(y) * win_h_ / surface_->h) : y; }

  // Seamless: outside a drag the pointer goes where the system's pointer is. In a drag
  // (a button held, or the pointer hidden on the graphics screen, as the drag editors
  // hide it) and with the captured pointer, the motion becomes mickeys.
  void motion(const SDL_MouseMotionEvent& m) {
    if (!seamless_) {
      if (captured_) mickeys(m.xrel, m.yrel);
      return;
    }
    if (!in_drag()) {
      if (holding_) release_hold();
      point_at(m.x, m.y);
      return;
    }
    mickeys(m.xrel, m.yrel);
    if (!holding_) hold();
  }

  // The system's pointer left the window: the pointer stays at the edge it left by, the
  // last motion inside may have been short of it.
  void leave() {
    int gx = 0, gy = 0, wx = 0, wy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(window_, &wx, &wy);
    if (!in_drag()) point_at(gx - wx, gy - wy);
    over_picture_ = false;
    show_cursor();
  }

  static bool in_drag() {
    const MouseState m = mouse_state();
    return m.installed && (m.buttons != 0 || (video().graphics && m.hide_counter < 0));
  }

  void point_at(int x, int y) {
    int px = 0, py = 0;
    window_to_picture(view_, pixel_x(x), pixel_y(y), px, py);
    mouse_hw_point_at(px, py);
    over_picture_ = view_.contains(pixel_x(x), pixel_y(y));
    const MouseState m = mouse_state();
    synced_x_ = m.x;
    synced_y_ = m.y;
    show_cursor();
  }

  // The system's cursor is hidden over the picture while the driver's pointer shows there.
  void show_cursor() {
    const MouseState m = mouse_state();
    const bool hide = holding_ || (over_picture_ && m.installed && m.hide_counter == 0);
    if (hide == cursor_hidden_) return;
    cursor_hidden_ = hide;
    SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
  }

  // At each poll, seamless: a drag that ended lets the system's pointer go, and a pointer
  // the program moved takes the system's pointer along.
  void follow_program() {
    if (!seamless_ || !open_) return;
    if (holding_ && !in_drag()) release_hold();
    const MouseState m = mouse_state();
    if (!holding_ && (m.x != synced_x_ || m.y != synced_y_) && SDL_GetMouseFocus() == window_)
      warp_to_pointer();
    show_cursor();
  }

  void warp_to_pointer() {
    int px = 0, py = 0, wx = 0, wy = 0;
    mouse_picture_pixel(px, py);
    picture_to_window(view_, px, py, wx, wy);
    const MouseState m = mouse_state();
    synced_x_ = m.x;
    synced_y_ = m.y;
    SDL_WarpMouseInWindow(window_, point_x(wx), point_y(wy));
  }

  // Relative motion in window points becomes mickeys, one per pixel of the picture.
  void mickeys(int xrel, int yrel) {
    rel_x_ += double(pixel_x(xrel)) * GFX_W / std::max(view_.w, 1);
    rel_y_ += double(pixel_y(yrel)) * GFX_H / std::max(view_.h, 1);
    int dx = int(std::trunc(rel_x_)), dy = int(std::trunc(rel_y_));
    rel_x_ -= dx;
    rel_y_ -= dy;
    if (dx || dy) mouse_hw_mickeys(dx, dy);
  }

  void button(const SDL_MouseButtonEvent& b) {
    bool down = b.type == SDL_MOUSEBUTTONDOWN;
    if (!seamless_ && !captured_) {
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
    if (n < 0) return;
    if (seamless_ && down && !in_drag()) point_at(b.x, b.y);
    if (!down && (pressed_since_poll_ & (1 << n))) {
      released_late_ |= uint8_t(1 << n);   // the program sees the button down first
      return;
    }
    if (down) {
      pressed_since_poll_ |= uint8_t(1 << n);
      released_late_ &= uint8_t(~(1 << n));
    }
    mouse_hw_button(n, down);
    if (seamless_ && in_drag() && !holding_) hold();
    if (seamless_ && !down) follow_program();
  }

  // A drag begins: the system's pointer is held where it is while the drag lasts, its
  // motion counting as the mouse's (the drag editors' slow speed and fine control).
  // Where the system cannot hold it, its motion is taken as it comes.
  void hold() {
    holding_ = true;
    rel_x_ = rel_y_ = 0;
    held_relative_ = SDL_SetRelativeMouseMode(SDL_TRUE) == 0;
    if (!held_relative_) SDL_CaptureMouse(SDL_TRUE);
    show_cursor();
  }

  // The drag is over: the system's pointer is put where the program's pointer is.
  void release_hold() {
    holding_ = false;
    if (held_relative_) SDL_SetRelativeMouseMode(SDL_FALSE);
    else SDL_CaptureMouse(SDL_FALSE);
    held_relative_ = false;
    over_picture_ = true;
    warp_to_pointer();
    show_cursor();
  }

  // Buttons held when the window loses the pointer are let go.
  void let_go() {
    for (int b = 0; b < 3; ++b)
      if (mouse_state().buttons & (1 << b)) mouse_hw_button(b, false);
    if (holding_) release_hold();
  }

  void capture(bool on) {
    if (!open_) return;
    if (!on && captured_) let_go();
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

  // Draws what changed: the picture is made anew only when what it depends on changed,
  // and only the window pixels of the picture's changed part are scaled and shown
  // again (a blinking cursor is one cell), the whole window after a change of its size.
  void present_if_changed() {
    if (!open_ || !surface_) return;
    Shown s = current();
    if (s == shown_ && !force_redraw_) return;
    const bool only_blink = s.same_screen(shown_) && !force_redraw_;
    if (!only_blink) last_activity_ms_ = now_ms();
    const BlinkPhase was = shown_.phase;
    shown_ = s;
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    if (only_blink) {   // the cells that blink, drawn over the shown picture
      if (render_blinking(*picture_, s.phase, was, x0, x1, y0, y1)) draw_part(x0, x1, y0, y1);
      return;
    }
    render_screen(*next_, s.phase);
    if (force_redraw_) {
      force_redraw_ = false;
      std::swap(picture_, next_);
      draw_whole();
      return;
    }
    const bool changed = changed_box(x0, x1, y0, y1);
    std::swap(picture_, next_);
    if (changed) draw_part(x0, x1, y0, y1);
  }

  // The box of picture pixels in which the new picture differs from the shown one.
  bool changed_box(int& x0, int& x1, int& y0, int& y1) {
    y0 = -1;
    for (int y = 0; y < GFX_H; ++y) {
      const uint8_t* a = picture_->px[y];
      const uint8_t* b = next_->px[y];
      if (std::memcmp(a, b, GFX_W) == 0) continue;
      int l = 0, r = GFX_W - 1;
      while (a[l] == b[l]) ++l;
      while (a[r] == b[r]) --r;
      if (y0 < 0) {
        y0 = y;
        x0 = l;
        x1 = r;
      }
      x0 = std::min(x0, l);
      x1 = std::max(x1, r);
      y1 = y;
    }
    return y0 >= 0;
  }

  void draw_whole() {
    if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
    SDL_FillRect(surface_, nullptr, 0);
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    scale_into(0, view_.w, 0, view_.h);
    SDL_UpdateWindowSurface(window_);
  }

  void draw_part(int x0, int x1, int y0, int y1) {
    int ox0, ox1, oy0, oy1;
    if (!taps_reading(taps_x_, x0, x1, ox0, ox1) || !taps_reading(taps_y_, y0, y1, oy0, oy1)) return;
    scale_into(ox0, ox1 + 1, oy0, oy1 + 1);
    SDL_Rect r{view_.x + ox0, view_.y + oy0, ox1 + 1 - ox0, oy1 + 1 - oy0};
    SDL_UpdateWindowSurfaceRects(window_, &r, 1);
  }

  // Scales window pixels [x0, x1) x [y0, y1) of the picture's rectangle onto the surface.
  void scale_into(int x0, int x1, int y0, int y1) {
    if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
    const int pitch = direct_ ? surface_->pitch / 4 : surface_->w;
    uint32_t* base = direct_ ? static_cast<uint32_t*>(surface_->pixels) : frame_.data();
    uint32_t* corner = base + size_t(view_.y + y0) * size_t(pitch) + size_t(view_.x + x0);
    scale_picture(*picture_, rgb_, taps_x_, taps_y_, x0, x1, y0, y1, corner, pitch);
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    if (direct_) return;
    // another pixel format: converted on the way
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(corner, x1 - x0, y1 - y0, 32, pitch * 4,
                                                          SDL_PIXELFORMAT_RGB888);
    if (!src) return;
    SDL_Rect to{view_.x + x0, view_.y + y0, x1 - x0, y1 - y0};
    SDL_BlitSurface(src, nullptr, surface_, &to);
    SDL_FreeSurface(src);
  }

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;   // the window's, anew after each change of size
  int win_w_ = 0, win_h_ = 0;        // the window's size in points
  Aspect aspect_ = Aspect::monitor;
  ViewRect view_;
  std::vector<Tap> taps_x_, taps_y_;
  bool direct_ = true;               // the surface takes 0x00RRGGBB words as they are
  std::vector<uint32_t> frame_;      // otherwise the scaled picture is made here
  bool open_ = false, captured_ = false, suppress_text_ = false, swallow_release_ = false;
  bool seamless_ = true;
  bool holding_ = false;             // seamless: a button is down, the pointer held
  bool held_relative_ = false;       // ... by the system's relative mode
  bool cursor_hidden_ = false;       // the system's cursor, hidden over the picture
  uint8_t pressed_since_poll_ = 0;   // buttons pressed since the program last polled
  uint8_t released_late_ = 0;        // ... and released: they come up at the next poll
  bool over_picture_ = false;        // the system's pointer was last seen over the picture
  int synced_x_ = -1, synced_y_ = -1;   // the driver's position the system's pointer is at
  bool quit_pending_ = false;   // the window was closed; acted on at the next input poll
  bool fresh_input_ = false;    // an event came since the last input wait
  bool force_redraw_ = true;
  uint64_t last_activity_ms_ = 0;   // the last input event, picture change or other wait
  std::chrono::steady_clock::time_point looked_;   // the last wait that found nothing
  Shown blinks_for_;   // the screen whose blinking `blinks_` tells (see blinks)
  bool blinks_ = false;
  double rel_x_ = 0, rel_y_ = 0;
  uint32_t rgb_[16] = {};
  Shown shown_;
  std::unique_ptr<Picture> picture_ = std::make_unique<Picture>();   // as shown
  std::unique_ptr<Picture> next_ = std::make_unique<Picture>();
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace

std::unique_ptr<Backend> make_sdl_backend(const MachineOptions& options, std::string& error) {
  auto b = std::make_unique<SdlBackend>();
  if (!b->open(options, error)) return nullptr;
  return b;
}

}  // namespace pc
