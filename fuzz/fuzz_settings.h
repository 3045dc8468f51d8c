#pragma once
// Settings, modes and print values read from a fuzzer's bytes. Each value is drawn either
// from the awkward ones a settings file can bring (zero, negative, the single's extremes,
// values just beside the program's thresholds) or from the plain range the dialogs allow, so
// that short inputs already reach both.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "platform/headless/headless_machine.h"
#include "platform/memory_file_store.h"
#include "platform/memory_printer.h"
#include "session/program.h"
#include "shell/video_mode.h"

namespace ovcurve::fuzz {

class FuzzBytes {
 public:
  FuzzBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::uint16_t Word() { return static_cast<std::uint16_t>(Byte() | (Byte() << 8)); }
  bool Done() const { return at_ >= size_; }

  // Any finite single: a settings file can hold no other (the loader refuses the rest).
  float Current() {
    static const float kAwkward[] = {0.0f,    -0.0f,    0.1f,    std::nextafter(0.1f, 1.0f),
                                     -1.0f,   1.0f,     FLT_MIN, FLT_TRUE_MIN,
                                     FLT_MAX, -FLT_MAX, 1e-20f,  1e20f,
                                     100.0f,  1000.0f,  0.009f,  12.0f};
    const std::uint8_t how = Byte();
    switch (how % 4) {
      case 0: return kAwkward[(how / 4) % (sizeof kAwkward / sizeof kAwkward[0])];
      case 1: {
        std::uint32_t bits = static_cast<std::uint32_t>(Word()) << 16 | Word();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return std::isfinite(f) ? f : 8.0f;
      }
      default: return static_cast<float>(Word() % 1700) / 100.0f;  // 0 % to 1699 %
    }
  }

  std::int16_t Delay() {
    const std::uint8_t how = Byte();
    switch (how % 4) {
      case 0: {
        static const std::int16_t kAwkward[] = {0, -1, 1, 32767, -32768, 240, 241, 20, 21};
        return kAwkward[(how / 4) % (sizeof kAwkward / sizeof kAwkward[0])];
      }
      case 1: return static_cast<std::int16_t>(Word());
      default: return static_cast<std::int16_t>(Byte() % 250);
    }
  }

  std::string Frequency() {
    const std::uint8_t how = Byte();
    if (how % 4 == 0) return std::string{static_cast<char>(Byte()), static_cast<char>(Byte())};
    return how % 2 ? "60" : "50";
  }

  ProtectionSettings Settings() {
    ProtectionSettings s;
    s.instOvercurrent = Current();
    s.iocStartDelay = Delay();
    s.lockedRotorCurrent = Current();
    s.ultimateTripCurrent = Current();
    s.coldStallTime = Delay();
    s.lineFrequency = Frequency();
    s.jamTripCurrent = Current();
    s.jamStartDelay = Delay();
    s.jamRunDelay = Delay();
    s.underloadTripCurrent = Current();
    s.underloadStartDelay = Delay();
    s.underloadRunDelay = Delay();
    return s;
  }

  ScreenMode Mode() {
    static const ScreenMode kModes[] = {ScreenMode::Vga, ScreenMode::Ega, ScreenMode::Cga};
    return kModes[Byte() % 3];
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// A program on a headless screen in a graphics mode, as video mode selection leaves it, with
// its files in memory.
struct FuzzProgram {
  explicit FuzzProgram(ScreenMode mode,
                       std::shared_ptr<FileMap> fileMap = std::make_shared<FileMap>())
      : files(std::move(fileMap)),
        printer(new MemoryPrinter),
        machine({}, 9 * 3600.0, std::make_unique<MemoryFileStore>(files),
                std::unique_ptr<PrinterPort>(printer)),
        p(machine) {
    EnterScreenMode(p, mode);
    SetDefaultSettings(p.settings);
  }
  std::shared_ptr<FileMap> files;
  MemoryPrinter* printer;  // owned by the machine
  HeadlessMachine machine;
  Program p;
};

}  // namespace ovcurve::fuzz
