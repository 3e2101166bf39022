#ifndef ZONALYX_ABOUTDIALOG_H
#define ZONALYX_ABOUTDIALOG_H

#include <QDialog>
#include <QPixmap>

#include <memory>

class QLabel;

namespace Ui {
class AboutDialog;
}

/*!
 * Who made the program and with what: its name and version, the makers and the partner institute
 * with their logos and web links, the developers with mail links, the source of the constituent
 * data, and the versions of Qt and of the model library in use. Links open in the desktop's
 * handlers.
 */
class AboutDialog : public QDialog {
  Q_OBJECT

public:
  AboutDialog();
  ~AboutDialog() override;

  /*! Width of a logo (pixels): 6.25 line heights of the dialog's font, truncated. */
  static int logoWidth(int lineHeight);
  /*! The dialog's least width (pixels): the Qt line's text width and 15 % more, truncated. */
  static int minimumWidthFor(qreal qtLineWidth);

private:
  const std::unique_ptr<Ui::AboutDialog> m_ui;
  // Shown by the logo labels, so they live as long as the dialog.
  QPixmap m_pelarLogo;
  QPixmap m_qorvetLogo;
};

#endif // ZONALYX_ABOUTDIALOG_H
