/*
 * Fills the labels that show an update check's outcome. The constructor shows the installed
 * version, which later results leave alone. setResult clears what an earlier result may have left,
 * then hands the case to showUpdate or showFailure, or writes the up-to-date texts itself.
 */
#include "softwareupdatewidget.h"

#include <QUrl>

#include "globals.h"
#include "softwareupdateresult.h"
#include "ui_softwareupdatewidget.h"

namespace {

QString versionText(const int major, const int minor, const QString &revision)
{
  // The three texts are inserted in one pass, so a percent sign in the revision is not taken for a
  // marker. 6, 0 and "g3" give "6.0g3".
  return QStringLiteral("%1.%2%3").arg(QString::number(major), QString::number(minor), revision);
}

// The label opens its links on the desktop, so a manifest may only point it at a web page.
bool isWebLink(const QString &link)
{
  // QUrl lower-cases the scheme, so "HTTPS:" passes too; a link without a scheme yields an empty
  // one and is refused.
  const QString scheme = QUrl(link).scheme();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace

SoftwareUpdateWidget::SoftwareUpdateWidget(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::SoftwareUpdateWidget>())
{
  m_ui->setupUi(this);

  m_ui->ql_result->setText(tr("Check was not performed yet"));
  m_ui->ql_installedVersion->setText(
      versionText(Globals::VERSION_MAJOR, Globals::VERSION_MINOR, Globals::revisionString()));
  m_ui->ql_newVersion->clear();
  m_ui->ql_extraInfo->clear();
  m_ui->ql_link->clear();
}

// Defined here because destroying the unique_ptr needs the complete form class.
SoftwareUpdateWidget::~SoftwareUpdateWidget() = default;

void SoftwareUpdateWidget::setResult(const SoftwareUpdateResult &result)
{
  // Only showUpdate fills the link again. Without this reset, a failure that follows a found
  // update would still offer the old download.
  m_ui->ql_link->clear();
  m_ui->ql_link->setOpenExternalLinks(false);
  m_ui->ql_extraInfo->clear();

  switch (result.kind) {
  case SoftwareUpdateResult::CHECKED:
    if (result.updateAvailable) {
      showUpdate(result);
    } else {
      m_ui->ql_result->setText(tr("%1 is up to date").arg(Globals::softwareName()));
      m_ui->ql_newVersion->setText(tr("(none available)"));
    }
    break;
  case SoftwareUpdateResult::FAILED:
    showFailure(tr("Error occured during update check"), result.errorText);
    break;
  case SoftwareUpdateResult::NETWORK_ERROR:
    showFailure(tr("Network error occured during update check"), result.errorText);
    break;
  case SoftwareUpdateResult::NO_DATA:
    showFailure(tr("Update check did not return any data"), result.errorText);
    break;
  }
}

void SoftwareUpdateWidget::showUpdate(const SoftwareUpdateResult &result)
{
  m_ui->ql_result->setText(tr("Update for %1 is available").arg(Globals::softwareName()));
  m_ui->ql_newVersion->setText(versionText(result.versionMajor, result.versionMinor, result.revision));
  m_ui->ql_extraInfo->setText(severityText(result.severity));

  if (isWebLink(result.downloadLink)) {
    // Both markers receive the same escaped link. Escaping keeps a quote or angle bracket in it
    // from ending the attribute or starting a tag.
    m_ui->ql_link->setText(
        tr("Download new version from:<br /><a href=\"%1\">%1</a>").arg(result.downloadLink.toHtmlEscaped()));
    m_ui->ql_link->setOpenExternalLinks(true);
  }
}

void SoftwareUpdateWidget::showFailure(const QString &summary, const QString &errorText)
{
  m_ui->ql_result->setText(summary);
  m_ui->ql_extraInfo->setText(errorText);
  m_ui->ql_newVersion->setText(tr("(unknown)"));
}

QString SoftwareUpdateWidget::severityText(const int severity) const
{
  switch (severity) {
  case 0:
    return tr("New version contains new features or minor polishing. Update is recommended but not necessary.");
  case 1:
    return tr("New version contains fixes for issues likely to cause trouble during stanard operation of the "
              "software. Update is highly recommended.");
  // Takes severity 2 and any other value, so an unexpected number gets the most urgent text.
  default:
    return tr("New version contains fixes for critical problems that may lead to incorrect calculations or other "
              "major malfunction. %1 must be updated immediately.")
        .arg(Globals::softwareName());
  }
}
