// The Yes/No question: what each answer gives, the default button, and texts that a file or the
// user supplied shown as they are.

#include "questionbox.h"

#include "modalboxanswerer.h"
#include "testmain.h"

#include <QLabel>
#include <QPushButton>

// Needed for the button column of answers(); QFETCH can only read registered types.
Q_DECLARE_METATYPE(QDialogButtonBox::StandardButton)

class QuestionBoxTest : public QObject {
  Q_OBJECT

private slots:
  void answers_data();
  void answers();
  void defaultButtonIsTheOneAsked();
  void textsArePlain();
};

void QuestionBoxTest::answers_data()
{
  QTest::addColumn<QDialogButtonBox::StandardButton>("pressed");
  QTest::addColumn<bool>("yes");

  QTest::newRow("Yes") << QDialogButtonBox::Yes << true;
  QTest::newRow("No") << QDialogButtonBox::No << false;
  // NoButton is a marker for this test: no button is pressed, the box is closed with Escape
  // instead.
  QTest::newRow("closed") << QDialogButtonBox::NoButton << false;
}

void QuestionBoxTest::answers()
{
  QFETCH(QDialogButtonBox::StandardButton, pressed);
  QFETCH(bool, yes);

  ModalBoxAnswerer answerer;
  // The reaction must be queued before answeredYes(), which returns only when the modal box has
  // been answered.
  if (pressed == QDialogButtonBox::NoButton)
    answerer.actOnNext([](QWidget *box) { QTest::keyClick(box, Qt::Key_Escape); });
  else
    answerer.answerNext(pressed);

  QCOMPARE(answeredYes(QMessageBox::Question, "Title", "Text", "More"), yes);

  QCOMPARE(answerer.boxes().size(), 1);
  const ModalBoxAnswerer::Box box = answerer.boxes().at(0);
  QCOMPARE(box.title, QStringLiteral("Title"));
  QCOMPARE(box.text, QStringLiteral("Text"));
  QCOMPARE(box.informativeText, QStringLiteral("More"));
  QCOMPARE(box.icon, QMessageBox::Question);
}

void QuestionBoxTest::defaultButtonIsTheOneAsked()
{
  ModalBoxAnswerer answerer;
  QMessageBox::StandardButton shown = QMessageBox::NoButton;
  // The box can be looked at only while it is open, so the default button is read in the callback
  // and kept for the comparison afterwards.
  answerer.actOnNext([&shown](QWidget *widget) {
    auto *box = qobject_cast<QMessageBox *>(widget);
    shown = box->standardButton(box->defaultButton());
    QTest::keyClick(box, Qt::Key_Return); // presses the default button
  });

  // No is asked for as the default, so Return has to give false.
  const bool yes = answeredYes(QMessageBox::Warning, "Title", "Text", QString(), QMessageBox::No);

  QCOMPARE(shown, QMessageBox::No);
  QVERIFY(!yes);
}

void QuestionBoxTest::textsArePlain()
{
  ModalBoxAnswerer answerer;
  QStringList shown;
  answerer.actOnNext([&shown](QWidget *widget) {
    for (const QLabel *label : widget->findChildren<QLabel *>()) {
      // Labels without text, such as the one for the icon, are passed over.
      if (!label->text().isEmpty())
        shown << label->text() + (label->textFormat() == Qt::PlainText ? " plain" : " not plain");
    }
    // Closes the box, so that answeredYes() can return.
    qobject_cast<QMessageBox *>(widget)->button(QMessageBox::No)->click();
  });

  answeredYes(QMessageBox::Question, "Title", "Delete <b>x</b>?", "Overwrite existing file <i>y</i>?");

  // The order in which findChildren() gives the labels is not part of the check.
  shown.sort();
  QCOMPARE(shown, (QStringList{"Delete <b>x</b>? plain", "Overwrite existing file <i>y</i>? plain"}));
}

ZLX_TEST_MAIN(QuestionBoxTest)

#include "questionboxtest.moc"
