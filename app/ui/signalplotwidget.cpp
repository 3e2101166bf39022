/*
 * Draws one signal curve with Qwt, lets the user zoom into it and names the zones under the
 * pointer. setSignal hands the points to the curve and keeps its own copy of them and of the
 * zones; mouse moves on the canvas then pass through onPointHovered, sampleIndex and zonesAt to a
 * tooltip. Edited plot parameters are written to the owner's model before replotElectrophoregram
 * goes out. The widget calculates no signal itself: it only asks for a replot, and new points come
 * in through setSignal.
 */
#include "signalplotwidget.h"
#include "ui_signalplotwidget.h"

#include "doubleclickableqwtplotzoomer.h"
#include "floatingvaluedelegate.h"
#include "ploteventfilter.h"

#include <QDataWidgetMapper>
#include <QTextDocument>
#include <QToolTip>
#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_map.h>
#include <qwt_text.h>

#include <cmath>

namespace {

constexpr int MINIMUM_HEIGHT = 20;

// The colour of each kind of signal; false for a kind without one.
bool penColour(CalculatorInterface::SignalTypes type, QColor &colour)
{
  switch (type) {
  case CalculatorInterface::CONDUCTIVITY:
    colour = Qt::blue;
    return true;
  case CalculatorInterface::PH_RESPONSE:
    colour = QColor(171, 109, 21);
    return true;
  case CalculatorInterface::ALL_ANALYTES:
    colour = QColor(0, 135, 38);
    return true;
  case CalculatorInterface::CONCENTRATION:
    colour = Qt::red;
    return true;
  }
  // The colour is left untouched here, and setSignal then keeps the pen of the signal before.
  return false;
}

// The enumerator's value is the model column that its field is mapped to: 0 for the cutoff, 1 for
// the injection zone length.
int column(SignalPlotWidget::PlotParamsItems item) { return static_cast<int>(item); }

} // namespace

SignalPlotWidget::SignalPlotWidget(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::SignalPlotWidget>()),
      m_fltDelegate(new FloatingValueDelegate(false, this))
{
  ui->setupUi(this);

  m_plot = new QwtPlot(this);
  m_plot->setCanvasBackground(QBrush(Qt::white, Qt::SolidPattern));
  m_plot->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

  m_plotCurve = new QwtPlotCurve(QString());
  m_plotCurve->attach(m_plot); // owned by the plot

  m_plotZoomer = new DoubleClickableQwtPlotZoomer(m_plot->canvas(), true); // a child of the canvas
  // Takes the right button away from MouseSelect2, which would zoom straight back to the base.
  m_plotZoomer->setMousePattern(QwtEventPattern::MouseSelect2, Qt::NoButton);
  // An always shown tracker also makes the canvas report every mouse move, for the hover tooltip.
  m_plotZoomer->setTrackerMode(QwtPicker::AlwaysOn);
  m_plotZoomer->setMousePattern(QwtEventPattern::MouseSelect3, Qt::LeftButton, Qt::ShiftModifier);

  m_plotParamsMapper = new QDataWidgetMapper(this);

  // The mouse events go to the canvas and not to this widget, so a filter on the canvas has to
  // pass the moves on, in canvas coordinates.
  auto *filter = new PlotEventFilter(this);
  m_plot->canvas()->installEventFilter(filter);
  connect(filter, &PlotEventFilter::mouseMoved, this, &SignalPlotWidget::onPointHovered);

  ui->verticalLayout->insertWidget(1, m_plot);
  m_plot->setAxisTitle(QwtPlot::xBottom, QStringLiteral("time (min)"));
  // An explicit minimum overrides the larger one that the plot and the layout would ask for, so a
  // splitter can squeeze the plot down to this height. Both the plot and the widget need it.
  m_plot->setMinimumHeight(MINIMUM_HEIGHT);
  setMinimumHeight(MINIMUM_HEIGHT);

  connect(ui->qpb_replot, &QPushButton::clicked, this, &SignalPlotWidget::onTriggerReplotElectrophoregram);
  // activated comes only from a choice by the user, so refilling the list or selecting a row from
  // code starts no replot.
  connect(ui->qcbox_signal, QOverload<int>::of(&QComboBox::activated), this,
          &SignalPlotWidget::onTriggerReplotElectrophoregram);
  // Slots run in the order of their connection: the cutoff field is enabled or disabled first,
  // then the replot is asked for.
  connect(ui->qcb_autoPlotCutoff, &QCheckBox::stateChanged, this, &SignalPlotWidget::onAutoPlotCutoffStateChanged);
  connect(ui->qcb_autoPlotCutoff, &QCheckBox::stateChanged, this, &SignalPlotWidget::onPlottingParametersChanged);
  connect(ui->qle_plotCutoff, &FloatingValueLineEdit::valueChanged, this,
          &SignalPlotWidget::onPlottingParametersChanged);
  connect(ui->qle_injZoneLength, &FloatingValueLineEdit::valueChanged, this,
          &SignalPlotWidget::onPlottingParametersChanged);

  // stateChanged tells only of changes, so the state that the form starts with is applied by hand.
  ui->qle_plotCutoff->setEnabled(!ui->qcb_autoPlotCutoff->isChecked());
}

SignalPlotWidget::~SignalPlotWidget()
{
  // A field with the focus reports its value when the window goes and takes the focus away, after this
  // part of the widget is gone.
  disconnect(ui->qle_plotCutoff, nullptr, this, nullptr);
  disconnect(ui->qle_injZoneLength, nullptr, this, nullptr);
}

