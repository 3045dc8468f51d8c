#pragma once
// The --keys script of a headless run: keys to type and screens to capture.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "errors/error_or.h"

namespace ovcurve {

// One step of a script, spelled out.
struct ScriptItem {
  enum class Kind { Key, Shot, Text };
  Kind kind = Kind::Key;
  std::string key;     // Key: what ReadKey returns for it
  bool ahead = false;  // Key: available at once, as if typed ahead
  std::string file;    // Shot, Text: where to write
};

// The steps of a script in order, taken from the front. A script file may hold millions of
// keys, so a step is kept in two bytes, and the file names of the captures one after another
// in one string: a script takes a few bytes for each byte of its text, not a few hundred.
class KeyScript {
 public:
  // A key as ReadKey returns it: one character, or character 0 and a scan code
  // (key::Extended).
  void AddKey(std::string_view key, bool ahead = false);
  void AddCapture(ScriptItem::Kind kind, std::string_view file);
  // Room for `steps` more steps without moving the others.
  void Reserve(std::size_t steps);
  // `more`'s steps still to come, after these.
  void Append(const KeyScript& more);

  bool Empty() const { return next_ == steps_.size(); }
  // The steps still to come.
  std::size_t Size() const { return steps_.size() - next_; }
  bool FrontIsKey() const;
  // The next step; only when there is one.
  ScriptItem Front() const;
  void PopFront();
  // The steps still to come, spelled out (for scripts of a few steps).
  std::vector<ScriptItem> Items() const;

 private:
  // The step and, for a capture, the number of its file name.
  ScriptItem Spelled(std::uint16_t step, std::size_t file) const;

  std::vector<std::uint16_t> steps_;
  std::size_t next_ = 0;
  std::string files_;                  // the captures' file names, one after another
  std::vector<std::size_t> fileEnds_;  // where each name ends in files_
  std::size_t nextFile_ = 0;
};

// Plain characters type themselves; {Enter} {Esc} {Backspace} {Tab} {F1}..{F12} {Up} {Down}
// {Left} {Right} {Home} {End} {PgUp} {PgDn} {Ins} {Del}; {{ types "{"; {shot FILE};
// {text FILE}; {ahead} before a key. The script, or why a token is bad (its text quoted with
// control characters as '?').
ErrorOr<KeyScript> ParseKeyScript(std::string_view script);

// The key text of a named key ("Enter", "F10", ...), or nothing.
std::optional<std::string> NamedKey(const std::string& name);

// A script's keys as a program that polls the keyboard receives them, and the virtual clock
// that moves on one tick with each empty answer and each timer reading: the same script
// always gives the same run, whichever machine plays it.
class ScriptedKeyboard {
 public:
  using CaptureHook = std::function<void(const ScriptItem& item)>;

  ScriptedKeyboard(KeyScript script, double startSeconds);

  void Append(const KeyScript& more);
  // The answer to one key poll: a key, or "" once the captures due now went to `capture`.
  // Nothing when the script has run out while the program waits for a key.
  std::optional<std::string> Poll(const CaptureHook& capture);
  // The clock read by a timed pause: one tick on.
  double ReadTimer();
  // The clock in seconds since midnight, without moving it.
  double Clock() const;
  double ElapsedSeconds() const;
  bool Done() const { return script_.Empty(); }

 private:
  KeyScript script_;
  double startSeconds_;
  long long ticks_ = 0;
  bool waiting_ = false;
};

}  // namespace ovcurve
