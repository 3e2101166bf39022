#ifndef ZONALYX_MODALBOXANSWERER_H
#define ZONALYX_MODALBOXANSWERER_H

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVector>

#include <functional>

// Answers the modal boxes that the code under test opens: their nested event loop blocks the test
// until a button is pressed. Queue one answer per box before the call that opens it; a timer
// watches QApplication::activeModalWidget() and, for each box that appears, records it and
// presses the button:
//
//   ModalBoxAnswerer answerer;
//   answerer.answerNext(QDialogButtonBox::Ok);
//   window.calculate();                       // shows a warning box and waits
//   QCOMPARE(answerer.boxes().size(), 1);
//   QCOMPARE(answerer.boxes().at(0).title, QStringLiteral("Calculation failed"));
//
// A modal widget that is already open when an answer is queued (the dialog under test) is not
// answered. Boxes that an answer opens (a dialog that refuses its input) are answered in turn.
// A box without the button asked for is rejected and recorded with pressed false, so that the
// test fails instead of hanging.
//
// A dialog that needs more than a button (fill it in, press a button of its own) gets an action:
//
//   answerer.actOnNext([](QWidget *dialog) { ...; dialog-side checks; ... ->click(); });
class ModalBoxAnswerer : public QObject {
  Q_OBJECT

public:
  struct Box {
    QString title;
    QString text;            // a message box's text; empty for other dialogs
    QString informativeText; // a message box's informative text
    QMessageBox::Icon icon;  // NoIcon for other dialogs
    bool pressed;            // the button asked for was there and was pressed
  };

  explicit ModalBoxAnswerer(QObject *parent = nullptr);

  void answerNext(QDialogButtonBox::StandardButton button);
  // Runs action on the next box instead of pressing a standard button; it is recorded with
  // pressed true. The action should close the box; one left open takes the next answer.
  void actOnNext(std::function<void(QWidget *)> action);

  // Modal widgets that inherit the class \p type close by themselves (the progress dialog of a
  // calculation): they take no answer and are not recorded.
  void passOver(const QMetaObject &type);

  // The boxes answered so far, in order.
  const QVector<Box> &boxes() const { return m_boxes; }
  // Answers queued for boxes that have not appeared yet.
  int pendingAnswers() const { return m_answers.size(); }

private slots:
  void answerActiveModalWidget();

private:
  void queue(std::function<bool(QWidget *)> answer);

  QTimer m_timer;
  // Each answer presses a button or acts, and tells whether it could.
  QVector<std::function<bool(QWidget *)>> m_answers;
  QPointer<QWidget> m_openBeforehand;
  QVector<QPointer<QWidget>> m_answering; // boxes whose answers are on their way or running
  QVector<Box> m_boxes;
  QVector<const QMetaObject *> m_passedOver;
};

#endif // ZONALYX_MODALBOXANSWERER_H
