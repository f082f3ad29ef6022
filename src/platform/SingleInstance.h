// One running copy per user session. The first copy listens on a local socket
// named after the application and the user's runtime folder (XDG_RUNTIME_DIR,
// else HOME), so copies started with another home (tests) do not meet. A
// second copy connects, asks the first to come forward, and is told to end.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace brelune::platform {

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  explicit SingleInstance(const QString& appName, QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when this is the only copy: it now listens for later copies. False
  // when another copy answered: it has been asked to restore and raise its
  // window, and the caller should end. Call once, with a QCoreApplication.
  bool claim();

  // The socket path used for this user session (exposed for tests).
  QString serverName() const { return m_serverName; }

 signals:
  // Emitted in the first copy when a later copy was started: restore, raise
  // and activate the main window.
  void activationRequested();

 private:
  void onNewConnection();

  QString m_serverName;
  QLocalServer* m_server = nullptr;
};

}  // namespace brelune::platform
