#include "BackupEngine.h"

#include "BackupTexts.h"

#include "common/FileOperations.h"

namespace brelune::backup {

BackupEngine::BackupEngine(BackupHost& host, VersionCounters& counters, BackupTargetKind kind)
    : m_host(host), m_counters(counters), m_progress(host, texts::abandonQuestion()), m_kind(kind) {}

BackupOutcome BackupEngine::begin() {
  AbortRequested = false;
  m_progress.start();
  return BackupOutcome{};
}

BackupOutcome BackupEngine::end(BackupOutcome outcome, const std::function<void()>& cleanUp) {
  if (!AbortRequested) {
    m_host.recordRun(QDateTime::currentDateTime(), m_progress.clock().elapsedMs());
    m_host.showInfo(texts::endMessage(outcome.target, outcome.notBackedUp));
    return outcome;
  }
  outcome.abandoned = true;
  m_progress.cleanUpAbandoned(cleanUp);
  return outcome;
}

BackupOutcome BackupEngine::runPlain(const QString& target, QString aside,
                                     const WriteFiles& write) {
  BackupOutcome outcome = begin();
  outcome.target = target;
  m_host.processMessages();

  const bool targetExisted = m_kind.exists(target);
  bool movedAside = false;
  if (targetExisted) movedAside = FileOpeRename(m_kind.renameName(target), aside, true, false, false);

  outcome.notBackedUp = write(target);
  return end(outcome, [&] {
    if (movedAside) {
      if (!m_kind.exists(aside)) return;
      if (m_kind.exists(target)) m_kind.remove(target);
      QString backName = m_kind.renameName(target);
      FileOpeRename(aside, backName, true, false, false);
    } else if (!targetExisted && m_kind.exists(target)) {
      // A previous backup that could not be moved aside holds the previous
      // run's files: it stays. Only a target this run created is removed.
      m_kind.remove(target);
    }
  });
}

BackupOutcome BackupEngine::runVersioned(const BackupJob& job, VersionName versionName,
                                         const WriteFiles& write) {
  BackupOutcome outcome = begin();
  const int k = m_counters.NextVersionIndex(job.Dest, job.Nom);
  outcome.target = versionName(job.Dest, job.Nom, k);
  m_host.processMessages();

  outcome.notBackedUp = write(outcome.target);
  // The number stays taken in the counter; the next run takes it again
  // because its target no longer exists.
  return end(outcome, [&] {
    if (m_kind.exists(outcome.target)) m_kind.remove(outcome.target);
  });
}

}  // namespace brelune::backup
