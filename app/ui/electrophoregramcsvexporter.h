#ifndef ZONALYX_ELECTROPHOREGRAMCSVEXPORTER_H
#define ZONALYX_ELECTROPHOREGRAMCSVEXPORTER_H

#include "calculatorinterface.h"

#include <QMetaObject>
#include <QPointF>
#include <QVector>

#include <memory>
#include <vector>

class CSVExportOptionsDialog;
class QFileDialog;

// Exports the points of a signal as CSV text to a file or the clipboard. The options dialog and
// the file dialog are made on the first export and keep what the user chose until the program
// quits.
class ElectrophoregramCSVExporter {
public:
  // Asks for the options (again after a refused choice) and then for the file; a cancelled dialog
  // ends the export without output. The zones are not exported. Raises CalculatorInterfaceException
  // "Cannot open output file" when the file cannot be written, and std::runtime_error for a decimal
  // separator it does not know.
  static void exportSignal(const QVector<QPointF> &points,
                           const std::vector<CalculatorInterface::TimeDependentZoneInformation> &zones,
                           const CalculatorInterface::Signal &signal);

  ~ElectrophoregramCSVExporter();
  ElectrophoregramCSVExporter(const ElectrophoregramCSVExporter &) = delete;
  ElectrophoregramCSVExporter &operator=(const ElectrophoregramCSVExporter &) = delete;

private:
  ElectrophoregramCSVExporter();
  static ElectrophoregramCSVExporter &instance();

  void exportPoints(const QVector<QPointF> &points, const QString &valueTitle);
  // Shows the options dialog until it is cancelled (false) or accepted with usable options.
  bool askForOptions();
  void writeToFile(const QString &text);

  const std::unique_ptr<QFileDialog> m_fileDialog;
  const std::unique_ptr<CSVExportOptionsDialog> m_optionsDialog;
  QMetaObject::Connection m_quitConnection;

  static ElectrophoregramCSVExporter *s_instance;
};

#endif // ZONALYX_ELECTROPHOREGRAMCSVEXPORTER_H
