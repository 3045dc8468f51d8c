#pragma once
// The --keys script of a headless run: keys to type and screens to capture.
#include <optional>
#include <string>
#include <vector>

namespace ovcurve {

struct ScriptItem {
  enum class Kind { Key, Shot, Text };
  Kind kind = Kind::Key;
  std::string key;   // Key: what ReadKey returns for it
  bool ahead = false;  // Key: available at once, as if typed ahead
  std::string file;  // Shot, Text: where to write
};

// Plain characters type themselves; {Enter} {Esc} {Backspace} {Tab} {F1}..{F12} {Up} {Down}
// {Left} {Right} {Home} {End} {PgUp} {PgDn} {Ins} {Del}; {{ types "{"; {shot FILE};
// {text FILE}; {ahead} before a key. Returns nothing and sets `problem` on a bad token.
std::optional<std::vector<ScriptItem>> ParseKeyScript(const std::string& script,
                                                      std::string& problem);

// The key text of a named key ("Enter", "F10", ...), or nothing.
std::optional<std::string> NamedKey(const std::string& name);

}  // namespace ovcurve
