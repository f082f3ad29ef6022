// The file scanner (Grep_1): walks one folder depth first and reports every
// entry whose name matches one of the include masks, files and folders alike,
// with its full path and its kind as the file system gives them.
//
// Walk contract, for a folder F:
//  1. pending window messages are processed (at most once per folder, and no
//     more often than every few milliseconds);
//  2. for each piece of FileMasks split at ";" (left to right, taken as they
//     are): every entry of F whose name matches the piece, in listing order;
//     an entry matched by two pieces is reported twice, an empty piece
//     matches nothing;
//  3. when RecurseSubDirs is set, every sub-folder of F, hidden ones too, is
//     walked the same way, in listing order. Links to folders are not
//     followed.
// The walk stops before the next entry once a stop was asked. Entries of the
// folder SkipFolder whose name SkipName accepts are neither reported nor
// walked (a backup's own destination inside the folder it backs up). A
// folder that cannot be listed is counted in UnlistableFolders.
#pragma once

#include "platform/DirectoryReader.h"

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brelune::backup {

using platform::DirectoryReader;
using platform::EntryKind;

// What a scan keeps: the mode read by the handler of reported entries.
enum ScanMode { ScanBackup = 0, ScanFolders = 1, ScanArchives = 2 };

struct ScanEntry {
  std::string_view path;  // full path, folders without a trailing "/"
  EntryKind kind;
  bool isFolder() const { return kind == EntryKind::Folder; }
};

class FileScanner {
 public:
  // Per-scan settings.
  std::string Dirs;  // the one folder to walk
  std::string FileMasks;
  bool RecurseSubDirs = false;
  int Tag = ScanBackup;

  // Entries never reported nor walked: those directly in SkipFolder (a
  // "/"-ended path; empty: none) whose name SkipName accepts.
  std::string SkipFolder;
  std::function<bool(std::string_view name)> SkipName;
  // Folders of the last walk that could not be listed.
  int UnlistableFolders = 0;

  std::function<void(const ScanEntry&)> OnFound;
  std::function<void()> OnCancel;
  // Called once per folder at most, throttled by time; the window passes its
  // message processing here.
  std::function<void()> ProcessMessages;

  // Walks Dirs synchronously; calls OnCancel at the end when a stop was asked.
  void start();
  // The running walk stops before the next entry.
  void requestStop() { m_stopRequested = true; }
  bool stopRequested() const { return m_stopRequested; }

 private:
  void walk(std::size_t depth);
  void processMessagesThrottled();
  bool nameMatches(std::size_t piece, std::string_view name);

  std::vector<std::string> m_pieces;  // lower-cased include pieces
  std::deque<DirectoryReader> m_levels;  // one reusable listing per depth
  std::string m_path;                 // folder being walked, then the entry path
  std::string m_lowerName;
  bool m_stopRequested = false;
  std::chrono::steady_clock::time_point m_lastMessages;
};

}  // namespace brelune::backup
