// The zip component's exceptions. Each class carries its English text,
// defined once here; callers show what() to the user.
#pragma once

#include <stdexcept>
#include <string>

namespace brelune::zip {

// Base of every exception the zip component raises.
class EZipError : public std::runtime_error {
 public:
  explicit EZipError(const std::string& text) : std::runtime_error(text) {}
};

// The archive has no end record ("Incomplete Zip File").
class EIncompleteZip : public EZipError {
 public:
  EIncompleteZip();
};

// The file is not a zip archive ("Not a valid zip file!").
class ENotAZipFile : public EZipError {
 public:
  ENotAZipFile();
};

// The directory is damaged beyond recovery ("Not a valid zip file!").
class EBadZipFile : public EZipError {
 public:
  EBadZipFile();
};

// The archive ends inside an entry's data ("Premature end of file reached").
class EFatalUnzipError : public EZipError {
 public:
  EFatalUnzipError();
};

// An entry's data runs into the next entry or the central directory, or
// two entries share their data ("Overlapping entries in zip file"): the
// trick of zip bombs, refused for the whole archive.
class EOverlappingEntries : public EZipError {
 public:
  EOverlappingEntries();
};

// More data than the entry's uncompressed size ("File is larger than uncompressed size!").
class EBiggerThanUncompressed : public EZipError {
 public:
  EBiggerThanUncompressed();
};

// A write of extracted data did not complete ("Cant write uncompressed file").
class ECantWriteUCF : public EZipError {
 public:
  ECantWriteUCF();
};

// The user cancelled; raised by callers' handlers and passed through untouched.
class EUserCanceled : public EZipError {
 public:
  explicit EUserCanceled(const std::string& text);
};

// An index outside a list, a duplicate in a list that refuses them, or a
// replacement in a sorted list.
class EListError : public EZipError {
 public:
  explicit EListError(const std::string& text) : EZipError(text) {}
  static EListError indexOutOfRange(long long index);  // "Index %d is out of range"
  static EListError listIndex(long long index);        // "List index out of bounds (%d)"
  static EListError duplicate();                       // "Duplicate Object index"
  static EListError sortedPut();  // "Cannot <Put> an Object in a sorted list!"
};

// A buffered stream could not seek ("Seek error", "Invalid seek origin (%d)").
class EStreamError : public EZipError {
 public:
  explicit EStreamError(const std::string& text) : EZipError(text) {}
  static EStreamError seekError();
  static EStreamError invalidSeekOrigin(int origin);
};

// A file could not be opened or created ("Cannot open file \"%s\"").
class EFOpenError : public EZipError {
 public:
  explicit EFOpenError(const std::string& path);
};

// A file being packed could not be read to its end ("Cannot read file
// \"%s\""): an input/output error, not a file that got shorter.
class EFReadError : public EZipError {
 public:
  explicit EFReadError(const std::string& path);
};

}  // namespace brelune::zip
