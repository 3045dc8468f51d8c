#pragma once
// A PDF read back as its reader sees it: the text laid out as on the page (pdftotext
// -layout), and what pdfinfo says of it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"

namespace ovcurve::testing {

// Runs `program` with `args` (no shell), its standard output into `out`; whether it ended 0.
inline bool RunInto(const std::vector<std::string>& args, const std::string& out) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (!out.empty() && !std::freopen(out.c_str(), "w", stdout)) _exit(126);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The PDF's text laid out as on the sheet, one line per line of text.
inline std::vector<std::string> PdfLines(const std::string& pdf) {
  const std::string txt = pdf + ".txt";
  EXPECT_TRUE(RunInto({"pdftotext", "-layout", pdf, txt}, "")) << "pdftotext " << pdf;
  auto lines = ReadLines(txt);
  std::filesystem::remove(txt);
  return lines;
}

// What pdfinfo says of the PDF, one "Name: value" a line.
inline std::string PdfInfo(const std::string& pdf) {
  const std::string txt = pdf + ".info";
  EXPECT_TRUE(RunInto({"pdfinfo", pdf}, txt)) << "pdfinfo " << pdf;
  std::string info = ReadWholeFile(txt);
  std::filesystem::remove(txt);
  return info;
}

}  // namespace ovcurve::testing
