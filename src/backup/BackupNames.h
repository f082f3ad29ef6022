// The names of backups on the destination disk. D is the destination folder
// ending with "/", N the option's name as stored, k a version number from 1
// to 99998 written with five digits.
//
//   plain copy      D + N + "/"             previous one kept as D + N + "X"
//   versioned copy  D + N + " " + k + "/"
//   plain zip       D + N + ".zip"          previous one kept as D + N + "x.zip"
//                                           (then "Nx - Copie.zip", ...)
//   versioned zip   D + N + " " + k + ".zip"
#pragma once

#include <QString>

namespace brelune::backup {

inline constexpr int kFirstVersion = 1;
inline constexpr int kLastVersion = 99998;

QString copyFolder(const QString& dest, const QString& nom);          // "/"-ended
QString copyAsideFolder(const QString& dest, const QString& nom);     // no "/"
QString versionFolder(const QString& dest, const QString& nom, int k);  // "/"-ended
QString zipFile(const QString& dest, const QString& nom);
QString zipAsideFile(const QString& dest, const QString& nom);
QString versionZipFile(const QString& dest, const QString& nom, int k);

}  // namespace brelune::backup
