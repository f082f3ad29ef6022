// Names for copies that keep both files, and the lower-case extension rule.
#pragma once

#include <QString>

namespace brelune {

// FileName when no file of that name exists; otherwise the first free name of
// base + " - Copie", base + " - Copie (2)", (3) ... in the same folder with
// the same extension (a base already holding " - Copie" is cut there first).
// Goes through NormalizeExt.
QString UniqueCopyName(const QString& FileName);
// The name with its extension lower-cased, when the extension (dot included)
// is longer than one character; otherwise FileName unchanged.
QString NormalizeExt(const QString& FileName);

}  // namespace brelune
