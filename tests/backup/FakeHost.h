// A scripted stand-in for the window around a backup or restore run: records what the
// user would see and answers the abandon question as the test says.
#pragma once

#include "BackupHost.h"

#include <QStringList>

#include <functional>

namespace brelune::backup::test {

class FakeHost : public BackupHost {
 public:
  // The progress box reports a key press at the check number stopAtCheck
  // (counted from 1; 0: never); the question is then answered answerYes.
  int stopAtCheck = 0;
  bool answerYes = true;
  // Called at each check of the progress box, with its number.
  std::function<void(int)> onCheck;
  // Called when a completed run is recorded.
  std::function<void()> onRecord;

  int checks = 0;
  int recordCount = 0;
  qint64 recordedDurationMs = -1;
  int lastPercent = -1;
  bool minimised = false;
  int restoreCount = 0;
  QStringList infos, timedInfos, errors, waits, progressTexts, questions;
  int timedInfoSeconds = -1;
  QString elapsedText, estimateText;

  void processMessages() override {}
  void showWait(const QString& text) override { waits << text; }
  void showProgress(const QString& text) override {
    progressTexts << text;
    m_running = true;
  }
  void setPercent(int percent) override { lastPercent = percent; }
  void closeBox(int) override { m_running = false; }
  bool progressRunning() override {
    ++checks;
    if (onCheck) onCheck(checks);
    if (checks == stopAtCheck) m_running = false;
    return m_running;
  }
  bool askYesNo(const QString& text) override {
    questions << text;
    return answerYes;
  }
  void showInfo(const QString& text) override { infos << text; }
  void showTimedInfo(const QString& text, int seconds) override {
    timedInfos << text;
    timedInfoSeconds = seconds;
  }
  void showError(const QString& text) override { errors << text; }
  void showTimePanel() override {}
  void setElapsedText(const QString& text) override { elapsedText = text; }
  void setEstimateText(const QString& text) override { estimateText = text; }
  void minimiseForRun() override { minimised = true; }
  void restoreAfterRun() override {
    minimised = false;
    ++restoreCount;
  }
  void setBusyCursor(bool) override {}
  void recordRun(const QDateTime&, qint64 durationMs) override {
    ++recordCount;
    recordedDurationMs = durationMs;
    if (onRecord) onRecord();
  }

 private:
  bool m_running = false;
};

}  // namespace brelune::backup::test
