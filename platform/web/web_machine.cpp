#include "platform/web/web_machine.h"

#include <emscripten.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/palette.h"
#include "platform/web/web_keymap.h"

namespace ovcurve {
namespace {

// How long one wait for a key may keep the program away from its loop; a key press or a
// typed script ends the wait at once.
constexpr int kKeyWaitMs = 250;
// A timed pause reads the clock in a loop: the page gets the browser back between readings.
constexpr int kTimerYieldMs = 1;

// The functions in JavaScript: the C++ formatter would break them.
// clang-format off
EM_JS(void, ovweb_present, (const unsigned char* pixels, int width, int height, const char* text,
                            const std::uint32_t* rgba), {
  OvcurvePage.present(HEAPU8.subarray(pixels, pixels + width * height), width, height,
                      UTF8ToString(text), HEAPU8.subarray(rgba, rgba + width * height * 4));
});

EM_JS(void, ovweb_set_waiting, (int waiting), { OvcurvePage.setWaiting(!!waiting); });

EM_ASYNC_JS(void, ovweb_wait_for_input, (int ms), { await OvcurvePage.waitForInput(ms); });
// clang-format on

// The next key event's `key` value (UTF-8) and whether Ctrl was held, or 0 when none waits.
// The functions in JavaScript: the C++ formatter would break them.
// clang-format off
EM_JS(char*, ovweb_next_key_event, (int* ctrl), {
  const event = OvcurvePage.nextKeyEvent();
  if (!event) return 0;
  HEAP32[ctrl >> 2] = event.ctrl ? 1 : 0;
  const size = lengthBytesUTF8(event.key) + 1;
  const text = _malloc(size);
  stringToUTF8(event.key, text, size);
  return text;
});
// clang-format on

// The scripts typed through the page's test interface since the last call, or 0.
// The functions in JavaScript: the C++ formatter would break them.
// clang-format off
EM_JS(char*, ovweb_take_typed_script, (), {
  const script = OvcurvePage.takeTypedScript();
  if (script === null) return 0;
  const size = lengthBytesUTF8(script) + 1;
  const text = _malloc(size);
  stringToUTF8(script, text, size);
  return text;
});

EM_JS(void, ovweb_sound, (int hz, double seconds), { OvcurvePage.sound(hz, seconds); });

EM_JS(double, ovweb_time_of_day, (), {
  const now = new Date();
  return now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds() +
         now.getMilliseconds() / 1000;
});
// clang-format on

std::string TakeText(char* text) {
  if (!text) return {};
  std::string s = text;
  std::free(text);
  return s;
}

class WebMachine final : public Services {
 public:
  WebMachine(std::unique_ptr<FileStore> files, std::unique_ptr<PrinterPort> printer,
             std::optional<ScriptedKeyboard> script, std::function<void()> beforeFirstKey)
      : Services(std::move(files), std::move(printer)),
        script_(std::move(script)),
        beforeFirstKey_(std::move(beforeFirstKey)) {}

 protected:
  std::string PollKey() override {
    if (beforeFirstKey_) {
      Present();
      const auto once = std::move(beforeFirstKey_);
      beforeFirstKey_ = nullptr;
      once();
    }
    for (;;) {
      TakeTypedScripts();
      if (script_) {
        if (!script_->Done()) {
          // Captures are files of a headless run; the page shows its screen instead.
          if (auto answer = script_->Poll([](const ScriptItem&) {})) return *answer;
        }
      } else {
        TakeKeyEvents();
        if (!keys_.empty()) {
          std::string k = keys_.front();
          keys_.pop_front();
          return k;
        }
        if (!announcedEmpty_) {
          // The program sees an empty keyboard once before it waits, as it would on a PC.
          announcedEmpty_ = true;
          return {};
        }
      }
      // Nothing to hand over: show the screen and give the browser its turn until a key.
      Present();
      ovweb_set_waiting(1);
      ovweb_wait_for_input(kKeyWaitMs);
      ovweb_set_waiting(0);
      announcedEmpty_ = false;
      if (!script_) return {};
    }
  }

  void Sound(int hz, int ticks) override {
    if (hz > 0 && ticks > 0) ovweb_sound(hz, ticks / kTicksPerSecond);
  }

  double TimerSeconds() override {
    if (script_) return script_->ReadTimer();
    Present();
    emscripten_sleep(kTimerYieldMs);
    return ClockSeconds();
  }

  double ClockSeconds() override { return script_ ? script_->Clock() : ovweb_time_of_day(); }

 private:
  // Only a changed framebuffer is drawn again.
  void Present() {
    if (!screen_.TakeChanged() && presented_) return;
    presented_ = true;
    PresentScreen(screen_);
  }

  void TakeKeyEvents() {
    int ctrl = 0;
    while (char* key = ovweb_next_key_event(&ctrl)) {
      std::string text = KeyTextForBrowserKey(TakeText(key), ctrl != 0);
      if (!text.empty()) keys_.push_back(std::move(text));
    }
  }

  void TakeTypedScripts() {
    const std::string typed = TakeText(ovweb_take_typed_script());
    if (typed.empty()) return;
    auto items = ParseKeyScript(typed);
    if (!items) return;
    if (script_) {
      script_->Append(*items);
      return;
    }
    for (; !items->Empty(); items->PopFront())
      if (items->FrontIsKey()) keys_.push_back(items->Front().key);
  }

  std::optional<ScriptedKeyboard> script_;
  std::function<void()> beforeFirstKey_;
  std::deque<std::string> keys_;
  bool announcedEmpty_ = false;
  bool presented_ = false;
};

}  // namespace

// The canvas's pixels are red, green, blue and alpha bytes; WebAssembly's words are
// little-endian, so a word holds them from its low byte up. Made here rather than in the
// page's script: a loop over every pixel in JavaScript that has only just loaded runs
// interpreted, and was a tenth of the wait for the first frame.
std::uint32_t CanvasWord(std::uint32_t rgb) {
  constexpr std::uint32_t kOpaque = 0xFF000000u;
  return kOpaque | ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}

void PresentScreen(const Framebuffer& screen) {
  std::array<std::uint32_t, 16> words;
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = CanvasWord(kPalette[i]);
  const auto& pixels = screen.Pixels();
  // Every word is written below: not cleared first, which was as long again as the loop.
  const std::unique_ptr<std::uint32_t[]> rgba(new std::uint32_t[pixels.size()]);
  for (std::size_t i = 0; i < pixels.size(); ++i) rgba[i] = words[pixels[i] & 15];
  ovweb_present(pixels.data(), screen.Width(), screen.Height(), screen.TextGridUtf8().c_str(),
                rgba.get());
}

std::unique_ptr<Services> MakeWebMachine(std::unique_ptr<FileStore> files,
                                         std::unique_ptr<PrinterPort> printer,
                                         std::optional<ScriptedKeyboard> script,
                                         std::function<void()> beforeFirstKey) {
  return std::make_unique<WebMachine>(std::move(files), std::move(printer), std::move(script),
                                      std::move(beforeFirstKey));
}

}  // namespace ovcurve
