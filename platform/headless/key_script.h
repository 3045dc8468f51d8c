#pragma once
// The --keys script of a headless run: keys to type and screens to capture.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ovcurve {

struct ScriptItem {
  enum class Kind { Key, Shot, Text };
  Kind kind = Kind::Key;
  std::string key;     // Key: what ReadKey returns for it
  bool ahead = false;  // Key: available at once, as if typed ahead
  std::string file;    // Shot, Text: where to write
};

// Plain characters type themselves; {Enter} {Esc} {Backspace} {Tab} {F1}..{F12} {Up} {Down}
// {Left} {Right} {Home} {End} {PgUp} {PgDn} {Ins} {Del}; {{ types "{"; {shot FILE};
// {text FILE}; {ahead} before a key. Returns nothing and sets `problem` on a bad token.
std::optional<std::vector<ScriptItem>> ParseKeyScript(const std::string& script,
                                                      std::string& problem);

// The key text of a named key ("Enter", "F10", ...), or nothing.
std::optional<std::string> NamedKey(const std::string& name);

// A script's keys as a program that polls the keyboard receives them, and the virtual clock
// that moves on one tick with each empty answer and each timer reading: the same script
// always gives the same run, whichever machine plays it.
class ScriptedKeyboard {
 public:
  using CaptureHook = std::function<void(const ScriptItem& item)>;

  ScriptedKeyboard(std::vector<ScriptItem> script, double startSeconds);

  void Append(std::vector<ScriptItem> items);
  // The answer to one key poll: a key, or "" once the captures due now went to `capture`.
  // Nothing when the script has run out while the program waits for a key.
  std::optional<std::string> Poll(const CaptureHook& capture);
  // The clock read by a timed pause: one tick on.
  double ReadTimer();
  // The clock in seconds since midnight, without moving it.
  double Clock() const;
  double ElapsedSeconds() const;
  bool Done() const { return script_.empty(); }

 private:
  std::deque<ScriptItem> script_;
  double startSeconds_;
  long long ticks_ = 0;
  bool waiting_ = false;
};

}  // namespace ovcurve
