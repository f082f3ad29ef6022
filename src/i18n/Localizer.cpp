// The localizer: language files found by name, loaded with QTranslator.
#include "i18n/Localizer.h"

#include "common/Folders.h"
#include "common/PathTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTranslator>

#include <memory>

namespace brelune {

QString CurrentLang = QStringLiteral("NTV");
bool LanguagesLoaded = false;

namespace {

// Language files are named after the program ("brelune"), whatever the
// case: Brelune.ntv.lng, Brelune.Eng.lng.
const QString kFilePrefix = QStringLiteral("brelune.");
const QString kFileSuffix = QStringLiteral(".lng");
const QString kNative = QStringLiteral("NTV");

LanguageErrorHandler& errorHandler() {
  static LanguageErrorHandler handler;
  return handler;
}

void reportError(const QString& text) {
  if (errorHandler()) {
    errorHandler()(text);
  } else {
    qWarning("Language Error: %s", qUtf8Printable(text));
  }
}

struct LocalizerState {
  QMap<QString, QString> files;  // code in upper case -> path
  std::unique_ptr<QTranslator> installed;
  QByteArray installedData;  // the translator reads its texts from here
  QString shown = kNative;
};

LocalizerState& state() {
  static LocalizerState localizer;
  return localizer;
}

// Windows that exist now get their LanguageChange events before the switch
// returns: the application posts one to each top-level window, which
// passes it on to its children.
void deliverLanguageChange() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

QMap<QString, QString> scan(const QString& folder) {
  QMap<QString, QString> files;
  const QFileInfoList entries =
      QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
  for (const QFileInfo& entry : entries) {
    const QString name = entry.fileName();
    if (!name.startsWith(kFilePrefix, Qt::CaseInsensitive) ||
        !name.endsWith(kFileSuffix, Qt::CaseInsensitive))
      continue;
    const QString code =
        name.mid(kFilePrefix.size(), name.size() - kFilePrefix.size() - kFileSuffix.size());
    if (code.isEmpty() || code.contains(u'.')) continue;
    files.insert(code.toUpper(), entry.absoluteFilePath());
  }
  return files;
}

}  // namespace

QString LanguageDir() {
  const QString installed = InstalledDataDir();
  return installed.isEmpty() ? ProgramDir : installed;
}

bool EnglishAvailable() {
  const QMap<QString, QString> files = scan(LanguageDir());
  return files.contains(kNative) && files.contains(QStringLiteral("ENG"));
}

LanguageErrorHandler SetLanguageErrorHandler(LanguageErrorHandler handler) {
  LanguageErrorHandler previous = std::move(errorHandler());
  errorHandler() = std::move(handler);
  return previous;
}

void LoadLanguageFiles(const QString& Folder) {
  state().files = scan(Folder.trimmed().isEmpty() ? LanguageDir() : AddBackslash(Folder));
}

bool SwitchLanguage(const QString& Code) {
  LocalizerState& localizer = state();
  const QString code = Code.trimmed().toUpper();
  const QString path = localizer.files.value(code);
  if (path.isEmpty() && code != kNative) {
    reportError(QStringLiteral("Language \"%1\" is not found").arg(Code));
    return false;
  }
  // The file is read whole, so that no other name is tried in its place (as
  // QTranslator::load(name) does) and a later change of the file on disk
  // does not affect the texts in use.
  auto translator = std::make_unique<QTranslator>();
  QByteArray data;
  if (!path.isEmpty()) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      reportError(QFileInfo::exists(path)
                      ? QStringLiteral("Language file \"%1\" cannot be read").arg(path)
                      : QStringLiteral("Language file \"%1\" is not found").arg(path));
      return false;
    }
    data = file.readAll();
    if (file.error() != QFileDevice::NoError ||
        !translator->load(reinterpret_cast<const uchar*>(data.constData()), int(data.size()))) {
      reportError(QStringLiteral("Language file \"%1\" cannot be read").arg(path));
      return false;
    }
  }
  if (localizer.installed) QCoreApplication::removeTranslator(localizer.installed.get());
  localizer.installed.reset();
  localizer.installedData.clear();
  // Without its file the native language is the built-in texts.
  if (!path.isEmpty()) {
    QCoreApplication::installTranslator(translator.get());
    localizer.installed = std::move(translator);
    localizer.installedData = std::move(data);
  }
  localizer.shown = code;
  deliverLanguageChange();
  return true;
}

QString ShownLanguage() { return state().shown; }

}  // namespace brelune
