#pragma once
// Numbers of the run-time errors that the services raise, by the condition each names. The
// program tells apart only the printer errors and a missing file; the file errors are all
// recoverable so that load and save can report them with their own messages.

namespace ovcurve::error {

constexpr int kIllegalFunctionCall = 5;  // e.g. the logarithm of zero or a negative number
constexpr int kOverflow = 6;             // a number too big for its type
constexpr int kOutOfMemory = 7;
constexpr int kDivisionByZero = 11;
constexpr int kDeviceTimeout = 24;  // the printer does not answer
constexpr int kDeviceFault = 25;    // the printer reports a fault
constexpr int kOutOfPaper = 27;
constexpr int kBadFileNameOrNumber = 52;  // no file is open for the operation
constexpr int kFileNotFound = 53;
constexpr int kBadFileMode = 54;  // the file is open for another purpose
constexpr int kFileAlreadyOpen = 55;
constexpr int kDeviceIo = 57;  // the disk failed to read or write
constexpr int kFileAlreadyExists = 58;
constexpr int kDiskFull = 61;
constexpr int kInputPastEnd = 62;     // reading past the end of the file
constexpr int kBadRecordNumber = 63;  // a byte position outside the file
constexpr int kBadFileName = 64;      // a name the file system does not take
constexpr int kTooManyFiles = 67;
constexpr int kDeviceUnavailable = 68;
constexpr int kPermissionDenied = 70;
constexpr int kDiskNotReady = 71;  // no medium in the drive
constexpr int kDiskMedia = 72;
constexpr int kRenameAcrossDisks = 74;
constexpr int kPathFileAccess = 75;  // the name is not a file that may be used so
constexpr int kPathNotFound = 76;

// The condition an error number names, for messages outside the program's screens.
constexpr const char* Condition(int number) {
  switch (number) {
    case kFileNotFound: return "file not found";
    case kDeviceIo: return "device I/O error";
    case kDiskFull: return "disk full";
    case kBadFileName: return "bad file name";
    case kTooManyFiles: return "too many files";
    case kDeviceUnavailable: return "device unavailable";
    case kPermissionDenied: return "permission denied";
    case kDiskNotReady: return "disk not ready";
    case kPathFileAccess: return "path/file access error";
    case kPathNotFound: return "path not found";
    default: return "run-time error";
  }
}

}  // namespace ovcurve::error
