// Making the name of a new option unique against the option list file.
#pragma once

#include <QString>

namespace brelune {

// Name when no option of "Sauvegardes.txt" bears it (ignoring case);
// otherwise Name + " (1)", " (2)" ... the first that is free.
QString UniqueOptionName(const QString& Name);

}  // namespace brelune
