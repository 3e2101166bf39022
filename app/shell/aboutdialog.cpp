/*
 * Fills the dialog once, in its constructor: the generated form is set up first, then texts,
 * links, logos and one mail label per entry of Globals::DEVELOPERS are put into it. Two sizes
 * follow from fonts: the logo width from the dialog's line height, and the minimum width from the
 * finished Qt version line.
 */
#include "aboutdialog.h"
#include "ui_aboutdialog.h"

#include "globals.h"

#include <libDRIMO/drimo.h>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QSysInfo>

// Resources of a static library are registered explicitly; this cannot live in a namespace.
static void registerLogoResources() { Q_INIT_RESOURCE(aboutdialog); }

namespace {

constexpr char QORVET_LOGO[] = ":/images/res/QORVET_logo_velke.png";
constexpr char PELAR_LOGO[] = ":/images/res/pelartransp3.png";

// The address is escaped because it lands in rich text twice, as link target and as visible text.
QString linkTo(const QString &site) { return QStringLiteral("<a href=\"%1\">%1</a>").arg(site.toHtmlEscaped()); }

QPixmap scaledLogo(const char *resource, const int width)
{
  return QPixmap(QString::fromLatin1(resource)).scaledToWidth(width, Qt::FastTransformation);
}

void showLogo(QLabel *label, const QPixmap &logo)
{
  label->setText(QString());
  label->setPixmap(logo);
}

} // namespace

AboutDialog::AboutDialog() : QDialog(nullptr), m_ui(std::make_unique<Ui::AboutDialog>())
{
  m_ui->setupUi(this);
  // The ":/images" paths resolve only after this registration, so it must come before the logos
  // are loaded.
  registerLogoResources();

  m_ui->ql_pelarLink->setOpenExternalLinks(true);
  m_ui->ql_qorvetLink->setOpenExternalLinks(true);

  m_ui->ql_sotfwareName->setText(Globals::versionString());
  m_ui->ql_pelarLink->setText(linkTo(Globals::pelarSiteLink()));
  m_ui->ql_qorvetLink->setText(linkTo(Globals::qorvetSiteLink()));
  m_ui->ql_thankYouQt->setText(
      tr("Based on Qt libraries. Version in use: %1 (%2 %3)")
          .arg(QString::fromLatin1(qVersion()), QGuiApplication::platformName(), QSysInfo::buildCpuArchitecture()));

  // A line height of 15 gives 93.75, so both logos become 93 pixels wide; their heights follow
  // from the aspect ratio.
  const int width = logoWidth(fontMetrics().height());
  m_qorvetLogo = scaledLogo(QORVET_LOGO, width);
  showLogo(m_ui->ql_qorvetLogo, m_qorvetLogo);
  m_pelarLogo = scaledLogo(PELAR_LOGO, width);
  showLogo(m_ui->ql_pelarLogo, m_pelarLogo);

  for (const Globals::Developer &developer : Globals::DEVELOPERS) {
    // The dialog is the parent and deletes these labels.
    auto *label = new QLabel(Globals::makeMailToLink(developer), this);
    label->setAlignment(Qt::AlignHCenter);
    label->setOpenExternalLinks(true);
    m_ui->qvlay_authors->addWidget(label);
  }

  // Measured only now, since the width depends on the text set above.
  const QFontMetricsF qtLineMetrics(m_ui->ql_thankYouQt->font());
  setMinimumWidth(minimumWidthFor(qtLineMetrics.boundingRect(m_ui->ql_thankYouQt->text()).width()));

  m_ui->ql_drimoVersion->setText(
      tr("DRIMO library version: %1").arg(QString::fromUtf8(QORVET::DRIMO::versionString())));

  connect(m_ui->qpb_close, &QPushButton::clicked, this, &QDialog::accept);
}

AboutDialog::~AboutDialog() = default;

int AboutDialog::logoWidth(const int lineHeight) { return static_cast<int>(lineHeight * 0.0625 * 100.0); }

int AboutDialog::minimumWidthFor(const qreal qtLineWidth) { return static_cast<int>(qtLineWidth * 1.15); }
