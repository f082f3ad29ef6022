// Depth-first walk of the file scanner; see FileScanner.h for the contract.
#include "FileScanner.h"

#include "MaskMatch.h"

namespace brelune::backup {
namespace {

// Message processing is offered once per folder but never more often than
// this: the window stays alive and a walk over many tiny folders is not slowed.
constexpr auto kMessageInterval = std::chrono::milliseconds(15);

// Lower-cases A to Z only, as the matcher's case rule says.
void appendLowerAscii(std::string& out, std::string_view text) {
  for (char c : text) out.push_back(c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c);
}

}  // namespace

void FileScanner::start() {
  m_stopRequested = false;
  m_pieces.clear();
  std::string_view masks = FileMasks;
  for (;;) {
    const std::size_t cut = masks.find(';');
    std::string piece;
    appendLowerAscii(piece, masks.substr(0, cut));
    // "*.*" selects every name, those without an extension included.
    if (piece == "*.*") piece = "*";
    m_pieces.push_back(std::move(piece));
    if (cut == std::string_view::npos) break;
    masks.remove_prefix(cut + 1);
  }
  m_path = Dirs;
  if (m_path.empty() || m_path.back() != '/') m_path.push_back('/');
  m_lastMessages = {};
  UnlistableFolders = 0;
  walk(0);
  if (m_stopRequested && OnCancel) OnCancel();
}

void FileScanner::walk(std::size_t depth) {
  processMessagesThrottled();
  if (m_stopRequested) return;
  if (m_levels.size() <= depth) m_levels.emplace_back();
  DirectoryReader& reader = m_levels[depth];
  if (!reader.read(m_path)) {
    ++UnlistableFolders;
    return;
  }
  const std::size_t folderLength = m_path.size();
  // Only one folder of the walk holds skipped names: the test costs nothing
  // elsewhere.
  const bool skipHere = !SkipFolder.empty() && SkipName && m_path == SkipFolder;

  for (std::size_t piece = 0; piece < m_pieces.size(); ++piece) {
    if (m_pieces[piece].empty()) continue;
    for (const DirectoryReader::Entry& entry : reader.entries()) {
      if (m_stopRequested) return;
      const std::string_view name = reader.name(entry);
      if (!nameMatches(piece, name)) continue;
      if (skipHere && SkipName(name)) continue;
      m_path.resize(folderLength);
      m_path.append(name);
      if (OnFound) OnFound(ScanEntry{m_path, entry.kind});
    }
  }
  m_path.resize(folderLength);

  if (!RecurseSubDirs) return;
  for (const DirectoryReader::Entry& entry : reader.entries()) {
    if (entry.kind != EntryKind::Folder) continue;
    if (m_stopRequested) return;
    if (skipHere && SkipName(reader.name(entry))) continue;
    m_path.resize(folderLength);
    m_path.append(reader.name(entry));
    m_path.push_back('/');
    walk(depth + 1);
  }
  m_path.resize(folderLength);
}

bool FileScanner::nameMatches(std::size_t piece, std::string_view name) {
  const std::string& pattern = m_pieces[piece];
  if (pattern == "*") return true;
  m_lowerName.clear();
  appendLowerAscii(m_lowerName, name);
  // A name without an extension is matched as if it ended with ".", so that
  // masks such as "*." or "read*.*" select it.
  if (name.find('.') == std::string_view::npos) m_lowerName.push_back('.');
  return match::MatchPattern(pattern, m_lowerName) == match::MatchCode::Valid;
}

void FileScanner::processMessagesThrottled() {
  if (!ProcessMessages) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - m_lastMessages < kMessageInterval) return;
  m_lastMessages = now;
  ProcessMessages();
}

}  // namespace brelune::backup
