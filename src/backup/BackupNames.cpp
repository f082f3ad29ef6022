#include "BackupNames.h"

#include "common/PathTools.h"
#include "common/TextTools.h"

namespace brelune::backup {
namespace {

QString versionStem(const QString& dest, const QString& nom, int k) {
  return AddBackslash(dest) + nom + " " + ZeroPad(k, 5);
}

}  // namespace

QString copyFolder(const QString& dest, const QString& nom) {
  return AddBackslash(dest) + nom + "/";
}

QString copyAsideFolder(const QString& dest, const QString& nom) {
  return AddBackslash(dest) + nom + "X";
}

QString versionFolder(const QString& dest, const QString& nom, int k) {
  return versionStem(dest, nom, k) + "/";
}

QString zipFile(const QString& dest, const QString& nom) {
  return AddBackslash(dest) + nom + ".zip";
}

QString zipAsideFile(const QString& dest, const QString& nom) {
  return AddBackslash(dest) + nom + "x.zip";
}

QString versionZipFile(const QString& dest, const QString& nom, int k) {
  return versionStem(dest, nom, k) + ".zip";
}

}  // namespace brelune::backup
