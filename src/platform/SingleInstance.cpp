// The lock and the come-forward channel. Only the lock decides who runs; the
// channel is a courtesy to the user. A second copy never waits for an answer
// and never touches the socket file: the request sits in the socket until the
// holder's event loop reads it, however busy the holder is. A stale socket
// file (left by a holder that crashed) is removed only by the new holder.
#include "platform/SingleInstance.h"

#include "platform/SpecialFolders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace brelune::platform {
namespace {

const QString kLockName = QStringLiteral("Brelune.lock");
const QByteArray kActivate = "activate\n";
constexpr int kConnectTimeoutMs = 1000;
constexpr int kWriteTimeoutMs = 1000;
// A holder that has just taken the lock may not listen yet: a few tries.
constexpr int kConnectTries = 5;
constexpr int kRetryPauseMs = 100;

QString canonicalFolder(const QString& folder) {
  QDir().mkpath(folder);
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  return canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
}

// The channel of a data folder: in the user's runtime folder (private to the
// user), else the temp folder with the user id in the hash. sockaddr_un holds
// 108 bytes: a deep runtime folder falls back to the temp folder too.
QString socketPathFor(const QString& dataFolder) {
  QString folder = specialFolder(SpecialFolder::Runtime);
  const QByteArray key = dataFolder.toUtf8() + '\0' + QByteArray::number(getuid());
  const QString name = QStringLiteral("Brelune-") +
                       QString::fromLatin1(
                           QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(20)) +
                       QStringLiteral(".socket");
  if (folder.isEmpty() || QFile::encodeName(folder + name).size() >= 100)
    folder = QDir::tempPath() + u'/';
  return folder + name;
}

// Leaves the request in the holder's socket; true when it was written.
bool askHolder(const QString& serverName) {
  for (int attempt = 0; attempt < kConnectTries; ++attempt) {
    if (attempt > 0) QThread::msleep(kRetryPauseMs);
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(kConnectTimeoutMs)) continue;
    socket.write(kActivate);
    const bool written = socket.waitForBytesWritten(kWriteTimeoutMs);
    socket.disconnectFromServer();
    if (written) return true;
  }
  return false;
}

}  // namespace

SingleInstance::SingleInstance(const QString& dataFolder, QObject* parent) : QObject(parent) {
  const QString folder = canonicalFolder(dataFolder);
  m_lockPath = folder + u'/' + kLockName;
  m_serverName = socketPathFor(folder);
}

SingleInstance::~SingleInstance() {
  if (m_server) m_server->close();
  if (m_lockFd >= 0) ::close(m_lockFd);
}

SingleInstance::Lock SingleInstance::takeLock() {
  if (m_lockFd >= 0) return Lock::Taken;
  // Close-on-exec: a program started from here must not keep the lock alive
  // after this process ends.
  const QByteArray path = QFile::encodeName(m_lockPath);
  int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0 && errno == EACCES) fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Lock::Unusable;
  int result;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return held ? Lock::Held : Lock::Unusable;
  }
  m_lockFd = fd;
  return Lock::Taken;
}

bool SingleInstance::tryLock() { return takeLock() == Lock::Taken; }

SingleInstance::Claim SingleInstance::claim() {
  if (m_server) return Claim::First;
  switch (takeLock()) {
    case Lock::Taken:
      listen();
      return Claim::First;
    case Lock::Held:
      return askHolder(m_serverName) ? Claim::AskedRunningCopy : Claim::HeldWithoutWindow;
    case Lock::Unusable:
      break;
  }
  return Claim::NoLockFile;
}

void SingleInstance::listen() {
  m_server = new QLocalServer(this);
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  // Holding the lock, this process is the only one that may listen here: a
  // socket file already there was left by a holder that ended without
  // closing it. Without a channel the program still runs; it only cannot be
  // brought forward.
  QLocalServer::removeServer(m_serverName);
  if (!m_server->listen(m_serverName)) return;
  connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
}

void SingleInstance::onNewConnection() {
  while (QLocalSocket* socket = m_server->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // The request may already be waiting, its sender gone.
    const auto readRequest = [this, socket] {
      if (!socket->canReadLine()) return;
      const bool activate = socket->readLine() == kActivate;
      socket->disconnectFromServer();
      if (activate) emit activationRequested();
    };
    connect(socket, &QLocalSocket::readyRead, this, readRequest);
    readRequest();
  }
}

}  // namespace brelune::platform
