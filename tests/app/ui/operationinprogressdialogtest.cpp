/*
 * Checks that a modal progress dialog stays open until its operation reports completion. The
 * central test blocks a worker thread on a semaphore, enters the dialog's modal loop, and lets a
 * timer inside that loop try to close the dialog before it releases the worker. The other tests
 * cover the progress bar's range and a completion that comes before exec().
 */
#include "operationinprogressdialog.h"

#include "testmain.h"

#include <QProgressBar>
#include <QSemaphore>
#include <QThread>
#include <QTimer>

namespace {

// Stands for the calculation: runs on its own thread until the test lets it finish.
class BlockedWorker : public QObject {
  Q_OBJECT

public:
  QSemaphore release;

public slots:
  void process()
  {
    release.acquire();
    emit finished();
  }

signals:
  void finished();
};

} // namespace

class OperationInProgressDialogTest : public QObject {
  Q_OBJECT

private slots:
  void showsABusyIndicator();
  void cannotBeClosedUntilTheWorkerFinishes();
  void execAfterCompletionReturnsAtOnce();
};

void OperationInProgressDialogTest::showsABusyIndicator()
{
  OperationInProgressDialog dialog(QStringLiteral("Calculating..."));
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Calculating..."));
  auto *bar = dialog.findChild<QProgressBar *>(QStringLiteral("qprbar_inProgress"));
  QVERIFY(bar != nullptr);
  // QProgressBar shows a busy indicator instead of a percentage when its minimum and maximum are
  // both 0.
  QCOMPARE(bar->minimum(), 0);
  QCOMPARE(bar->maximum(), 0);
}

// As the main window runs a calculation: the worker's finished reaches the dialog queued.
void OperationInProgressDialogTest::cannotBeClosedUntilTheWorkerFinishes()
{
  OperationInProgressDialog dialog(QStringLiteral("Calculating..."));
  BlockedWorker worker;
  QThread thread;
  worker.moveToThread(&thread);
  connect(&thread, &QThread::started, &worker, &BlockedWorker::process);
  connect(&worker, &BlockedWorker::finished, &dialog, &OperationInProgressDialog::onOperationCompleted,
          Qt::QueuedConnection);

  bool stayedOpen = false;
  // This fires only once exec() runs the event loop. The release has to come last: it lets the
  // worker finish, which ends exec().
  QTimer::singleShot(50, &dialog, [&] {
    QTest::keyClick(&dialog, Qt::Key_Escape);
    const bool closed = dialog.close();
    stayedOpen = !closed && dialog.isVisible() && QApplication::activeModalWidget() == &dialog;
    worker.release.release();
  });
  thread.start();
  const int result = dialog.exec();
  thread.quit();
  // The thread must have ended before the locals go out of scope, since destroying a running
  // QThread aborts the program.
  QVERIFY(thread.wait(5000));

  QVERIFY(stayedOpen);
  QCOMPARE(result, int(QDialog::Accepted));
  QVERIFY(!dialog.isVisible());
}

void OperationInProgressDialogTest::execAfterCompletionReturnsAtOnce()
{
  OperationInProgressDialog dialog(QStringLiteral("Calculating..."));
  dialog.onOperationCompleted();

  bool shown = false;
  QTimer::singleShot(0, &dialog, [&] {
    shown = dialog.isVisible();
    dialog.done(QDialog::Rejected); // would end a loop that had started
  });
  QCOMPARE(dialog.exec(), int(QDialog::Accepted));
  // Gives the pending timer its turn, so that the lambda runs and records whether the dialog was
  // showing.
  QTest::qWait(10);
  QVERIFY(!shown);
}

ZLX_TEST_MAIN(OperationInProgressDialogTest)
#include "operationinprogressdialogtest.moc"
