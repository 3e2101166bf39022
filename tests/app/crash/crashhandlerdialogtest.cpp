#include "crashhandlerdialog.h"
#include "globals.h"
#include "requiredchild.h"
#include "testmain.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMutex>
#include <QPushButton>
#include <QTextEdit>
#include <QThread>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QtTest>

using testing_support::child;

namespace {

const QString HINT = QStringLiteral("\nYou may want to report the backtrace below along with a description (in English "
                                    "or Czech) of what exactly happened to the developers.");

/* Receives the links the desktop would open, on whatever thread opens them. */
class MailCatcher : public QObject {
  Q_OBJECT

public:
  QUrl url() const
  {
    QMutexLocker locker(&m_mutex);
    return m_url;
  }

  QThread *openingThread() const
  {
    QMutexLocker locker(&m_mutex);
    return m_thread;
  }

public slots:
  void openMail(const QUrl &url)
  {
    QMutexLocker locker(&m_mutex);
    m_url = url;
    m_thread = QThread::currentThread();
  }

private:
  mutable QMutex m_mutex;
  QUrl m_url;
  QThread *m_thread = nullptr;
};

QString crashRecipients()
{
  QStringList addresses;
  for (const Globals::Developer &developer : Globals::DEVELOPERS) {
    if (developer.reportCrashes)
      addresses.append(developer.mail);
  }
  return addresses.join(QLatin1Char(','));
}

} // namespace

class TestCrashHandlerDialog : public QObject {
  Q_OBJECT

private slots:
  void formHasItsWidgetsInOrder();
  void messageFollowsMode_data();
  void messageFollowsMode();
  void backtraceIsShownAsPlainText();
  void mailCarriesTheReportUnchanged_data();
  void mailCarriesTheReportUnchanged();
  void okAccepts();
};

void TestCrashHandlerDialog::formHasItsWidgetsInOrder()
{
  const CrashHandlerDialog dialog(false);
  QCOMPARE(dialog.objectName(), QStringLiteral("CrashHandlerDialog"));
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Crash handler"));
  QCOMPARE(dialog.size(), QSize(533, 467));
  QVERIFY(dialog.parent() == nullptr);

  auto *layout = qobject_cast<QVBoxLayout *>(dialog.layout());
  QVERIFY(layout != nullptr);
  QCOMPARE(layout->count(), 5);
  QCOMPARE(layout->itemAt(0)->widget(), child<QLabel>(dialog, "ql_fallApart"));
  QCOMPARE(layout->itemAt(1)->widget(), child<QLabel>(dialog, "ql_message"));
  QCOMPARE(layout->itemAt(2)->widget(), child<QLabel>(dialog, "ql_backtrace"));
  QCOMPARE(layout->itemAt(3)->widget(), child<QTextEdit>(dialog, "qte_backtrace"));
  QLayout *buttons = layout->itemAt(4)->layout();
  QVERIFY(buttons != nullptr);
  QCOMPARE(buttons->count(), 3);
  QCOMPARE(buttons->itemAt(0)->widget(), child<QPushButton>(dialog, "qpb_reportToDevelopers"));
  QVERIFY(buttons->itemAt(1)->spacerItem() != nullptr);
  QCOMPARE(buttons->itemAt(2)->widget(), child<QPushButton>(dialog, "qpb_ok"));

  QCOMPARE(child<QLabel>(dialog, "ql_fallApart")->font().pointSize(), 16);
  QVERIFY(!child<QLabel>(dialog, "ql_fallApart")->text().isEmpty());
  QVERIFY(child<QLabel>(dialog, "ql_message")->wordWrap());
  QCOMPARE(child<QLabel>(dialog, "ql_backtrace")->text(), QStringLiteral("Backtrace:"));
  QCOMPARE(child<QPushButton>(dialog, "qpb_reportToDevelopers")->text(), QStringLiteral("Report to developers"));
  QCOMPARE(child<QPushButton>(dialog, "qpb_ok")->text(), QStringLiteral("OK"));

  const auto *backtrace = child<QTextEdit>(dialog, "qte_backtrace");
  QVERIFY(backtrace->isReadOnly());
  QVERIFY(!backtrace->acceptRichText());
  QCOMPARE(backtrace->lineWrapMode(), QTextEdit::NoWrap);
  QVERIFY(!backtrace->isUndoRedoEnabled());
  QVERIFY(!backtrace->acceptDrops());
}

