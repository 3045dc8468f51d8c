#pragma once
// What the program asks of the page around it: the page's own address, the folder the
// browser keeps, print jobs to offer and problems to show. Only platform/web/ talks to the
// browser; the rest of the program reaches it through these calls.
#include <memory>
#include <string>
#include <string_view>

#include "errors/error_or.h"
#include "platform/file_store.h"

namespace ovcurve {

// What the page's address asked for: ?keys=SCRIPT types the script with the virtual clock
// of a headless run, which starts at &clock=HH:MM:SS.
struct PageRequest {
  bool keysGiven = false;
  std::string keys;
  std::string clock;
};
PageRequest ReadPageRequest();

// Makes the folder that the browser keeps (IndexedDB) the current directory, with the files
// saved there before, or why it cannot be: the browser keeps no storage for the page (the
// folder then lasts only as long as the page), or the folder cannot be opened.
ErrorOr<void> OpenBrowserFolder();

// The files of the current directory, kept in the browser's storage after every close.
std::unique_ptr<FileStore> KeptInBrowser(std::unique_ptr<FileStore> files);

// The page takes a finished print job: its raw bytes and its pages as JSON text.
void OfferPrintJob(const std::string& name, std::string_view bytes, const std::string& pagesJson);

// The folder changed outside the file service (a print job file): keep it and list it anew.
void FolderChanged();

// Shows a problem on the page beside the screen.
void ShowProblem(const std::string& text);

// Where the run's event record is kept for the page to read.
constexpr char kEventRecordPath[] = "/tmp/ovcurve-events.jsonl";

}  // namespace ovcurve
