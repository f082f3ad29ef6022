#include "OptionLookup.h"

#include "CliTexts.h"

#include "common/Folders.h"

namespace brelune::cli {
namespace {

// The folders are computed before the lock, which lives in the data folder.
QString openedDataFolder() {
  OpenProgramFolders();
  return DatasDir;
}

}  // namespace

void printLine(std::FILE* stream, const QString& text) {
  std::fputs(text.toUtf8().constData(), stream);
  if (!text.endsWith(u'\n')) std::fputc('\n', stream);
}

OptionLookup::OptionLookup(const QString& name, std::FILE* err) : m_lock(openedDataFolder()) {
  // One program, one run: a window or another run on the same data stops us.
  if (!m_lock.tryLock()) {
    printLine(err, texts::lockHeld());
    return;
  }
  m_options.Memd_SBeforeOpen();
  if (!m_options.loadList()) {
    printLine(err, texts::listUnreadable(OptionListFile()));
    return;
  }
  if (!m_options.locate(QStringLiteral("Nom"), name)) {
    printLine(err, texts::unknownOption(name));
    return;
  }
  m_option = m_options.currentOption();
  m_found = true;
}

}  // namespace brelune::cli
