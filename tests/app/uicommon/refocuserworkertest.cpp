/*
 * Checks that the worker remembers the widget with the focus when it is made, gives the focus back
 * on refocus() and then deletes itself, even if that widget is gone by then.
 */
#include "refocuserworker.h"

#include "testmain.h"

#include <QLineEdit>
#include <QVBoxLayout>

class RefocuserWorkerTest : public QObject {
  Q_OBJECT

private slots:
  void refocusGivesTheFocusBack();
  void refocusAfterTheWidgetWasDeletedOnlyDeletesItself();
};

namespace {

// Two fields in one window; the first one has the focus.
struct TwoFields {
  TwoFields()
  {
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    window.activateWindow();
    first->setFocus();
  }
  QWidget window;
  QLineEdit *first = new QLineEdit;
  QLineEdit *second = new QLineEdit;
};

// deleteLater() waits for the event loop; sending the deferred deletions here makes them happen at
// once, and the QPointer turns null.
bool isDeletedLater(const QPointer<RefocuserWorker> &worker)
{
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return worker.isNull();
}

} // namespace

void RefocuserWorkerTest::refocusGivesTheFocusBack()
{
  TwoFields fields;
  QVERIFY(QTest::qWaitForWindowActive(&fields.window));
  QCOMPARE(QApplication::focusWidget(), fields.first);

  // Must be made before the focus moves, or it would remember the second field.
  QPointer<RefocuserWorker> worker(new RefocuserWorker);
  fields.second->setFocus(); // as the progress dialog of a calculation would take it
  worker->refocus();

  QCOMPARE(QApplication::focusWidget(), fields.first);
  QVERIFY(isDeletedLater(worker));
}

void RefocuserWorkerTest::refocusAfterTheWidgetWasDeletedOnlyDeletesItself()
{
  TwoFields fields;
  QVERIFY(QTest::qWaitForWindowActive(&fields.window));

  QPointer<RefocuserWorker> worker(new RefocuserWorker);
  fields.second->setFocus();
  // The worker must notice that its widget is gone; the focus stays where it was.
  delete fields.first;
  worker->refocus();

  QCOMPARE(QApplication::focusWidget(), fields.second);
  QVERIFY(isDeletedLater(worker));
}

ZLX_TEST_MAIN(RefocuserWorkerTest)
#include "refocuserworkertest.moc"
