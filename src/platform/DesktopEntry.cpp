// Desktop entries by the freedesktop.org Desktop Entry Specification 1.5:
// string values escape \s \n \t \r \\; Exec arguments are quoted when they
// hold reserved characters, and a literal "%" is doubled.
#include "platform/DesktopEntry.h"

#include <QFile>
#include <QSaveFile>

namespace brelune::platform {
namespace {

QString escapeValue(const QString& value) {
  QString out;
  out.reserve(value.size());
  for (const QChar ch : value) {
    switch (ch.unicode()) {
      case u'\\': out += QStringLiteral("\\\\"); break;
      case u'\n': out += QStringLiteral("\\n"); break;
      case u'\t': out += QStringLiteral("\\t"); break;
      case u'\r': out += QStringLiteral("\\r"); break;
      default: out += ch;
    }
  }
  if (out.startsWith(u' ')) out.replace(0, 1, QStringLiteral("\\s"));
  return out;
}

QString quoteArgument(const QString& argument) {
  static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
  QString text = argument;
  text.replace(u'%', QStringLiteral("%%"));
  bool needsQuotes = text.isEmpty();
  for (const QChar ch : text) needsQuotes = needsQuotes || reserved.contains(ch);
  if (!needsQuotes) return text;
  QString quoted = QStringLiteral("\"");
  for (const QChar ch : text) {
    if (ch == u'"' || ch == u'`' || ch == u'$' || ch == u'\\') quoted += u'\\';
    quoted += ch;
  }
  return quoted + u'"';
}

}  // namespace

QString desktopExecLine(const QString& program, const QString& arguments) {
  QString line = quoteArgument(program);
  if (!arguments.trimmed().isEmpty()) line += u' ' + arguments.trimmed();
  return line;
}

bool writeDesktopEntry(const QString& file, const DesktopEntry& entry) {
  QString text = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.5\n");
  text += QStringLiteral("Name=") + escapeValue(entry.name) + u'\n';
  if (!entry.comment.isEmpty()) text += QStringLiteral("Comment=") + escapeValue(entry.comment) + u'\n';
  // Exec is already quoted by desktopExecLine(); only the string escapes apply.
  text += QStringLiteral("Exec=") + escapeValue(entry.exec) + u'\n';
  if (!entry.workingDir.isEmpty()) text += QStringLiteral("Path=") + escapeValue(entry.workingDir) + u'\n';
  if (!entry.icon.isEmpty()) text += QStringLiteral("Icon=") + escapeValue(entry.icon) + u'\n';
  text += QStringLiteral("Terminal=false\n");

  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly)) return false;
  const QByteArray bytes = text.toUtf8();
  if (out.write(bytes) != bytes.size()) {
    out.cancelWriting();
    return false;
  }
  if (!out.commit()) return false;
  // Desktops launch only entries marked executable (a trust mark on the desktop).
  return QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ExeOwner |
                                         QFileDevice::ExeUser | QFileDevice::ExeGroup |
                                         QFileDevice::ExeOther);
}

}  // namespace brelune::platform
