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

#include <string_view>

namespace brelune::backup {

inline constexpr int kFirstVersion = 1;
inline constexpr int kLastVersion = 99998;

QString copyFolder(const QString& dest, const QString& nom);          // "/"-ended
QString copyAsideFolder(const QString& dest, const QString& nom);     // no "/"
QString versionFolder(const QString& dest, const QString& nom, int k);  // "/"-ended
QString zipFile(const QString& dest, const QString& nom);
// The first of Nx.zip, "Nx - Copie.zip", "Nx - Copie (2).zip" ... at which
// nothing exists, neither a file nor a folder nor a link.
QString zipAsideFile(const QString& dest, const QString& nom);
QString versionZipFile(const QString& dest, const QString& nom, int k);

// The temporary name under which a backup target is written until it is
// complete: the target's own name behind the temporary prefix, in the same
// folder ("/"-ended for a folder target).
QString temporaryFor(const QString& target);

// True when name (one name, no folder) is one of the names the option nom
// gives its backups: N, N + "X", "N 0000k", N.zip, Nx.zip and its copy
// names, "N 0000k.zip", and any of them behind the temporary prefix.
bool isOwnBackupName(std::string_view name, std::string_view nom);

}  // namespace brelune::backup
