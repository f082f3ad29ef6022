// The two restores of a backup into a target folder: a copy backup folder
// copied file by file (RestoreFromFolder), or an archive extracted
// (RestoreFromZip), with the progress box, the elapsed and estimated times
// and the abandon question. A stopped restore leaves what it wrote.
//
// Every file below a copy backup is restored with its exact name (bytes),
// mode and time, except the leftovers of a killed run (temporary names). A
// file never replaces a folder nor a folder a file: that item is skipped
// and counted with the files that could not be restored, which the closing
// message then names. What was written is synced before that message.
#pragma once

#include "RunHost.h"
#include "RunProgress.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace brelune::restore {

struct RestoreOutcome {
  enum class End {
    Finished,   // ran to its end (notRestored says whether all went well)
    Stopped,    // the user confirmed abandoning
    Cancelled,  // Esc held while the backup was listed: nothing written
    Refused,    // the target lies in the backup: nothing written
    Failed,     // the archive could not be read (error says why)
  };
  End end = End::Finished;
  int notRestored = 0;
  QString error;
};

class TRestoreRun {
 public:
  explicit TRestoreRun(backup::RunHost& host);

  // Set when the user confirmed abandoning; each restore starts with it
  // cleared.
  bool AbortRequested = false;
  // Tells whether Esc is held (the listing of a copy backup stops).
  std::function<bool()> EscHeld;

  // The files of the last listed copy backup, full paths as bytes.
  std::vector<std::string> FoundFiles;

  // A copy backup: lists it with the wait box up, then RestoreFromFolder.
  RestoreOutcome RestoreCopyBackup(const QString& backup, const QString& target);
  // Copies FoundFiles, which lie below backup, to the same places below target.
  RestoreOutcome RestoreFromFolder(const QString& backup, const QString& target);
  // Extracts every entry of archive below target, stored folders recreated,
  // existing files replaced.
  RestoreOutcome RestoreFromZip(const QString& archive, const QString& target);

  // True when target is the folder backup itself or lies inside it.
  static bool TargetInsideBackup(const QString& backup, const QString& target);

 private:
  // Lists every file below backup into FoundFiles; false when Esc stopped it.
  bool listBackup(const std::string& root);
  // The end of a run that wrote files: sync, then the closing message.
  RestoreOutcome finish(RestoreOutcome outcome, const QString& target);

  backup::RunHost& m_host;
  backup::RunProgress m_progress;
};

}  // namespace brelune::restore
