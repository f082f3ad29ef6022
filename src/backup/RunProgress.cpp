#include "RunProgress.h"

#include "BackupTexts.h"

#include "common/TextTools.h"

#include <utility>

namespace brelune::backup {
namespace {

// A copy of many small files would spend more time repainting than copying
// if every file refreshed the window; the user sees no difference at this
// interval.
constexpr qint64 kRefreshIntervalMs = 15;

const QString kZeroTime = QStringLiteral("00:00:00");

}  // namespace

RunProgress::RunProgress(RunHost& host, QString abandonText)
    : m_host(host), m_abandonText(std::move(abandonText)) {}

void RunProgress::start() {
  m_clock.start();
  m_shownPercent = -1;
  m_lastRefreshMs = 0;
  m_host.setElapsedText(kZeroTime);
  m_host.setEstimateText(kZeroTime);
  m_host.showTimePanel();
}

void RunProgress::open(const QString& text) {
  m_text = text;
  m_host.showProgress(text);
  m_host.minimiseForRun();
}

bool RunProgress::afterItem(qint64 i, qint64 n) {
  const int percent = PercentOf(i, n);
  const qint64 elapsedMs = m_clock.elapsedMs();
  if (percent != m_shownPercent || elapsedMs - m_lastRefreshMs >= kRefreshIntervalMs) {
    m_shownPercent = percent;
    m_lastRefreshMs = elapsedMs;
    m_host.setPercent(percent);
    m_host.setElapsedText(RunClock::format(elapsedMs));
    // The estimate is shown once it means something: past 5 %, or after
    // half a minute for runs whose first files are long.
    if (percent > 5 || elapsedMs / 1000 > 30)
      m_host.setEstimateText(RunClock::format(elapsedMs * n / i));
    m_host.processMessages();
  }
  return stopRequested(percent);
}

bool RunProgress::zipPercent(int percent) {
  m_host.setPercent(percent);
  if (!m_host.progressRunning()) return stopRequested(percent);
  if (percent != 0) {
    const qint64 elapsedMs = m_clock.elapsedMs();
    m_host.setElapsedText(RunClock::format(elapsedMs));
    if (percent > 5 || elapsedMs / 1000 >= 31)
      m_host.setEstimateText(RunClock::format(elapsedMs * 100 / percent));
  }
  return false;
}

bool RunProgress::stopRequested(int percent) {
  if (m_host.progressRunning()) return false;
  if (m_host.abandonConfirmed()) return true;
  m_host.closeBox(0);
  if (m_host.askYesNo(m_abandonText)) return true;
  m_host.showProgress(m_text);
  m_host.setPercent(percent);
  return false;
}

void RunProgress::close() {
  m_host.restoreAfterRun();
  m_host.closeBox(500);
}

void RunProgress::cleanUpAbandoned(const std::function<void()>& cleanUp) {
  m_host.setBusyCursor(true);
  m_host.showWait(texts::abandonCleanUp());
  cleanUp();
  m_host.closeBox(500);
  m_host.setBusyCursor(false);
}

}  // namespace brelune::backup