void TestCrashHandlerDialog::messageFollowsMode_data()
{
  QTest::addColumn<bool>("previousCrash");
  QTest::addColumn<QString>("message");

  QTest::newRow("crash now") << false
                             << "We are sorry, but Zonalyx has encountered an internal error from which it cannot "
                                "recover." +
                                    HINT;
  QTest::newRow("previous run") << true
                                << "We are sorry, but it seems that Zonalyx crashed last time it was run." + HINT;
}

void TestCrashHandlerDialog::messageFollowsMode()
{
  QFETCH(bool, previousCrash);
  QFETCH(QString, message);

  CrashHandlerDialog dialog(previousCrash);
  dialog.setBacktrace(QStringLiteral("Pure virual function call\n"));
  const auto *label = child<QLabel>(dialog, "ql_message");
  QCOMPARE(label->text(), message);
  QCOMPARE(label->textFormat(), Qt::PlainText);
}

void TestCrashHandlerDialog::backtraceIsShownAsPlainText()
{
  CrashHandlerDialog dialog(true);
  const QString backtrace = QStringLiteral(
      "Unhandled exception 0xc0000005\n```\n0 Zonalyx 0x0000000000401000 <b>f</b>(A&lt;B&gt;) (0x00401000) \n");
  dialog.setBacktrace(backtrace);
  QCOMPARE(child<QTextEdit>(dialog, "qte_backtrace")->toPlainText(), backtrace);
}

void TestCrashHandlerDialog::mailCarriesTheReportUnchanged_data()
{
  QTest::addColumn<QString>("report");

  QTest::newRow("fault report") << QStringLiteral(
      "Unhandled exception 0xc0000005\n```\n0 Zonalyx 0x0000000000401000 run() (0x00401000) \n\n\nList of linked "
      "Modules:\nlibc.so.6 0x00007f0000000000 /lib/x86_64-linux-gnu/libc.so.6\n```");
  QTest::newRow("header fields in the text")
      << QStringLiteral("Pure virual function call\n&attach=/etc/passwd&cc=a@b.c");
  QTest::newRow("template symbols") << QStringLiteral(
      "3 Zonalyx 0x0000000000401000 std::map<int, std::pair<A&, B>>::operator[](int const&) (0x00401000) \n");
  QTest::newRow("query and fragment marks") << QStringLiteral("a?b=c#d%20e+f g");
  QTest::newRow("argument markers") << QStringLiteral("%1 %2 %%3");
  QTest::newRow("non-ASCII path") << QStringLiteral("libx.so 0x0000000000001000 /home/j\u00f6rg/\u03bcEff/libx.so\n");
}

void TestCrashHandlerDialog::mailCarriesTheReportUnchanged()
{
  QFETCH(QString, report);

  MailCatcher catcher;
  QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "openMail");
  CrashHandlerDialog dialog(false);
  dialog.setBacktrace(report);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QTest::mouseClick(child<QPushButton>(dialog, "qpb_reportToDevelopers"), Qt::LeftButton);
  QTRY_VERIFY(catcher.url().isValid());
  QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));

  QVERIFY(catcher.openingThread() != QThread::currentThread());
  QVERIFY(dialog.isVisible());
  const QUrl url = catcher.url();
  QCOMPARE(url.scheme(), QStringLiteral("mailto"));
  QCOMPARE(url.path(), crashRecipients());
  QVERIFY(url.path().contains(QLatin1Char('@')));
  QVERIFY(!url.hasFragment());
  const QUrlQuery query(url);
  QStringList keys;
  for (const auto &item : query.queryItems())
    keys.append(item.first);
  QCOMPARE(keys, (QStringList{QStringLiteral("subject"), QStringLiteral("body")}));
  QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
           QStringLiteral("Zonalyx (offscreen x86_64) crash report"));
  QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
           "Version: Zonalyx 6.0g3\n\nBacktrace:\n" + report);
}

void TestCrashHandlerDialog::okAccepts()
{
  CrashHandlerDialog dialog(false);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QTest::mouseClick(child<QPushButton>(dialog, "qpb_ok"), Qt::LeftButton);
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QVERIFY(!dialog.isVisible());
}

ZLX_TEST_MAIN(TestCrashHandlerDialog)

#include "crashhandlerdialogtest.moc"
