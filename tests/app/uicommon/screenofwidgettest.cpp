#include "screenofwidget.h"

#include "testmain.h"

#include <QDialog>
#include <QScreen>

class ScreenOfWidgetTest : public QObject {
  Q_OBJECT

private slots:
  void screenOfTheFirstShownWindow();
};

void ScreenOfWidgetTest::screenOfTheFirstShownWindow()
{
  QWidget window;
  auto *child = new QWidget(&window);
  auto *dialog = new QDialog(&window);
  auto *dialogChild = new QWidget(dialog);

  QCOMPARE(screenOfWidget(&window), nullptr); // never shown: no native window yet
  QCOMPARE(screenOfWidget(dialogChild), nullptr);

  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QScreen *const screen = QGuiApplication::primaryScreen();
  QCOMPARE(screenOfWidget(&window), screen);
  QCOMPARE(screenOfWidget(child), screen);
  // A dialog that was never shown has no native window of its own; its parent window's counts.
  QVERIFY(dialog->windowHandle() == nullptr);
  QCOMPARE(screenOfWidget(dialogChild), screen);
  QCOMPARE(screenOfWidget(nullptr), nullptr);
}

ZLX_TEST_MAIN(ScreenOfWidgetTest)
#include "screenofwidgettest.moc"
