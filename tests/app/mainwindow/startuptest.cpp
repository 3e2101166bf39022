// The program's start-up and shutdown as main runs them, until the user closes the main window:
// the database warning once the window shows, the exit question, and the settings store gone
// afterwards.

#include "globalsettings.h"
#include "modalboxanswerer.h"
#include "startedcomposition.h"
#include "testmain.h"
#include "zlxmainwindow.h"
#include "zonalyxstartup.h"

#include <QApplication>
#include <QTimer>

using testing_support::ConstituentDatabase;

// Lets the enum travel in a QVariant, which the data table's column and QFETCH need.
Q_DECLARE_METATYPE(ConstituentDatabase)

class StartupTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void runsUntilTheWindowIsClosed_data();
  void runsUntilTheWindowIsClosed();
};

void StartupTest::initTestCase() { QVERIFY(testing_support::copyShippedDatabase(ZLX_SHIPPED_DATABASE)); }

// Each row gives the titles of the boxes expected, in the order they must appear; without a
// database the warning comes before the exit question.
void StartupTest::runsUntilTheWindowIsClosed_data()
{
  QTest::addColumn<ConstituentDatabase>("database");
  QTest::addColumn<QStringList>("titles");

  QTest::newRow("shipped database") << ConstituentDatabase::SHIPPED_COPY << QStringList{"Confirm action"};
  QTest::newRow("no database") << ConstituentDatabase::NONE << QStringList{"Database error", "Confirm action"};
}

void StartupTest::runsUntilTheWindowIsClosed()
{
  QFETCH(ConstituentDatabase, database);
  QFETCH(QStringList, titles);

  // Has to come before runZonalyx, which does not return until the window is closed.
  testing_support::chooseConstituentDatabase(database);
  ModalBoxAnswerer answerer;
  if (database == ConstituentDatabase::NONE)
    answerer.answerNext(QDialogButtonBox::Ok);
  answerer.answerNext(QDialogButtonBox::Yes);
  // The user closes the window once it is there.
  QTimer closer;
  closer.setInterval(50);
  // runZonalyx blocks, so only a timer can act on the window. An open modal box holds the close
  // back, so the database warning is answered first. The timer stops before close(), because the
  // exit question runs an event loop in which it would go on firing.
  connect(&closer, &QTimer::timeout, [&closer]() {
    for (QWidget *widget : QApplication::topLevelWidgets()) {
      auto *window = qobject_cast<ZLXMainWindow *>(widget);
      if (window != nullptr && window->isVisible() && QApplication::activeModalWidget() == nullptr) {
        closer.stop();
        window->close();
      }
    }
  });
  closer.start();

  QCOMPARE(runZonalyx(*qApp), 0);

  QStringList shown;
  for (const ModalBoxAnswerer::Box &box : answerer.boxes())
    shown << box.title;
  QCOMPARE(shown, titles);
  // Once runZonalyx returns, neither the settings store nor a main window may be left.
  QVERIFY(globalSettings == nullptr);
  for (QWidget *widget : QApplication::topLevelWidgets())
    QVERIFY(qobject_cast<ZLXMainWindow *>(widget) == nullptr);
}

ZLX_TEST_MAIN(StartupTest)

#include "startuptest.moc"
