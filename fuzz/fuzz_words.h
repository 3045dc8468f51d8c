#pragma once
// A fuzzer's bytes as the words of a command line: split at each NUL byte, as the kernel
// hands a program its arguments (no word can hold one).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ovcurve::fuzz {

class Words {
 public:
  // The most words taken: a command line of this program is a few dozen.
  static constexpr std::size_t kMost = 64;

  Words(const std::uint8_t* data, std::size_t size) {
    std::string word;
    for (std::size_t i = 0; i < size && words_.size() < kMost; ++i) {
      if (data[i] == 0) {
        words_.push_back(word);
        word.clear();
      } else {
        word += static_cast<char>(data[i]);
      }
    }
    if (!word.empty() && words_.size() < kMost) words_.push_back(word);
  }

  void Prepend(const std::string& word) { words_.insert(words_.begin(), word); }
  void Append(const std::string& word) { words_.push_back(word); }
  // Leaves out the words `drop` says to, as whole words.
  template <class Drop>
  void DropIf(Drop drop) {
    std::erase_if(words_, drop);
  }

  int Count() const { return static_cast<int>(words_.size()); }
  // argv for the words as they are now; valid until the words change.
  char** Argv() {
    argv_.clear();
    for (std::string& word : words_) argv_.push_back(word.data());
    argv_.push_back(nullptr);
    return argv_.data();
  }

 private:
  std::vector<std::string> words_;
  std::vector<char*> argv_;
};

}  // namespace ovcurve::fuzz
