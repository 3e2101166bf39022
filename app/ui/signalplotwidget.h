#ifndef ZONALYX_SIGNALPLOTWIDGET_H
#define ZONALYX_SIGNALPLOTWIDGET_H

#include "calculatorinterface.h"

#include <QPointF>
#include <QVector>
#include <QWidget>

#include <memory>
#include <vector>

class DoubleClickableQwtPlotZoomer;
class FloatingValueDelegate;
class QAbstractItemModel;
class QComboBox;
class QDataWidgetMapper;
class QwtPlot;
class QwtPlotCurve;

namespace Ui {
class SignalPlotWidget;
}

// The electrophoregram: the signal choice and the two plot parameters above a plot of one curve
// that can be zoomed (drag with the left button; Shift with a left click goes one step back, a
// double click back to the whole curve). Hovering the curve shows which zones lie under the pointer.
class SignalPlotWidget : public QWidget {
  Q_OBJECT

public:
  // The plot parameters, in the order of the owner's vector.
  enum class PlotParamsItems : int {
    PLOT_CUTOFF,          // min
    INJECTION_ZONE_LENGTH // mm
  };
  static constexpr int PLOT_PARAMS_ITEM_COUNT = 2;

  explicit SignalPlotWidget(QWidget *parent = nullptr);
  ~SignalPlotWidget() override;

  // Plots the points (time in min, value) in the colour of the signal type and zooms to them. The
  // zones are kept for the hover tooltip, without system zones when the signal is of analytes only.
  void setSignal(const QVector<QPointF> &points, CalculatorInterface::SignalTypes type, const QString &yAxisTitle,
                 const std::vector<CalculatorInterface::TimeDependentZoneInformation> &zones, bool analytesOnly);
  // Empties the plot; the kept points and zones stay until the next setSignal.
  void clearSignal();

  // The owner gives the signal choice its model and reads the chosen row.
  QComboBox *signalComboBox() const;
  // A checked "Auto": the model chooses the plotted range.
  bool isPlotCutoffAutomatic() const;
  // Binds the two parameter fields to the owner's model over PlotParamsItems.
  void setPlotParametersModel(QAbstractItemModel *model);

signals:
  void replotElectrophoregram();

private slots:
  void onAutoPlotCutoffStateChanged(int state);
  void onPlottingParametersChanged();
  void onPointHovered(QPoint pos);
  void onTriggerReplotElectrophoregram();

private:
  // Index of the kept point nearest below time t (min), within the kept points.
  size_t sampleIndex(double t) const;
  QStringList zonesAt(double t) const;

  const std::unique_ptr<Ui::SignalPlotWidget> ui;
  QwtPlot *m_plot;
  QwtPlotCurve *m_plotCurve;
  DoubleClickableQwtPlotZoomer *m_plotZoomer;
  std::vector<QPointF> m_signal;
  bool m_analytesOnly = false;
  std::vector<CalculatorInterface::TimeDependentZoneInformation> m_zones;
  FloatingValueDelegate *m_fltDelegate;
  QDataWidgetMapper *m_plotParamsMapper;
};

#endif // ZONALYX_SIGNALPLOTWIDGET_H
