/*
 * Leads a signal's points from the options dialog through makeText() to the clipboard or a chosen
 * file. Options are checked before a locale is derived from them, and the text is complete before
 * any target is touched. One object, created by instance() on demand, owns both dialogs; it is
 * deleted when the application is about to quit.
 */
#include "electrophoregramcsvexporter.h"

#include "calculatorinterfaceexception.h"
#include "csvexportoptionsdialog.h"
#include "electrophoregramcsv.h"
#include "warningbox.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>

#include <stdexcept>

namespace {

using DecimalSeparator = CSVExportOptionsDialog::DecimalSeparator;

// Why the options cannot be used; empty when they can.
QString optionsProblem(const QString &delimiter, DecimalSeparator separator)
{
  // An empty delimiter fails here too, and so does a character outside the basic plane, which
  // QString counts as two.
  if (delimiter.size() != 1)
    return QStringLiteral("Invalid field delimiter");
  // Nothing is quoted, so with a comma in both roles 1.5 and 2.5 would run together as 1,5 and 2,5
  // with no way to tell the columns apart.
  if ((delimiter == QLatin1String(".") && separator == DecimalSeparator::PERIOD) ||
      (delimiter == QLatin1String(",") && separator == DecimalSeparator::COMMA))
    return QStringLiteral("Decimal and field separators cannot be the same");
  return QString();
}

QLocale numberLocale(DecimalSeparator separator)
{
  // There is no default branch: a value outside the two cases reaches the throw below instead of
  // silently getting some locale.
  switch (separator) {
  case DecimalSeparator::PERIOD:
    return QLocale::c();
  case DecimalSeparator::COMMA:
    return QLocale(QLocale::Czech);
  }
  throw std::runtime_error("Unhandled decimal separator value");
}

} // namespace

ElectrophoregramCSVExporter *ElectrophoregramCSVExporter::s_instance = nullptr;

ElectrophoregramCSVExporter::ElectrophoregramCSVExporter()
    : m_fileDialog(std::make_unique<QFileDialog>(nullptr, QString(), QString(), QString())),
      m_optionsDialog(std::make_unique<CSVExportOptionsDialog>())
{
  m_fileDialog->setAcceptMode(QFileDialog::AcceptSave);
  m_fileDialog->setNameFilter(QStringLiteral("CSV file (*.csv)"));
  // Parentless dialogs must go before the application object does.
  m_quitConnection = QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
    delete s_instance;
    // Cleared so that instance() cannot return the deleted object.
    s_instance = nullptr;
  });
}

// The lambda was connected without a receiver object, so the connection does not end with this
// object by itself.
ElectrophoregramCSVExporter::~ElectrophoregramCSVExporter() { QObject::disconnect(m_quitConnection); }

ElectrophoregramCSVExporter &ElectrophoregramCSVExporter::instance()
{
  if (s_instance == nullptr)
    s_instance = new ElectrophoregramCSVExporter();
  return *s_instance;
}

void ElectrophoregramCSVExporter::exportSignal(const QVector<QPointF> &points,
                                               const std::vector<CalculatorInterface::TimeDependentZoneInformation> &,
                                               const CalculatorInterface::Signal &signal)
{
  // Of the signal only the y-axis title is used; it heads the second column.
  instance().exportPoints(points, signal.yAxisTitle);
}

void ElectrophoregramCSVExporter::exportPoints(const QVector<QPointF> &points, const QString &valueTitle)
{
  if (!askForOptions())
    return;
  const QLocale locale = numberLocale(m_optionsDialog->decimalSeparator());
  const QString text = ElectrophoregramCSV::makeText(points, valueTitle, m_optionsDialog->fieldDelimiter(), locale);

  if (m_optionsDialog->target() == CSVExportOptionsDialog::Target::CLIPBOARD)
    QApplication::clipboard()->setText(text, QClipboard::Clipboard);
  else
    writeToFile(text);
}

bool ElectrophoregramCSVExporter::askForOptions()
{
  // The same dialog object is run again after a warning; only a cancel or a usable choice leaves
  // the loop.
  while (m_optionsDialog->exec() == QDialog::Accepted) {
    const QString problem = optionsProblem(m_optionsDialog->fieldDelimiter(), m_optionsDialog->decimalSeparator());
    if (problem.isEmpty())
      return true;
    showWarningBox(nullptr, QStringLiteral("Invalid export options"), problem);
  }
  return false;
}

void ElectrophoregramCSVExporter::writeToFile(const QString &text)
{
  // Cancelling here drops the finished text without a message.
  if (m_fileDialog->exec() != QDialog::Accepted)
    return;
  const QStringList files = m_fileDialog->selectedFiles();
  if (files.isEmpty())
    return;
  if (!ElectrophoregramCSV::writeFile(files.first(), text))
    throw CalculatorInterfaceException("Cannot open output file", 0);
}
