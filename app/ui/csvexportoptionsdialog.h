#ifndef ZONALYX_CSVEXPORTOPTIONSDIALOG_H
#define ZONALYX_CSVEXPORTOPTIONSDIALOG_H

#include <QDialog>

#include <memory>

namespace Ui {
class CSVExportOptionsDialog;
}

// Asks how to export the electrophoregram: the field delimiter (backslash and t typed for a tab),
// the decimal separator, and whether to a file or the clipboard. The choices stay in the form for
// the next time; those read when a target button was pressed are kept for the exporter.
class CSVExportOptionsDialog : public QDialog {
  Q_OBJECT

public:
  enum class DecimalSeparator { PERIOD = 0, COMMA = 1 };
  Q_ENUM(DecimalSeparator)

  enum class Target { FILE = 0, CLIPBOARD = 1 };

  CSVExportOptionsDialog();
  ~CSVExportOptionsDialog() override;

  DecimalSeparator decimalSeparator() const { return m_decimalSeparator; }
  QString fieldDelimiter() const { return m_fieldDelimiter; }
  Target target() const { return m_target; }

private slots:
  void onToClipboardClicked();
  void onToFileClicked();

private:
  void acceptWithTarget(Target target);

  const std::unique_ptr<Ui::CSVExportOptionsDialog> ui;
  DecimalSeparator m_decimalSeparator = DecimalSeparator::PERIOD;
  QString m_fieldDelimiter;
  Target m_target = Target::FILE;
};

#endif // ZONALYX_CSVEXPORTOPTIONSDIALOG_H
