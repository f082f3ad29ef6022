// The remembered folder lists (DatasDir + Name + ".Txt") and file dates.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace brelune {

// Fills List (cleared first) with the lines of DatasDir + Name + ".Txt" that
// are existing folders, at most the first 31.
void LoadFolderHistory(const QString& Name, QStringList& List);
// The local last-write time, in two-second steps, of the first entry matching
// FileName (a mask is allowed); an invalid QDateTime when there is none.
QDateTime GetFileDate(const QString& FileName);

}  // namespace brelune
