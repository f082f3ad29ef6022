// Texts of the zip component's exceptions.
#include "ZipExceptions.h"

namespace brelune::zip {

// Each constructor hands its fixed English text to EZipError, so what() returns that text
// unchanged.
EIncompleteZip::EIncompleteZip() : EZipError("Incomplete Zip File") {}
ENotAZipFile::ENotAZipFile() : EZipError("Not a valid zip file!") {}
// This shares its text with ENotAZipFile; only the type tells the two cases apart for a handler.
EBadZipFile::EBadZipFile() : EZipError("Not a valid zip file!") {}
EFatalUnzipError::EFatalUnzipError() : EZipError("Premature end of file reached") {}
EOverlappingEntries::EOverlappingEntries() : EZipError("Overlapping entries in zip file") {}
EBiggerThanUncompressed::EBiggerThanUncompressed()
    : EZipError("File is larger than uncompressed size!") {}
ECantWriteUCF::ECantWriteUCF() : EZipError("Cant write uncompressed file") {}
// The caller's text is used as given, with nothing added.
EUserCanceled::EUserCanceled(const std::string& text) : EZipError(text) {}

// The index is written in decimal; indexOutOfRange(7) reads "Index 7 is out of range".
EListError EListError::indexOutOfRange(long long index) {
  return EListError("Index " + std::to_string(index) + " is out of range");
}

EListError EListError::listIndex(long long index) {
  return EListError("List index out of bounds (" + std::to_string(index) + ")");
}

EListError EListError::duplicate() { return EListError("Duplicate Object index"); }

EListError EListError::sortedPut() {
  return EListError("Cannot <Put> an Object in a sorted list!");
}

EStreamError EStreamError::seekError() { return EStreamError("Seek error"); }

// The origin is written as a number; invalidSeekOrigin(5) reads "Invalid seek origin (5)".
EStreamError EStreamError::invalidSeekOrigin(int origin) {
  return EStreamError("Invalid seek origin (" + std::to_string(origin) + ")");
}

// The path is put in quotes as given; "a.zip" reads Cannot open file "a.zip".
EFOpenError::EFOpenError(const std::string& path)
    : EZipError("Cannot open file \"" + path + "\"") {}

EFReadError::EFReadError(const std::string& path)
    : EZipError("Cannot read file \"" + path + "\"") {}

}  // namespace brelune::zip
