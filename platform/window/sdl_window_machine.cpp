// The desktop window: presents the shared framebuffer, reads the keyboard, sounds the beep.
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <deque>
#include <string>
#include <vector>

#include "platform/palette.h"
#include "platform/window/sdl_keymap.h"
#include "platform/window/sdl_window.h"

// Last: the X headers define short macros (None, Status, Bool) that nothing above may meet.
#include <SDL_syswm.h>

namespace ovcurve {
namespace {

constexpr char kTitle[] = "ORVELAN-3X Custom Protection Curve";
// The title and the colour of the bars around the picture while a beep is shown.
constexpr char kBeepTitle[] = "ORVELAN-3X Custom Protection Curve \u266A";
constexpr Uint8 kFlashGrey = 0xAA;  // the palette's light grey: plainly not the black bars
// One clock tick (55 ms) is three frames, easily missed by an eye that was not looking; a
// visual bell is commonly shown for about a fifth of a second.
constexpr long kShortestFlashMs = 200;
constexpr Uint32 kFrameMs = 16;     // present at most once per display frame
constexpr Uint32 kIdleWaitMs = 50;  // an empty key poll sleeps until an event, at most this long
constexpr int kSampleRate = 44100;

class SdlWindowMachine final : public Services {
 public:
  SdlWindowMachine(std::unique_ptr<FileStore> files, std::unique_ptr<PrinterPort> printer)
      : Services(std::move(files), std::move(printer)) {}

  ~SdlWindowMachine() override {
    if (audio_) SDL_CloseAudioDevice(audio_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  ErrorOr<void> Open() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // sharp pixels
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") &&
        !SDL_getenv("SDL_VIDEODRIVER")) {
      return Failure("neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      return Failure(SDL_GetError());
    }
    // SDL falls back to drivers that show nothing; without a real display that is an error,
    // unless the user asked for such a driver on purpose.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") &&
        !SDL_getenv("SDL_VIDEODRIVER")) {
      return Failure("no X11 or Wayland display found");
    }
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 720,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) {
      return Failure(SDL_GetError());
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      return Failure(SDL_GetError());
    }
    SDL_StartTextInput();
    OpenAudio();
    Present();
    return {};
  }

 protected:
  std::string PollKey() override {
    Pump(kIdleWaitMs);
    if (keys_.empty()) return {};
    std::string k = keys_.front();
    keys_.pop_front();
    return k;
  }

  void Sound(int hz, int ticks) override {
    if (hz <= 0 || ticks <= 0) return;
    if (!audio_) {
      // No sound device: a refused key would pass unnoticed, so the bars around the picture
      // and the title show the beep instead, for its length but long enough to be seen. The
      // picture itself stays exact.
      const long ms = std::lround(1000.0 * ticks / kTicksPerSecond);
      flashEnd_ = SDL_GetTicks() + static_cast<Uint32>(std::max(ms, kShortestFlashMs));
      flashing_ = true;
      SDL_SetWindowTitle(window_, kBeepTitle);
      exposed_ = true;
      return;
    }
    const int samples = static_cast<int>(std::lround(kSampleRate * ticks / kTicksPerSecond));
    std::vector<Sint16> wave(static_cast<std::size_t>(samples));
    const double half = kSampleRate / (2.0 * hz);
    for (int i = 0; i < samples; ++i)
      wave[static_cast<std::size_t>(i)] =
          static_cast<Sint16>((static_cast<long>(i / half) % 2) ? -6000 : 6000);
    SDL_QueueAudio(audio_, wave.data(), static_cast<Uint32>(wave.size() * sizeof(Sint16)));
  }

  double TimerSeconds() override {
    // Polled by timed pauses: keep the window alive and let the core rest between polls.
    Pump(1);
    return ClockSeconds();
  }

  double ClockSeconds() override {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const double fraction = duration<double>(now - system_clock::from_time_t(t)).count();
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
  }

 private:
  // True when the machine plainly has no way to make a sound: no sound server to talk to and
  // no sound card. Asking the audio drivers anyway only fills the terminal with their errors.
  static bool NoSoundAnywhere() {
    if (SDL_getenv("SDL_AUDIODRIVER") || SDL_getenv("PULSE_SERVER")) return false;
    if (const char* run = SDL_getenv("XDG_RUNTIME_DIR")) {
      const std::string dir = run;
      if (::access((dir + "/pulse/native").c_str(), F_OK) == 0 ||
          ::access((dir + "/pipewire-0").c_str(), F_OK) == 0)
        return false;
    }
    std::FILE* cards = std::fopen("/proc/asound/cards", "re");
    if (!cards) return true;
    char line[128] = {};
    const bool none = !std::fgets(line, sizeof line, cards) ||
                      std::string(line).find("no soundcards") != std::string::npos;
    std::fclose(cards);
    return none;
  }

  void OpenAudio() {
    if (NoSoundAnywhere()) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;  // no sound device: stay silent
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (audio_) SDL_PauseAudioDevice(audio_, 0);
  }

