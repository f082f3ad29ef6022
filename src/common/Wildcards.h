// "*" and "?" in the last name of a path, matched without regard to case.
#pragma once

#include <QString>
#include <QStringList>

namespace brelune {

// True when Name matches Mask ("*" any run, "?" one character), ignoring case.
bool WildcardMatch(const QString& Mask, const QString& Name);
// Full paths of the entries of Mask's folder whose names match its last name,
// in name order; files only or folders too. "." and ".." never match.
QStringList MatchingEntries(const QString& Mask, bool FilesOnly);

}  // namespace brelune
