// The files of the program in a widget test's sandbox: the program folder
// that BRELUNE_PROGRAM_DIR names, its option list, and whole-file reads and
// writes for preparing and checking them.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>

namespace brelune::test {

inline QString programDir() { return qEnvironmentVariable("BRELUNE_PROGRAM_DIR") + "/"; }
inline QString listFile() { return programDir() + "Datas/Sauvegardes.txt"; }

// Writes path whole, making its folder.
inline void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// The whole content of path; empty when it cannot be read.
inline QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace brelune::test
