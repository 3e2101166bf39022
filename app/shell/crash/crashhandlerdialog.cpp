#include "crashhandlerdialog.h"

#include "globals.h"
#include "ui_crashhandlerdialog.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QStringList>
#include <QSysInfo>

#include <thread>

namespace {

QString crashReportRecipients()
{
  QStringList addresses;
  for (const Globals::Developer &developer : Globals::DEVELOPERS) {
    if (developer.reportCrashes)
      addresses.append(developer.mail);
  }
  return addresses.join(QLatin1Char(','));
}

/* Every part is percent-encoded on its own, so that a "&", "=" or "#" in the report stays in the
 * body instead of adding header fields (cc, bcc, attach) or ending the query. */
QUrl mailLink(const QString &recipients, const QString &subject, const QString &body)
{
  const QByteArray link = "mailto:" + QUrl::toPercentEncoding(recipients, "@,") +
                          "?subject=" + QUrl::toPercentEncoding(subject) + "&body=" + QUrl::toPercentEncoding(body);
  return QUrl::fromEncoded(link, QUrl::StrictMode);
}

} // namespace

CrashHandlerDialog::CrashHandlerDialog(bool previousCrash) : QDialog(nullptr), ui(new Ui::CrashHandlerDialog)
{
  ui->setupUi(this);
  const QString what = previousCrash ? tr("We are sorry, but it seems that %1 crashed last time it was run.")
                                     : tr("We are sorry, but %1 has encountered an internal error from which it "
                                          "cannot recover.");
  const QString hint = tr("\nYou may want to report the backtrace below along with a description (in English or "
                          "Czech) of what exactly happened to the developers.");
  ui->ql_message->setText(what.arg(Globals::softwareName()) + hint);

  connect(ui->qpb_ok, &QPushButton::clicked, this, &CrashHandlerDialog::onOkClicked);
  connect(ui->qpb_reportToDevelopers, &QPushButton::clicked, this, &CrashHandlerDialog::onReportToDevelopersClicked);
}

CrashHandlerDialog::~CrashHandlerDialog() = default;

void CrashHandlerDialog::setBacktrace(const QString &backtrace)
{
  const QString subject =
      QStringLiteral("%1 (%2 %3) crash report")
          .arg(Globals::softwareName(), QGuiApplication::platformName(), QSysInfo::buildCpuArchitecture());
  const QString body = QStringLiteral("Version: %1\n\nBacktrace:\n%2").arg(Globals::versionString(), backtrace);
  m_mailLink = mailLink(crashReportRecipients(), subject, body);
  ui->qte_backtrace->setPlainText(backtrace);
}

void CrashHandlerDialog::onOkClicked() { accept(); }

/* The desktop's mail handler may take its time; the dialog stays responsive meanwhile. In live
 * mode the process may end before the link is opened. */
void CrashHandlerDialog::onReportToDevelopersClicked()
{
  std::thread([link = m_mailLink] { QDesktopServices::openUrl(link); }).detach();
}
