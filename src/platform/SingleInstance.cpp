// The single-instance channel. The socket lives in the user's runtime folder
// (private to the user, removed at logout); a copy that finds a socket nobody
// answers on (left by a crash) removes it and takes over.
#include "platform/SingleInstance.h"

#include "platform/SpecialFolders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace brelune::platform {
namespace {

constexpr int kConnectTimeoutMs = 1000;
constexpr int kAnswerTimeoutMs = 2000;
const QByteArray kActivate = "activate\n";
const QByteArray kAcknowledge = "ok\n";

// sockaddr_un holds 108 bytes: a deep runtime folder gets a hashed name in
// the temp folder instead, still unique to that folder.
QString socketPath(const QString& appName) {
  QString folder = specialFolder(SpecialFolder::Runtime);
  if (folder.isEmpty()) folder = specialFolder(SpecialFolder::Home);
  const QString path = folder + appName + QStringLiteral(".socket");
  if (QFile::encodeName(path).size() < 100) return path;
  const QByteArray hash =
      QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
  return QDir::tempPath() + u'/' + appName + u'-' + QString::fromLatin1(hash) +
         QStringLiteral(".socket");
}

// Asks a running copy to come forward; true when it acknowledged.
bool askRunningCopy(const QString& serverName) {
  QLocalSocket socket;
  socket.connectToServer(serverName);
  if (!socket.waitForConnected(kConnectTimeoutMs)) return false;
  socket.write(kActivate);
  if (!socket.waitForBytesWritten(kAnswerTimeoutMs)) return false;
  while (!socket.canReadLine()) {
    if (!socket.waitForReadyRead(kAnswerTimeoutMs)) return false;
  }
  return socket.readLine() == kAcknowledge;
}

}  // namespace

SingleInstance::SingleInstance(const QString& appName, QObject* parent)
    : QObject(parent), m_serverName(socketPath(appName)) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim() {
  if (askRunningCopy(m_serverName)) return false;
  m_server = new QLocalServer(this);
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!m_server->listen(m_serverName)) {
    // Nobody answered: the socket file is a leftover of a copy that crashed.
    QLocalServer::removeServer(m_serverName);
    if (!m_server->listen(m_serverName)) {
      // Another copy may have won the race in the meantime.
      if (askRunningCopy(m_serverName)) return false;
    }
  }
  connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
  return true;
}

void SingleInstance::onNewConnection() {
  while (QLocalSocket* socket = m_server->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      if (!socket->canReadLine()) return;
      if (socket->readLine() == kActivate) {
        socket->write(kAcknowledge);
        socket->flush();
        emit activationRequested();
      }
      socket->disconnectFromServer();
    });
  }
}

}  // namespace brelune::platform