QComboBox *SignalPlotWidget::signalComboBox() const { return ui->qcbox_signal; }

bool SignalPlotWidget::isPlotCutoffAutomatic() const { return ui->qcb_autoPlotCutoff->isChecked(); }

// The order matters: setting a model clears the mappings to an earlier one, and the fields show no
// values until toFirst() moves the mapper to row 0.
void SignalPlotWidget::setPlotParametersModel(QAbstractItemModel *model)
{
  m_plotParamsMapper->setModel(model);
  m_plotParamsMapper->setItemDelegate(m_fltDelegate);
  m_plotParamsMapper->addMapping(ui->qle_plotCutoff, column(PlotParamsItems::PLOT_CUTOFF));
  m_plotParamsMapper->addMapping(ui->qle_injZoneLength, column(PlotParamsItems::INJECTION_ZONE_LENGTH));
  m_plotParamsMapper->toFirst();
}

void SignalPlotWidget::setSignal(const QVector<QPointF> &points, CalculatorInterface::SignalTypes type,
                                 const QString &yAxisTitle,
                                 const std::vector<CalculatorInterface::TimeDependentZoneInformation> &zones,
                                 bool analytesOnly)
{
  m_plotCurve->setSamples(points);

  QColor colour;
  if (penColour(type, colour)) {
    QPen pen = m_plotCurve->pen(); // keeps its width
    pen.setColor(colour);
    pen.setStyle(Qt::SolidLine);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::BevelJoin);
    m_plotCurve->setPen(pen);
  }

  // The hover tooltip looks up times in this copy; clearSignal empties the curve alone.
  m_signal.assign(points.cbegin(), points.cend());
  m_analytesOnly = analytesOnly;
  m_zones = zones;

  // The title of a concentration signal holds the constituent's name, which is no markup.
  QwtText title = m_plot->axisTitle(QwtPlot::yLeft);
  title.setText(yAxisTitle, QwtText::PlainText);
  m_plot->setAxisTitle(QwtPlot::yLeft, title);

  const QRectF whole = m_plotCurve->boundingRect();
  m_plot->replot();
  // The zoom comes before the new base because setZoomBase unites the base with the range the axes
  // show at that moment. In the other order, the range of the previous signal could widen the
  // base.
  m_plotZoomer->zoom(whole);
  m_plotZoomer->setZoomBase(whole);
}

void SignalPlotWidget::clearSignal()
{
  m_plotCurve->setSamples(QVector<QPointF>());
  m_plot->replot();
}

void SignalPlotWidget::onAutoPlotCutoffStateChanged(int state) { ui->qle_plotCutoff->setEnabled(state != Qt::Checked); }

void SignalPlotWidget::onPlottingParametersChanged()
{
  // The fields are submitted before the signal, so that its receiver finds the new values in the
  // model.
  m_plotParamsMapper->submit();
  emit replotElectrophoregram();
}

void SignalPlotWidget::onTriggerReplotElectrophoregram() { emit replotElectrophoregram(); }

void SignalPlotWidget::onPointHovered(QPoint pos)
{
  // After clearSignal only the curve is empty, so its size is what stops tooltips for a signal no
  // longer drawn. The second test protects sampleIndex, whose size() - 1 would wrap around without
  // points.
  if (m_plotCurve->dataSize() == 0 || m_signal.empty())
    return;

  // The pixel becomes a time, which is then snapped to a kept point, so the zones are those at
  // that point's time. Left or right of the curve, the first or last point counts.
  const double t = m_plot->canvasMap(QwtPlot::xBottom).invTransform(pos.x());
  const QStringList lines = zonesAt(m_signal.at(sampleIndex(t)).x());
  if (lines.isEmpty()) {
    QToolTip::hideText();
    return;
  }
  // Zone names are the user's: never read as markup.
  QToolTip::showText(m_plot->mapToGlobal(pos), Qt::convertFromPlainText(lines.join(QLatin1Char('\n'))), m_plot);
}

size_t SignalPlotWidget::sampleIndex(double t) const
{
  const size_t last = m_signal.size() - 1;
  const double first = m_signal.front().x();
  const double end = m_signal.back().x();
  // Written as a negation so that a NaN also ends at index 0. Together with the next test it rules
  // out a division by zero: if all points had one time, a later t would already have returned the
  // last index.
  if (last == 0 || !(t > first))
    return 0;
  if (t >= end)
    return last;
  // The points are equally spaced in time: (t - first) / step, step = (end - first) / last.
  const auto index = static_cast<size_t>(std::floor((t - first) / (end - first) * static_cast<double>(last)));
  // With 5 points from 0 to 8 min, last is 4 and t = 5 gives 5 / 8 * 4 = 2.5, hence index 2, the
  // point at 4 min.
  return std::min(index, last);
}

QStringList SignalPlotWidget::zonesAt(double t) const
{
  QStringList names;
  for (const CalculatorInterface::TimeDependentZoneInformation &zone : m_zones) {
    if (m_analytesOnly && zone.isSystemZone)
      continue;
    // Both ends count, so zones that overlap or touch are listed together: at t = 3, zones of 2 to
    // 3 and 3 to 4 min both appear.
    if (zone.beginsAt <= t && t <= zone.endsAt)
      names.append(zone.name);
  }
  return names;
}
