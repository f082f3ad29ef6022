/*
 * Builds the destination names of each backup kind from the destination, the option's name and a
 * version number. It also finds a free name for moving a previous archive aside, and recognises an
 * option's own names byte by byte. The copy suffixes come from CopySuffix and CopySuffixNumbered,
 * with French defaults when these are empty. Because of that, the aside names the search produces
 * are the same ones isOwnBackupName accepts.
 */
#include "BackupNames.h"

#include "common/Folders.h"
#include "common/PathTools.h"
#include "common/TextTools.h"
#include "platform/TemporaryNames.h"

#include <QFileInfo>

#include <algorithm>
#include <string>

namespace brelune::backup {
namespace {

// A dangling link counts as something there, since exists() follows the link and reports false for
// it.
bool nothingAt(const QString& path) {
  const QFileInfo info(path);
  return !info.exists() && !info.isSymLink();
}

QString copySuffix() { return CopySuffix.isEmpty() ? QStringLiteral(" - Copie") : CopySuffix; }

QString numberedCopySuffix(int n) {
  QString suffix = CopySuffixNumbered.isEmpty() ? QStringLiteral(" - Copie (§0)") : CopySuffixNumbered;
  // Example: n = 3 with the default gives " - Copie (3)".
  return suffix.replace(QStringLiteral("§0"), QString::number(n));
}

bool consume(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

bool isDigits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return !text.empty();
}

std::string_view bytesOf(const QByteArray& text) {
  return {text.constData(), std::size_t(text.size())};
}

bool consumeDigits(std::string_view& text) {
  // find_first_not_of gives npos when the text is all digits; min turns that into the full length.
  const std::size_t end = std::min(text.find_first_not_of("0123456789"), text.size());
  text.remove_prefix(end);
  return end > 0;
}

// "Nx" has been read: the rest of an aside archive's copy name, " - Copie.zip"
// or " - Copie (k).zip" in the interface's words.
bool isAsideCopyTail(std::string_view rest) {
  const QByteArray plain = copySuffix().toUtf8();
  if (rest == std::string(bytesOf(plain)) + ".zip") return true;
  const QString numbered =
      CopySuffixNumbered.isEmpty() ? QStringLiteral(" - Copie (§0)") : CopySuffixNumbered;
  const qsizetype hole = numbered.indexOf(QStringLiteral("§0"));
  // A numbered suffix without the §0 hole never matches, so only the plain copy name is accepted
  // then.
  if (hole < 0) return false;
  const QByteArray before = numbered.left(hole).toUtf8();
  const QByteArray after = numbered.mid(hole + 2).toUtf8();
  return consume(rest, bytesOf(before)) && consumeDigits(rest) && consume(rest, bytesOf(after)) &&
         rest == ".zip";
}

QString versionStem(const QString& dest, const QString& nom, int k) {
  // Example: nom "Docs" and k 42 give a stem ending in "Docs 00042".
  return AddBackslash(dest) + nom + " " + ZeroPad(k, 5);
}

}  // namespace

QString copyFolder(const QString& dest, const QString& nom) {
  return AddBackslash(dest) + nom + "/";
}

QString copyAsideFolder(const QString& dest, const QString& nom) {
  return AddBackslash(dest) + nom + "X";
}

QString versionFolder(const QString& dest, const QString& nom, int k) {
  return versionStem(dest, nom, k) + "/";
}

QString zipFile(const QString& dest, const QString& nom) {
  return AddBackslash(dest) + nom + ".zip";
}

QString zipAsideFile(const QString& dest, const QString& nom) {
  const QString base = AddBackslash(dest) + nom + "x";
  QString candidate = base + ".zip";
  if (nothingAt(candidate)) return candidate;
  candidate = base + copySuffix() + ".zip";
  // Tries "Nx.zip", then the plain copy name, then numbered copies from 2 upward; the loop stops
  // only at a free name.
  for (int n = 2; !nothingAt(candidate); ++n) candidate = base + numberedCopySuffix(n) + ".zip";
  return candidate;
}

QString versionZipFile(const QString& dest, const QString& nom, int k) {
  return versionStem(dest, nom, k) + ".zip";
}

QString temporaryFor(const QString& target) {
  // A folder target loses its trailing "/" so that the prefix goes before its last name; the "/"
  // is put back at the end.
  const bool folder = target.endsWith(u'/');
  const QString path = folder ? target.chopped(1) : target;
  // With no "/" in the path, slash is -1 and the prefix goes at the very start.
  const qsizetype slash = path.lastIndexOf(u'/');
  return path.left(slash + 1) + QLatin1String(platform::kTemporaryPrefix.data(),
                                              qsizetype(platform::kTemporaryPrefix.size())) +
         path.mid(slash + 1) + (folder ? "/" : "");
}

bool isOwnBackupName(std::string_view name, std::string_view nom) {
  consume(name, platform::kTemporaryPrefix);
  if (!consume(name, nom)) return false;
  // What remains after N is nothing (plain copy folder), "X" (aside folder), ".zip" (plain zip) or
  // "x.zip" (first aside archive).
  if (name.empty() || name == "X" || name == ".zip" || name == "x.zip") return true;
  if (consume(name, "x")) return isAsideCopyTail(name);
  if (!consume(name, " ")) return false;
  // A version keeps exactly five digits, with or without ".zip": "Docs 00042.zip" leaves "00042".
  if (name.ends_with(".zip")) name.remove_suffix(4);
  return name.size() == 5 && isDigits(name);
}

}  // namespace brelune::backup
