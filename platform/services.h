#pragma once
// The machine as the program sees it: screen, keyboard, speaker, clock, printer and files.
// Program logic reaches the machine only through this class. Backends (a window, a
// headless run) derive from it and supply the keyboard, the speaker and the clock; the
// screen is one framebuffer shared by all of them.
//
// No operation returns an error code: a failure raises its numbered run-time error to the
// one installed trap. When the trap returns, the failed operation has had no effect and
// the caller carries on with its next step.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "model/screen_mode.h"
#include "platform/file_store.h"
#include "platform/framebuffer.h"
#include "platform/printer_port.h"

namespace ovcurve {

class EventLog;

// Extended keys arrive as character 0 followed by the scan code.
namespace key {
constexpr char kEnter = 13;
constexpr char kEsc = 27;
constexpr char kBackspace = 8;
constexpr char kTab = 9;
constexpr int kF1 = 59;  // F1..F10 are 59..68
constexpr int kF10 = 68;
constexpr int kF11 = 133;
constexpr int kF12 = 134;
constexpr int kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80,
              kPgDn = 81, kIns = 82, kDel = 83;
// The two-character text of an extended key.
inline std::string Extended(int scanCode) {
  return std::string(1, '\0') + static_cast<char>(scanCode);
}
}  // namespace key

class Services {
 public:
  using ErrorTrap = std::function<void(int number)>;

  Services(std::unique_ptr<FileStore> files, std::unique_ptr<PrinterPort> printer);
  virtual ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  // --- Display ---------------------------------------------------------------------------
  // Switches mode; the screen is cleared and the text cursor goes to row 1, column 1.
  void SetScreenMode(ScreenMode mode);
  void ClearScreen();
  void SetTextColor(int color);
  int CurrentColor() const { return screen_.Color(); }
  void LocateCursor(int row, int column);
  // Code page 437 text at the cursor; each cell drawn whole; never scrolls.
  void PrintText(std::string_view text, bool endLine = false);
  // The number formatted by the picture ("###", "#.##") printed at the cursor.
  void PrintUsing(std::string_view picture, double value);
  void PlotPoint(int x, int y);  // in the current colour
  void DrawLine(int x1, int y1, int x2, int y2, int color);
  void DrawLine(int x1, int y1, int x2, int y2);  // in the current colour
  void DrawBox(int x1, int y1, int x2, int y2, int color);
  void DrawBox(int x1, int y1, int x2, int y2);
  void FillBox(int x1, int y1, int x2, int y2, int color);
  const Framebuffer& Screen() const { return screen_; }

  // --- Keyboard, speaker, clock ----------------------------------------------------------
  // Never waits: "" when no key is waiting, one character, or character 0 and a scan code.
  std::string ReadKey();
  void Beep(int hz, int ticks);
  // Seconds since midnight in clock ticks of 1/18.2 s; starts again from 0 at midnight.
  float ReadTimer();

  // --- Printer ---------------------------------------------------------------------------
  // Names the print job about to be sent, for printers that show jobs by name (a queue);
  // sends nothing.
  void NamePrintJob(std::string_view title);
  void PrinterWrite(std::string_view bytes);
  // Marks the end of one print job (one P command).
  void EndPrintJob();

  // --- Files (current directory, one open at a time) --------------------------------------
  void OpenFile(std::string_view name, FilePurpose purpose);
  void WriteFieldAt(std::int64_t position, std::string_view text);  // 1-based position
  // Up to `length` bytes; fewer when the file ends first.
  std::string ReadFieldAt(std::int64_t position, int length);
  void CloseFile();
  // Why the last file operation failed, in the file store's words or else the error's.
  std::string FileProblem(int number) const;

  // --- The user's console ------------------------------------------------------------------
  // One line on standard error, for reasons the screen has no room for.
  void TellConsole(std::string_view line);

  // --- End of program and errors ---------------------------------------------------------
  // Closes any open file and ends the run at once; the display keeps its mode and contents.
  [[noreturn]] void EndProgram(int status, std::string_view reason = "exit");
  void InstallErrorTrap(ErrorTrap trap);
  // Raises a run-time error to the installed trap; returns if the trap returns.
  void RaiseError(int number);

  // --- Observation (tests and automation) --------------------------------------------------
  void SetEventLog(EventLog* log) { events_ = log; }
  // Called when a timed pause begins, so that the event record shows it.
  void NotePause(int seconds);

  static constexpr double kTicksPerSecond = 18.2;
  static constexpr double kSecondsPerDay = 86400.0;

 protected:
  // Backend: the next waiting key or "" (must not block for long).
  virtual std::string PollKey() = 0;
  // Backend: sound the speaker; never blocks the program for the tone's length.
  virtual void Sound(int hz, int ticks) = 0;
  // Backend: the clock in seconds since midnight, read for ReadTimer (which is polled).
  virtual double TimerSeconds() = 0;
  // Backend: the clock in seconds since midnight, for event records; no side effects.
  virtual double ClockSeconds() = 0;

  Framebuffer screen_;

 private:
  std::unique_ptr<FileStore> files_;
  std::unique_ptr<PrinterPort> printer_;
  ErrorTrap trap_;
  EventLog* events_ = nullptr;
  bool inTrap_ = false;
};

}  // namespace ovcurve
