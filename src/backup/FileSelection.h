// The files of a backup option: the scan with the include masks, then the
// exclusion masks applied to the whole path of each entry (Grep_1Found).
// Also serves the history and restore commands through the other scan modes.
#pragma once

#include "FileScanner.h"
#include "NameList.h"

#include <functional>
#include <string>
#include <vector>

namespace brelune::backup {

class FileSelection {
 public:
  FileSelection();

  // Full paths collected by the last scan, in the order reported; an entry
  // reported twice (two include pieces) is listed twice.
  NameList FoundFiles;
  // Exclusion masks of the running backup, as typed.
  std::vector<std::string> ExcludeMasks;
  // True while a scan runs and nobody has asked to stop.
  bool ScanRunning = false;

  // Tells whether the Esc key is held at this moment; set by the window.
  std::function<bool()> EscHeld;
  // The window's message processing, offered once per folder.
  std::function<void()> ProcessMessages;

  // Entries the next collect leaves out: those directly in skipFolder whose
  // name skipName accepts (see FileScanner). Cleared by an empty folder.
  void skipEntries(std::string skipFolder, std::function<bool(std::string_view)> skipName);
  // Folders of the last scan that could not be listed: their files are
  // missing from FoundFiles and count as not backed up.
  int unlistableFolders() const { return m_scanner.UnlistableFolders; }

  // Collects the files of an option: Dir walked with Inclus (blank: every
  // file), recursing when withSubFolders, Exclus applied. Returns false when
  // the scan was cancelled (Esc held, or ScanRunning cleared from outside).
  bool collect(const std::string& dir, const std::string& inclus, const std::string& exclus,
               bool withSubFolders);

  // Walks folder with masks in one of the listing modes (ScanFolders keeps
  // folders, ScanArchives files), recursing when asked; the result is
  // FoundFiles. Returns false when the scan was cancelled.
  bool list(const std::string& folder, const std::string& masks, ScanMode mode,
            bool recurse = false);

  // Handlers of the scanner.
  void Grep_1Found(const ScanEntry& entry);
  void Grep_1Cancel();

 private:
  // True when one of ExcludeMasks matches path (case of A to Z ignored).
  bool isExcluded(std::string_view path);
  bool run(const std::string& folder, const std::string& masks, bool recurse, ScanMode mode);

  FileScanner m_scanner;  // Grep_1
  std::vector<std::string> m_lowerExcludes;
  std::string m_lowerPath;
};

// Splits text at ";" as the option fields store masks: trailing ";" dropped,
// empty pieces between two ";" kept, pieces not trimmed.
std::vector<std::string> splitMasks(const std::string& text);

// True when text is empty or made of spaces only.
bool isBlank(const std::string& text);

}  // namespace brelune::backup