  // Handles waiting events (sleeping up to waitMs for the first one) and presents the
  // framebuffer when it changed and a frame's time has passed.
  void Pump(Uint32 waitMs) {
    if (flashing_ && SDL_TICKS_PASSED(SDL_GetTicks(), flashEnd_)) {
      flashing_ = false;
      SDL_SetWindowTitle(window_, kTitle);
      exposed_ = true;
    }
    const bool dirty = exposed_ || screen_.Changed();
    Uint32 wait = keys_.empty() ? waitMs : 0;
    if (flashing_) wait = std::min(wait, flashEnd_ - SDL_GetTicks());
    if (dirty) {
      const Uint32 since = SDL_GetTicks() - lastPresent_;
      wait = since >= kFrameMs ? 0 : std::min(wait, kFrameMs - since);
    }
    SDL_Event e;
    bool got =
        wait > 0 ? SDL_WaitEventTimeout(&e, static_cast<int>(wait)) != 0 : SDL_PollEvent(&e) != 0;
    while (got) {
      Handle(e);
      got = SDL_PollEvent(&e) != 0;
    }
    if ((exposed_ || screen_.Changed()) && SDL_GetTicks() - lastPresent_ >= kFrameMs) Present();
  }

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: EndProgram(0, "exit");  // closing the window ends the program as X does
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_RESTORED)
          exposed_ = true;
        break;
      case SDL_KEYDOWN: {
        const SDL_Keycode k = e.key.keysym.sym;
        if ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)) {
          ToggleFullScreen();
          break;
        }
        std::string text = KeyTextForKeyDown(k, e.key.keysym.mod);
        if (!text.empty()) keys_.push_back(std::move(text));
        break;
      }
      case SDL_TEXTINPUT: {
        std::string text = KeyTextForTypedText(e.text.text);
        if (!text.empty()) keys_.push_back(std::move(text));
        break;
      }
      default: break;
    }
  }

  // Full screen is the window manager's to give. Where there is none, SDL's request goes
  // unanswered while SDL takes the window for the size of the screen, and draws the picture
  // at that size into the window that stayed as it was, the top and right cut off, even after
  // the toggle back. There the window covers the screen itself instead, and goes back to
  // where and how large it was.
  void ToggleFullScreen() {
    exposed_ = true;
    if (coversScreen_) {
      coversScreen_ = false;
      SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
      SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
      return;
    }
    if (fullscreen_) {
      fullscreen_ = false;
      SDL_SetWindowFullscreen(window_, 0);
      return;
    }
    SDL_Rect screen{};
    if (!HasWindowManager() &&
        SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) == 0) {
      coversScreen_ = true;
      SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
      SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
      SDL_SetWindowPosition(window_, screen.x, screen.y);
      SDL_SetWindowSize(window_, screen.w, screen.h);
      return;
    }
    fullscreen_ = true;
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

  // Whether a window manager runs on the window's X display: the one client that selects
  // SubstructureRedirect on the root window is the window manager. Other video drivers
  // (Wayland) have their compositor. The X library is the one SDL has loaded already, so the
  // module links nothing more for this one question.
  bool HasWindowManager() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    void* x11 = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x11) return true;
    bool managed = true;
    if (auto* attributes = reinterpret_cast<decltype(&XGetWindowAttributes)>(
            ::dlsym(x11, "XGetWindowAttributes"))) {
      XWindowAttributes root{};
      Display* display = info.info.x11.display;
      if (attributes(display, DefaultRootWindow(display), &root) != 0)
        managed = (root.all_event_masks & SubstructureRedirectMask) != 0;
    }
    ::dlclose(x11);
    return managed;
  }

  void Present() {
    screen_.TakeChanged();
    exposed_ = false;
    lastPresent_ = SDL_GetTicks();
    const int w = screen_.Width(), h = screen_.Height();
    if (!texture_ || texW_ != w || texH_ != h) {
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
      texW_ = w, texH_ = h;
      if (!texture_) return;
    }
    void* dst = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &dst, &pitch) == 0) {
      const auto& px = screen_.Pixels();
      for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst) + y * pitch);
        for (int x = 0; x < w; ++x)
          row[x] = 0xFF000000u | kPalette[px[static_cast<std::size_t>(y) * w + x] & 15];
      }
      SDL_UnlockTexture(texture_);
    }
    // Every mode fills the largest 4:3 area of the window, as a PC monitor showed it.
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    SDL_Rect dest{0, 0, ow, oh};
    if (ow * 3 > oh * 4) {
      dest.w = oh * 4 / 3;
      dest.x = (ow - dest.w) / 2;
    } else {
      dest.h = ow * 3 / 4;
      dest.y = (oh - dest.h) / 2;
    }
    const Uint8 bars = flashing_ ? kFlashGrey : 0;
    SDL_SetRenderDrawColor(renderer_, bars, bars, bars, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
    SDL_RenderPresent(renderer_);
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texW_ = 0, texH_ = 0;
  SDL_AudioDeviceID audio_ = 0;
  std::deque<std::string> keys_;
  Uint32 lastPresent_ = 0;
  bool exposed_ = false;
  bool fullscreen_ = false;    // full screen given by the window manager
  bool coversScreen_ = false;  // no window manager: the window itself covers the screen
  SDL_Rect windowed_{};        // where the window was before it covered the screen
  bool flashing_ = false;      // the beep is being shown instead of sounded
  Uint32 flashEnd_ = 0;
};

}  // namespace

ErrorOr<std::unique_ptr<Services>> OpenSdlWindow(std::unique_ptr<FileStore> files,
                                                 std::unique_ptr<PrinterPort> printer) {
  auto machine = std::make_unique<SdlWindowMachine>(std::move(files), std::move(printer));
  if (auto opened = machine->Open(); !opened) return Failure(opened.Reason());
  return std::unique_ptr<Services>(std::move(machine));
}

}  // namespace ovcurve
