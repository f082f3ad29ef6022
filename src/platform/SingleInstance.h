// One program, one run. Who runs is decided by a lock that dies with its
// process: flock on a lock file in the data folder, so every process that
// works on the same data (a window, a command-line run from cron) meets on
// the same file, and a crashed copy leaves nothing that blocks the next one.
// A busy holder (inside a long file copy) keeps its lock: it is never taken
// for a dead one. A local socket named after a hash of the data folder only
// carries the request to come forward from a later window to the holder.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace brelune::platform {

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  enum class Claim {
    First,             // the lock is ours and the channel listens: run
    AskedRunningCopy,  // a running window was asked to come forward: end
    HeldWithoutWindow, // the lock is held by a process without a channel (a command-line run): end
    NoLockFile,        // the lock file could not be opened: the data folder is unusable
  };

  // dataFolder: the folder of the data this process works on; made when missing.
  explicit SingleInstance(const QString& dataFolder, QObject* parent = nullptr);
  // The channel is closed before the lock is released.
  ~SingleInstance() override;

  // For a window: takes the lock and listens for later copies, or asks the
  // holder to come forward. Needs a QCoreApplication. Call once.
  Claim claim();
  // For a run without a window: takes the lock, no channel. False when
  // another process holds it (or the lock file cannot be opened).
  bool tryLock();
  bool holdsLock() const { return m_lockFd >= 0; }

  QString lockPath() const { return m_lockPath; }
  QString serverName() const { return m_serverName; }

 signals:
  // Emitted in the holder when a later copy was started: restore, raise and
  // activate the main window.
  void activationRequested();

 private:
  enum class Lock { Taken, Held, Unusable };
  Lock takeLock();
  void listen();
  void onNewConnection();

  QString m_lockPath;
  QString m_serverName;
  int m_lockFd = -1;
  QLocalServer* m_server = nullptr;
};

}  // namespace brelune::platform
