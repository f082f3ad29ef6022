// Filtering of scanned entries and the collection of an option's files.
#include "FileSelection.h"

#include "MaskMatch.h"

namespace brelune::backup {
namespace {

// Resizes out to text's length and writes in place, so one buffer is reused across calls; only A
// to Z change, so the length never changes.
void lowerAsciiInto(std::string& out, std::string_view text) {
  out.resize(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    out[i] = c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
  }
}

}  // namespace

// "*.tmp;;*.bak;;" gives "*.tmp", "" and "*.bak"; a text of only ";" gives no pieces.
std::vector<std::string> splitMasks(const std::string& text) {
  std::string_view rest = text;
  while (!rest.empty() && rest.back() == ';') rest.remove_suffix(1);
  std::vector<std::string> pieces;
  if (rest.empty()) return pieces;
  for (;;) {
    const std::size_t cut = rest.find(';');
    pieces.emplace_back(rest.substr(0, cut));
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  return pieces;
}

// Only the space counts: a text holding a tab is not blank.
bool isBlank(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

FileSelection::FileSelection() {
  m_scanner.OnFound = [this](const ScanEntry& entry) { Grep_1Found(entry); };
  m_scanner.OnCancel = [this] { Grep_1Cancel(); };
  // The window's handler is read at each call, so it may be set after construction.
  m_scanner.ProcessMessages = [this] {
    if (ProcessMessages) ProcessMessages();
  };
}

void FileSelection::skipEntries(std::string skipFolder,
                                std::function<bool(std::string_view)> skipName) {
  m_scanner.SkipFolder = std::move(skipFolder);
  m_scanner.SkipName = std::move(skipName);
}

bool FileSelection::collect(const std::string& dir, const std::string& inclus,
                            const std::string& exclus, bool withSubFolders) {
  FoundFiles.clear();
  ExcludeMasks.clear();
  // Cleared first, so a previous option's exclusions never apply to this one.
  if (!isBlank(exclus)) ExcludeMasks = splitMasks(exclus);
  // Blank includes become "*.*", which the scanner turns into "*" and matches every name.
  return run(dir, isBlank(inclus) ? std::string("*.*") : inclus, withSubFolders, ScanBackup);
}

bool FileSelection::list(const std::string& folder, const std::string& masks, ScanMode mode,
                         bool recurse) {
  // ExcludeMasks is kept here; it only takes effect in ScanBackup mode.
  FoundFiles.clear();
  return run(folder, masks, recurse, mode);
}

bool FileSelection::run(const std::string& folder, const std::string& masks, bool recurse,
                        ScanMode mode) {
  // Lowered once per run, so each entry's test lowers only its own path.
  m_lowerExcludes.clear();
  for (const std::string& mask : ExcludeMasks) {
    m_lowerExcludes.emplace_back();
    lowerAsciiInto(m_lowerExcludes.back(), mask);
  }
  m_scanner.Dirs = folder;
  m_scanner.FileMasks = masks;
  m_scanner.RecurseSubDirs = recurse;
  m_scanner.Tag = mode;
  // start runs the whole walk before returning; a cancel clears ScanRunning, so the return value
  // tells whether the walk finished.
  ScanRunning = true;
  m_scanner.start();
  return ScanRunning;
}

void FileSelection::Grep_1Found(const ScanEntry& entry) {
  // The stop is noticed on the next reported entry, which is dropped; the scanner then ends and
  // calls Grep_1Cancel.
  if (!ScanRunning || (EscHeld && EscHeld())) {
    ScanRunning = false;
    m_scanner.requestStop();
    return;
  }
  if (entry.path.empty()) return;
  switch (m_scanner.Tag) {
    case ScanBackup:
      // Folders are never collected in this mode, and exclusion is tested on the whole path.
      if (!entry.isFolder() && !isExcluded(entry.path)) FoundFiles.push_back(entry.path);
      break;
    case ScanFolders:
      if (entry.isFolder()) FoundFiles.push_back(entry.path);
      break;
    case ScanArchives:
      if (!entry.isFolder()) FoundFiles.push_back(entry.path);
      break;
  }
}

void FileSelection::Grep_1Cancel() { ScanRunning = false; }

bool FileSelection::isExcluded(std::string_view path) {
  if (m_lowerExcludes.empty()) return false;
  lowerAsciiInto(m_lowerPath, path);
  for (const std::string& mask : m_lowerExcludes) {
    if (match::MatchPattern(mask, m_lowerPath) == match::MatchCode::Valid) return true;
  }
  return false;
}

}  // namespace brelune::backup
