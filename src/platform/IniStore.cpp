// INI reading and writing on SimpleIni's case-insensitive store (CSimpleIniA;
// its "Case" variant is the case-sensitive one). The whole file is parsed for
// each call: settings files are a few hundred bytes, and reading them fresh
// is what makes a hand edit visible at once.
#include "platform/IniStore.h"

#include "platform/CodePages.h"
#include "platform/Durability.h"

#include <QFile>

// Text is handed to SimpleIni as UTF-8 bytes and compared as such (names are
// ASCII), so none of its converters is needed. Debian's header keeps the
// template bodies behind SI_IMPLEMENTATION; this file instantiates them.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <unistd.h>

#include <string>

namespace brelune::platform {
namespace {

enum class Loaded { Missing, Ok, Unreadable };

Loaded load(const QString& file, CSimpleIniA& ini) {
  ini.SetMultiKey(false);
  ini.SetSpaces(false);
  QFile in(file);
  if (!in.exists()) return Loaded::Missing;
  if (!in.open(QIODevice::ReadOnly)) return Loaded::Unreadable;
  const QByteArray bytes = in.readAll();
  if (in.error() != QFileDevice::NoError) return Loaded::Unreadable;
  const QByteArray utf8 = decodeDataText(bytes).toUtf8();
  return ini.LoadData(utf8.constData(), size_t(utf8.size())) < 0 ? Loaded::Unreadable : Loaded::Ok;
}

}  // namespace

std::optional<QString> readIniValue(const QString& file, const QString& section,
                                    const QString& key) {
  CSimpleIniA ini;
  if (load(file, ini) != Loaded::Ok) return std::nullopt;
  const char* value =
      ini.GetValue(section.toUtf8().constData(), key.toUtf8().constData(), nullptr);
  if (!value) return std::nullopt;
  return QString::fromUtf8(value);
}

bool writeIniValue(const QString& file, const QString& section, const QString& key,
                   const QString& value) {
  // A read-only settings file refuses the write, as it would if written in place.
  if (QFile::exists(file) && ::access(QFile::encodeName(file).constData(), W_OK) != 0) return false;
  CSimpleIniA ini;
  if (load(file, ini) == Loaded::Unreadable) return false;
  // A line break would end the value and start a stray line.
  QString oneLine = value;
  oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
  if (ini.SetValue(section.toUtf8().constData(), key.toUtf8().constData(),
                   oneLine.toUtf8().constData()) < 0)
    return false;
  std::string text;
  if (ini.Save(text) < 0) return false;

  return replaceFileContent(QFile::encodeName(file).toStdString(), text.data(), text.size());
}

}  // namespace brelune::platform
