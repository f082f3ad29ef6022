// The times shown during a run: when the estimate appears, what it says, and
// the abandon question.
#include "RunProgress.h"

#include "BackupTexts.h"
#include "FakeHost.h"

#include <gtest/gtest.h>

namespace brelune::backup {
namespace {

using test::FakeHost;

// Each test starts with the clock started and the progress box opened with "texte". FakeHost
// records the percent, the times, the texts shown and the questions asked.
class RunProgressTest : public ::testing::Test {
 protected:
  RunProgressTest() : m_progress(m_host, texts::abandonQuestion()) {
    m_progress.start();
    m_progress.open("texte");
  }

  FakeHost m_host;
  RunProgress m_progress;
};

TEST_F(RunProgressTest, CopyEstimateShowsPastFivePercentOrAfterThirtySeconds) {
  m_progress.clock().skip(10'000);
  // Item 1 of 40 is 2.5 %, reported as 2. The estimate stays at zero because only 10 s have
  // passed.
  EXPECT_FALSE(m_progress.afterItem(1, 40));
  EXPECT_EQ(m_host.lastPercent, 2);
  EXPECT_EQ(m_host.elapsedText, "00:00:10");
  EXPECT_EQ(m_host.estimateText, "00:00:00");
  // A first file of 31 seconds: 2 % done, yet the estimate shows.
  m_progress.clock().skip(21'000);
  m_progress.afterItem(1, 40);
  // The estimate is the projected total time: 31 000 ms × 40 / 1 = 1 240 s = 20:40.
  EXPECT_EQ(m_host.estimateText, "00:20:40");
  // Past 5 % it shows at once.
  m_progress.start();
  m_progress.clock().skip(1'000);
  m_progress.afterItem(3, 50);
  // At 3 of 50 (6 %) after 1 s: 1 000 × 50 / 3 = 16 666 ms, shown as 00:00:16.
  EXPECT_EQ(m_host.estimateText, "00:00:16");
}

TEST_F(RunProgressTest, ZipEstimateShowsPastFivePercentOrFromThirtyOneSeconds) {
  m_progress.clock().skip(30'999);
  m_progress.zipPercent(5);
  EXPECT_EQ(m_host.elapsedText, "00:00:30");
  EXPECT_EQ(m_host.estimateText, "00:00:00");
  m_progress.clock().skip(1);
  m_progress.zipPercent(5);
  // At 31 000 ms and 5 %: 31 000 × 100 / 5 = 620 s = 10:20. Below that, 30 999 ms showed nothing.
  // Further down, 6 % at 6 s gives 100 s = 01:40.
  EXPECT_EQ(m_host.estimateText, "00:10:20");
  m_progress.start();
  m_progress.clock().skip(6'000);
  m_progress.zipPercent(6);
  EXPECT_EQ(m_host.estimateText, "00:01:40");
  EXPECT_EQ(m_host.lastPercent, 6);
}

TEST_F(RunProgressTest, AKeyInTheProgressBoxAsksAndNoReopensTheBox) {
  // The host reports a key at the first check. Answering no continues the run, reopens the box
  // with the same text, and still reports 1/4 = 25 %. A yes makes zipPercent return true.
  m_host.stopAtCheck = 1;
  m_host.answerYes = false;
  EXPECT_FALSE(m_progress.afterItem(1, 4));
  EXPECT_EQ(m_host.questions, QStringList{texts::abandonQuestion()});
  EXPECT_EQ(m_host.progressTexts, (QStringList{"texte", "texte"}));
  EXPECT_EQ(m_host.lastPercent, 25);
  m_host.checks = 0;
  m_host.answerYes = true;
  EXPECT_TRUE(m_progress.zipPercent(50));
}

TEST(RunClockTest, FormatsHoursOfTheDay) {
  EXPECT_EQ(RunClock::format(0), "00:00:00");
  // Milliseconds are dropped: 3 725 s is 1 h 2 min 5 s. Hours wrap at 24, so 25 h 61 s shows as
  // 01:01:01.
  EXPECT_EQ(RunClock::format(3'725'999), "01:02:05");
  EXPECT_EQ(RunClock::format((25 * 3600 + 61) * 1000), "01:01:01");
}

}  // namespace
}  // namespace brelune::backup
