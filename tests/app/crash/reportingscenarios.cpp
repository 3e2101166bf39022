/*
 * Runs one named scenario inside a QApplication with crash reporting installed, and parses the
 * dialogs that such a run printed. runReportingScenario creates the application, installs the
 * handler, starts a timer that answers crash dialogs and then calls the scenario, which enters the
 * event loop except when it looks for a previous crash. The timer prints a dialog's parts between
 * fixed markers, and printedDialogs expects the same markers in the same order.
 */
#include "reportingscenarios.h"

#include "crashchild.h"
#include "crashfunctions.h"
#include "crashhandlerdialog.h"
#include "crashreporting.h"
#include "privatefile.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <unistd.h>

const char CHECKED_LINE[] = "checked\n";

namespace {

const char DIALOG_BEGIN[] = "=== dialog\n";
const char MESSAGE_BEGIN[] = "\n=== message\n";
const char BACKTRACE_BEGIN[] = "\n=== backtrace\n";
const char DIALOG_END[] = "\n=== end\n";

void print(const QByteArray &text)
{
  writeFully(STDOUT_FILENO, text.constData(), static_cast<std::size_t>(text.size()));
}

/* Prints each crash dialog once it is the active modal window, then presses its OK. */
void answerCrashDialogs()
{
  // The application owns the timer, so it has to exist before this call.
  auto *timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, [] {
    // The cast gives null both when no modal window is active and when it is of another class; the
    // next timeout then tries again.
    auto *dialog = qobject_cast<CrashHandlerDialog *>(QApplication::activeModalWidget());
    if (dialog == nullptr)
      return;
    print(DIALOG_BEGIN + dialog->windowTitle().toUtf8() + MESSAGE_BEGIN +
          dialog->findChild<QLabel *>(QStringLiteral("ql_message"))->text().toUtf8() + BACKTRACE_BEGIN +
          dialog->findChild<QTextEdit *>(QStringLiteral("qte_backtrace"))->toPlainText().toUtf8() + DIALOG_END);
    // Pressed after printing, as the click may close the dialog whose widgets were just read.
    dialog->findChild<QPushButton *>(QStringLiteral("qpb_ok"))->click();
  });
  // A modal dialog that runs its own event loop still gets these timeouts, even when
  // application.exec() was not entered.
  timer->start(20);
}

class CrashingThread : public QThread {
public:
  explicit CrashingThread(void (*crash)()) : m_crash(crash) {}

private:
  void run() override { m_crash(); }
  void (*const m_crash)();
};

int crashOnWorker(QApplication &application, void (*crash)())
{
  CrashingThread worker(crash);
  // Returns at once, so this thread reaches its event loop and can serve the dialog while the
  // worker crashes.
  worker.start();
  return application.exec();
}

int crashInGuiSlot(QApplication &application)
{
  // The timer fires once the event loop runs, which puts the fault inside a slot called by Qt and
  // not before exec().
  QTimer::singleShot(0, [] { writeToProtectedPage(protectedPage()); });
  return application.exec();
}

int waitForSignal(QApplication &application)
{
  print(CrashChild::READY_LINE);
  return application.exec();
}

int checkPrevious(QApplication &)
{
  checkPreviousCrash();
  print(CHECKED_LINE);
  // This scenario ends by returning, so the handler is removed while the application object still
  // exists.
  uninstallCrashHandler();
  return 0;
}

struct Scenario {
  const char *name;
  int (*run)(QApplication &application);
};

const Scenario SCENARIOS[] = {
    {"worker-fault",
     [](QApplication &application) {
       return crashOnWorker(application, [] { writeToProtectedPage(protectedPage()); });
     }},
    {"worker-throw", [](QApplication &application) { return crashOnWorker(application, throwUncaught); }},
    {"gui-fault", crashInGuiSlot},
    {"gui-idle", waitForSignal},
    {"previous", checkPrevious},
};

} // namespace

int runReportingScenario(int argc, char **argv, const char *name)
{
  for (const Scenario &scenario : SCENARIOS) {
    if (std::strcmp(scenario.name, name) != 0)
      continue;
    QApplication application(argc, argv);
    // A failed install gives 3, to tell it from the 2 of an unknown name.
    if (!installCrashHandler())
      return 3;
    answerCrashDialogs();
    return scenario.run(application);
  }
  std::fprintf(stderr, "no crash reporting scenario %s\n", name);
  return 2;
}

// For "=== dialog\nT\n=== message\n" the title starts at 11 and the message marker is at 12, so
// the title is "T"; the message starts at 25, behind the 13 characters of its marker.
QVector<PrintedDialog> printedDialogs(const QByteArray &output)
{
  QVector<PrintedDialog> dialogs;
  int begin = output.indexOf(DIALOG_BEGIN);
  while (begin >= 0) {
    const int titleStart = begin + int(std::strlen(DIALOG_BEGIN));
    const int message = output.indexOf(MESSAGE_BEGIN, titleStart);
    const int backtrace = output.indexOf(BACKTRACE_BEGIN, message);
    const int end = output.indexOf(DIALOG_END, backtrace);
    // All three positions are checked before any text is cut. An incomplete dialog ends the
    // parsing, and those read before it are kept.
    if (message < 0 || backtrace < 0 || end < 0)
      break;
    const int messageStart = message + int(std::strlen(MESSAGE_BEGIN));
    const int backtraceStart = backtrace + int(std::strlen(BACKTRACE_BEGIN));
    dialogs.append({output.mid(titleStart, message - titleStart), output.mid(messageStart, backtrace - messageStart),
                    output.mid(backtraceStart, end - backtraceStart)});
    begin = output.indexOf(DIALOG_BEGIN, end);
  }
  return dialogs;
}
