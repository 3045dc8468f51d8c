#include "platform/web/browser_page.h"

#include <emscripten.h>
#include <unistd.h>

#include <cstdlib>

namespace ovcurve {
namespace {

// The folder under the browser's storage; the program's current directory.
constexpr char kFolder[] = "/ovcurve";

// The functions in JavaScript: the C++ formatter would break them.
// clang-format off
EM_JS(char*, ovweb_page_parameter, (const char* name), {
  const value = OvcurvePage.parameter(UTF8ToString(name));
  if (value === null) return 0;
  const size = lengthBytesUTF8(value) + 1;
  const text = _malloc(size);
  stringToUTF8(value, text, size);
  return text;
});

EM_ASYNC_JS(int, ovweb_mount_folder, (const char* folder), {
  return await OvcurvePage.mountFolder(UTF8ToString(folder));
});

EM_JS(void, ovweb_folder_changed, (), { OvcurvePage.folderChanged(); });

EM_JS(void, ovweb_offer_job, (const char* name, const char* bytes, int length, const char* pages), {
  OvcurvePage.offerJob(UTF8ToString(name), HEAPU8.slice(bytes, bytes + length),
                       UTF8ToString(pages));
});

EM_JS(void, ovweb_show_problem, (const char* text), { OvcurvePage.showProblem(UTF8ToString(text)); });
// clang-format on

// A parameter of the page's address, or nothing.
bool Parameter(const char* name, std::string& value) {
  char* text = ovweb_page_parameter(name);
  if (!text) return false;
  value = text;
  std::free(text);
  return true;
}

// Closing a file is when its content is final: the browser keeps the folder then.
class BrowserKeptFiles final : public FileStore {
 public:
  explicit BrowserKeptFiles(std::unique_ptr<FileStore> files) : files_(std::move(files)) {}
  int Open(std::string_view name, FilePurpose purpose) override {
    return files_->Open(name, purpose);
  }
  int WriteAt(std::int64_t position, std::string_view bytes) override {
    return files_->WriteAt(position, bytes);
  }
  int ReadAt(std::int64_t position, int length, std::string& out) override {
    return files_->ReadAt(position, length, out);
  }
  int Close() override {
    const int result = files_->Close();
    ovweb_folder_changed();
    return result;
  }
  void Abandon() override { files_->Abandon(); }
  bool IsOpen() const override { return files_->IsOpen(); }

 private:
  std::unique_ptr<FileStore> files_;
};

}  // namespace

PageRequest ReadPageRequest() {
  PageRequest request;
  request.keysGiven = Parameter("keys", request.keys);
  Parameter("clock", request.clock);
  return request;
}

ErrorOr<void> OpenBrowserFolder() {
  const bool kept = ovweb_mount_folder(kFolder);
  if (::chdir(kFolder) != 0) return Failure("the page's folder cannot be opened");
  if (!kept)
    return Failure("the browser keeps no files for this page; files last only until it is closed");
  return {};
}

std::unique_ptr<FileStore> KeptInBrowser(std::unique_ptr<FileStore> files) {
  return std::make_unique<BrowserKeptFiles>(std::move(files));
}

void OfferPrintJob(const std::string& name, std::string_view bytes, const std::string& pagesJson) {
  ovweb_offer_job(name.c_str(), bytes.data(), static_cast<int>(bytes.size()), pagesJson.c_str());
}

void FolderChanged() { ovweb_folder_changed(); }

void ShowProblem(const std::string& text) { ovweb_show_problem(text.c_str()); }

}  // namespace ovcurve
