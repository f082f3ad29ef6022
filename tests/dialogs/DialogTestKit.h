// Shared by the dialog tests: the program folders inside the sandbox, and a
// way to act on a modal dialog once its own event loop runs.
#pragma once

#include "common/CommonTools.h"
#include "platform/DriveTypes.h"
#include "platform/WriteProbe.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace brelune::test {

// Computes the folders, points the settings file at the program folder and
// makes the pictures folder, the picker's last fall-back. Every folder of
// the sandbox counts as a fixed local disk, whatever /tmp is on this machine.
inline void prepareProgramFolders() {
  InitFolders(QString());
  CreateWorkFolders();
  SetIniFile(WritableProgramDir + QStringLiteral("Kova.Ini"));
  QDir().mkpath(MyPicturesDir);
  platform::setDriveInfoSource([](const QString&) {
    platform::DriveInfo info;
    info.type = platform::DriveType::Fixed;
    info.mountRoot = QStringLiteral("/");
    return info;
  });
}

// Makes the write test fail inside Folder, as for a folder the user may not
// write (the tests run as root, for whom every folder is writable).
inline void refuseWritesIn(const QString& folder) {
  platform::setWriteProbe([folder](const QString& file, const QByteArray& content) {
    if (file.startsWith(folder)) return false;
    QFile probe(file);
    return probe.open(QIODevice::NewOnly) && probe.write(content) == content.size();
  });
}

// Runs action on the active modal dialog of class T as soon as it is up and
// ready(dialog) holds; polls every 10 ms. Queue it before opening the dialog.
template <class T>
void whenModal(std::function<void(T*)> action, std::function<bool(T*)> ready = {}) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, action, ready] {
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible() || (ready && !ready(dialog))) return;
    timer->stop();
    timer->deleteLater();
    action(dialog);
  });
  timer->start();
}

}  // namespace brelune::test
