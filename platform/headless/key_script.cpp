#include "platform/headless/key_script.h"

#include <cctype>
#include <map>

#include "platform/services.h"

namespace ovcurve {

std::optional<std::string> NamedKey(const std::string& name) {
  std::string n;
  for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const std::map<std::string, std::string> kNames = {
      {"enter", std::string(1, key::kEnter)},
      {"esc", std::string(1, key::kEsc)},
      {"backspace", std::string(1, key::kBackspace)},
      {"tab", std::string(1, key::kTab)},
      {"up", key::Extended(key::kUp)},
      {"down", key::Extended(key::kDown)},
      {"left", key::Extended(key::kLeft)},
      {"right", key::Extended(key::kRight)},
      {"home", key::Extended(key::kHome)},
      {"end", key::Extended(key::kEnd)},
      {"pgup", key::Extended(key::kPgUp)},
      {"pgdn", key::Extended(key::kPgDn)},
      {"ins", key::Extended(key::kIns)},
      {"del", key::Extended(key::kDel)},
      {"f11", key::Extended(key::kF11)},
      {"f12", key::Extended(key::kF12)},
  };
  if (auto it = kNames.find(n); it != kNames.end()) return it->second;
  if (n.size() >= 2 && n[0] == 'f' && n.size() <= 3) {
    int k = 0;
    for (std::size_t i = 1; i < n.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(n[i]))) return std::nullopt;
      k = k * 10 + (n[i] - '0');
    }
    if (k >= 1 && k <= 10) return key::Extended(key::kF1 + k - 1);
  }
  return std::nullopt;
}

std::optional<std::vector<ScriptItem>> ParseKeyScript(const std::string& script,
                                                      std::string& problem) {
  std::vector<ScriptItem> items;
  bool ahead = false;
  auto addKey = [&](std::string k) {
    ScriptItem item;
    item.key = std::move(k);
    item.ahead = ahead;
    ahead = false;
    items.push_back(std::move(item));
  };
  for (std::size_t i = 0; i < script.size(); ++i) {
    const char c = script[i];
    if (c != '{') {
      addKey(std::string(1, c));
      continue;
    }
    if (i + 1 < script.size() && script[i + 1] == '{') {
      addKey("{");
      ++i;
      continue;
    }
    const std::size_t close = script.find('}', i + 1);
    if (close == std::string::npos) {
      problem = "--keys: '{' at position " + std::to_string(i + 1) + " is never closed";
      return std::nullopt;
    }
    const std::string token = script.substr(i + 1, close - i - 1);
    i = close;
    const std::size_t space = token.find(' ');
    const std::string word = token.substr(0, space);
    if (word == "shot" || word == "text") {
      if (space == std::string::npos || space + 1 >= token.size()) {
        problem = "--keys: {" + word + " FILE} needs a file name";
        return std::nullopt;
      }
      ScriptItem item;
      item.kind = word == "shot" ? ScriptItem::Kind::Shot : ScriptItem::Kind::Text;
      item.file = token.substr(space + 1);
      items.push_back(std::move(item));
    } else if (token == "ahead") {
      ahead = true;
    } else if (auto k = NamedKey(token)) {
      addKey(*k);
    } else {
      problem = "--keys: unknown key {" + token + "}";
      return std::nullopt;
    }
  }
  if (ahead) {
    problem = "--keys: {ahead} must stand before a key";
    return std::nullopt;
  }
  return items;
}

ScriptedKeyboard::ScriptedKeyboard(std::vector<ScriptItem> script, double startSeconds)
    : script_(script.begin(), script.end()), startSeconds_(startSeconds) {}

void ScriptedKeyboard::Append(std::vector<ScriptItem> items) {
  for (auto& item : items) script_.push_back(std::move(item));
}

std::optional<std::string> ScriptedKeyboard::Poll(const CaptureHook& capture) {
  // A key is handed over only once the program has shown that it waits (an empty answer),
  // unless it was typed ahead.
  if (!script_.empty() && script_.front().kind == ScriptItem::Kind::Key &&
      (waiting_ || script_.front().ahead)) {
    std::string k = script_.front().key;
    script_.pop_front();
    waiting_ = false;
    return k;
  }
  // Answering "nothing waiting": the program now waits, which is when captures are taken.
  while (!script_.empty() && script_.front().kind != ScriptItem::Kind::Key) {
    capture(script_.front());
    script_.pop_front();
  }
  if (script_.empty()) return std::nullopt;
  waiting_ = true;
  ++ticks_;
  return std::string();
}

double ScriptedKeyboard::ReadTimer() {
  ++ticks_;
  return Clock();
}

double ScriptedKeyboard::Clock() const {
  return startSeconds_ + ticks_ / Services::kTicksPerSecond;
}

double ScriptedKeyboard::ElapsedSeconds() const { return ticks_ / Services::kTicksPerSecond; }

}  // namespace ovcurve
