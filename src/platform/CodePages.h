// Windows-1252 and code page 437 (the IBM PC set of old zip names), both
// ways. Every byte decodes (Windows-1252's five unassigned bytes become the
// C1 controls of the same value, as on Windows); a character the code page
// cannot hold makes the encoding fail.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace brelune::platform {

QString fromWindows1252(QByteArrayView bytes);
// Encodes; false (and out unchanged) when a character has no Windows-1252 byte.
bool toWindows1252(const QString& text, QByteArray& out);

QString fromCp437(QByteArrayView bytes);
bool toCp437(const QString& text, QByteArray& out);

// Text of a data file: UTF-8 when the bytes are valid UTF-8 (a BOM is
// dropped), otherwise Windows-1252.
QString decodeDataText(QByteArrayView bytes);

}  // namespace brelune::platform
