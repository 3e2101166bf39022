#ifndef ZONALYX_MAINCONTROLWIDGET_H
#define ZONALYX_MAINCONTROLWIDGET_H

#include <QVector>
#include <QWidget>

#include <memory>

#include "floatmappermodel.h"

class EigenzoneDetailsDialog;
class GDMProxy;
class IonicCompositionDialog;
class NonidealityCorrectionsDialog;
class QDataWidgetMapper;
class QScreen;
class ResultsModels;
namespace BackgroundPropertiesMapping {
class MapperModel;
}

namespace Ui {
class MainControlWidget;
}

// The panel where the user describes the run (capillary, voltage and polarity, electroosmotic flow,
// nonideality corrections) and reads the BGE properties and the system eigenzones of the last
// calculation. It holds the run setup, tells when it changed, and opens the corrections, the
// adjust-pH tool and the two result dialogs.
class MainControlWidget : public QWidget {
  Q_OBJECT

public:
  enum class Polarity : int { POLARITY_POSITIVE, POLARITY_NEGATIVE };
  Q_ENUM(Polarity)

  enum class EOF_Type : int {
    EOF_NONE,
    EOF_MARKER_TIME, // min
    EOF_MOBILITY     // 1e-9 m^2/(V.s)
  };
  Q_ENUM(EOF_Type)

  enum class RunSetupItems : int {
    TOTAL_LENGTH,      // cm
    DETECTOR_POSITION, // cm, the effective length
    DRIVING_VOLTAGE,   // V, a magnitude
    EOF_VALUE          // as the EOF type says
  };
  Q_ENUM(RunSetupItems)

  class RunSetup {
  public:
    double totalLength;      // cm
    double detectorPosition; // cm
    double drivingVoltage;   // V, a magnitude
    bool positiveVoltage;
    bool correctForDebyeHuckel;
    bool correctForOnsagerFuoss;
    bool correctForViscosity;
  };

  class EOFSetup {
  public:
    EOF_Type type;
    double value; // marker time in min or mobility in 1e-9 m^2/(V.s)
  };

  // backgroundProxy edits the BGE; the adjust-pH tool opens only over such a proxy.
  MainControlWidget(GDMProxy &backgroundProxy, ResultsModels &resultsModels, QWidget *parent = nullptr);
  ~MainControlWidget() override;

  // The run setup as it stands, a pending edit of a field committed first.
  RunSetup runSetup();
  // The EOF as it stands, a pending edit of its value committed first.
  EOFSetup eofSetup();
  // Shows a loaded run; eofType holds an EOF_Type (the first type is chosen otherwise).
  void setRunSetup(double eofValue, const RunSetup &runSetup, const QVariant &eofType);

signals:
  // The adjust-pH tool changed the BGE composition.
  void pHAdjusted();
  // A run-setup value changed; invalidate tells that the results need a new calculation.
  void runSetupChanged(bool invalidate);

public slots:
  // The table keeps room for a few eigenzones in the font of the screen the panel is on.
  void onScreenChanged(QScreen *screen);

private slots:
  void onAdjustpHClicked();
  void onBGEIonicCompositionClicked();
  void onEOFCurrentIndexChanged(int idx);
  void onNonidealityCorrectionsClicked();
  void onRunSetupChanged();
  void onShowEigenzoneDetailsClicked();

private:
  void setUpValidators();
  void mapBackgroundProperties();
  void mapRunSetup();
  void fillComboBoxes();
  EOF_Type currentEOFType() const;
  double runSetupValue(RunSetupItems item) const;
  void onRunSetupValuesChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
  // Takes the focus from the entry fields, so that their mapper commits a pending edit.
  void commitRunSetupEdits();

  const std::unique_ptr<Ui::MainControlWidget> m_ui;
  GDMProxy &m_backgroundProxy;
  BackgroundPropertiesMapping::MapperModel *const m_backgroundPropertiesModel;
  QVector<double> m_runSetupValues;
  FloatMapperModel<RunSetupItems> *const m_runSetupModel;
  QDataWidgetMapper *m_runSetupMapper = nullptr;
  NonidealityCorrectionsDialog *m_nonidealityCorrectionsDialog = nullptr;
  IonicCompositionDialog *m_ionicCompositionDialog = nullptr;
  EigenzoneDetailsDialog *m_eigenzoneDetailsDialog = nullptr;
};

#endif // ZONALYX_MAINCONTROLWIDGET_H
