/*
 * Chooses and stores the version number of an option's next versioned run. The counter table is
 * opened and filled from the semicolon-separated file, and the option's row is found or appended.
 * The number is then moved past every taken folder or archive, and the whole table is written back
 * and closed. Each throw here closes the table first.
 */
#include "VersionCounters.h"

#include "BackupNames.h"
#include "BackupTexts.h"

#include "options/TextTable.h"

#include <QFileInfo>

#include <stdexcept>

namespace brelune::backup {
namespace {

bool versionTaken(const QString& dest, const QString& nom, int k) {
  return QFileInfo(versionFolder(dest, nom, k)).isDir() ||
         QFileInfo::exists(versionZipFile(dest, nom, k));
}

}  // namespace

VersionCounters::VersionCounters(QString fileName)
    : m_fileName(std::move(fileName)),
      m_table({{"Nom", FieldKind::String, TVersionCounter::kNameWidth}, {"Idx", FieldKind::Integer}}) {}

int VersionCounters::NextVersionIndex(const QString& dest, const QString& nom) {
  m_table.open();
  Memd_IdxAfterOpen();
  int k = kFirstVersion;
  if (m_table.locate("Nom", nom)) {
    m_table.edit();
    // No number, or one outside the range (a hand-edited file): start at 1.
    const QVariant stored = m_table.fieldValue(TVersionCounter::FieldIdx);
    if (stored.isValid() && stored.toInt() >= kFirstVersion && stored.toInt() <= kLastVersion)
      k = stored.toInt();
  } else {
    m_table.append();
    m_table.setFieldValue(TVersionCounter::FieldNom, nom);
  }
  // The loop checks up to kLastVersion + 1 numbers, coming back to the starting number once, and
  // throws only when all of them are taken. The step after kLastVersion wraps to kFirstVersion.
  for (int tried = 0; versionTaken(dest, nom, k); ++tried) {
    if (tried == kLastVersion) {
      m_table.close();
      throw std::runtime_error(texts::noFreeVersion().toStdString());
    }
    k = k == kLastVersion ? kFirstVersion : k + 1;
  }
  m_table.setFieldValue(TVersionCounter::FieldIdx, k);
  m_table.post();
  Memd_IdxAfterPost();
  return k;
}

void VersionCounters::Memd_IdxAfterOpen() {
  m_table.setDelimiter(';');
  // With no file yet, the table stays empty and the post writes a new file holding this option's
  // row.
  if (!QFileInfo::exists(m_fileName)) return;
  // A file that exists but cannot be read would be replaced by this run's
  // single counter: every other option's numbers would be lost.
  if (!LoadTableFromText(m_table, m_fileName).read) {
    m_table.close();
    throw std::runtime_error(texts::counterFileUnreadable(m_fileName).toStdString());
  }
}

void VersionCounters::Memd_IdxAfterPost() {
  const bool saved = SaveTableToText(m_table, m_fileName);
  m_table.close();
  if (!saved) throw std::runtime_error(texts::counterFileUnwritable(m_fileName).toStdString());
}

}  // namespace brelune::backup
