// The INI file store: sections in brackets, key=value lines, section and key
// names compared without regard to case (SimpleIni). Every call opens the
// file, does one thing and closes it; nothing is cached. Writes are atomic
// (a temporary file in the same folder, flushed, then renamed over), so a
// crash or a full disk never leaves a truncated file. Files are read as UTF-8,
// or as Windows-1252 when they are not valid UTF-8; they are written in UTF-8.
#pragma once

#include <QString>

#include <optional>

namespace brelune::platform {

// The value of Section/Key, or nullopt when the file, section or key is missing
// (or the file cannot be read).
std::optional<QString> readIniValue(const QString& file, const QString& section,
                                    const QString& key);

// Stores Section/Key=Value, creating the file and the section when needed and
// keeping every other line. False when the file or its folder refuses the write
// (the file is then unchanged).
bool writeIniValue(const QString& file, const QString& section, const QString& key,
                   const QString& value);

}  // namespace brelune::platform
