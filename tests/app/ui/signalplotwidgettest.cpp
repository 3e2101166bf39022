/*
 * Drives a signal plot widget through its real child controls and canvas, and checks what it
 * stores, draws and announces. Each test builds its own fixture, which binds the widget to a
 * parameter model over a plain vector and looks up the plot, curve and zoomer inside it. Input
 * goes in as clicks, keys and synthetic mouse events; results are read from the vector, the replot
 * signal, the curve, the zoom stack and the tooltip. Canvas positions are computed from times in
 * minutes through the plot's current scale, so they stay right after zooming.
 */
#include "signalplotwidget.h"

#include "fieldtyping.h"
#include "floatingvaluelineedit.h"
#include "floatmappermodel.h"

#include "requiredchild.h"
#include "testmain.h"
#include "tooltiptext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QToolTip>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_zoomer.h>
#include <qwt_scale_widget.h>
#include <qwt_text.h>

namespace {

using testing_support::tooltipText;
using testing_support::typeAndCommit;
using Zone = CalculatorInterface::TimeDependentZoneInformation;
using PlotParamsModel = FloatMapperModel<SignalPlotWidget::PlotParamsItems>;

// The third argument of the result and the last two are left at zero; the second is the middle of
// the zone, so a zone from 1.5 to 2.5 gets 2.0.
Zone zone(const QString &name, double beginsAt, double endsAt, bool isSystemZone = false)
{
  return {isSystemZone, (beginsAt + endsAt) / 2.0, 0.0, beginsAt, endsAt, name, 0.0, 0.0};
}

// Points once a minute; two analyte zones that overlap and a system zone inside both.
const QVector<QPointF> POINTS{{0.0, 0.1}, {1.0, 0.4}, {2.0, 0.2}, {3.0, 0.3}};
const std::vector<Zone> ZONES{zone("A", 1.5, 2.5), zone("B", 1.8, 3.5), zone("System", 1.9, 2.1, true)};

// The widget as the main window holds it: shown, its parameters bound to a vector of its own.
struct Plot {
  // Item 0 of the vector is the plot cutoff (60) and item 1 the injection zone length (1). The
  // model works on the vector itself, so tests can read a typed value straight from `parameters`.
  Plot() : parameters{60.0, 1.0}
  {
    model.setUnderlyingData(&parameters);
    widget.setPlotParametersModel(&model);
    widget.show();
    plot = widget.findChild<QwtPlot *>();
    curve = static_cast<QwtPlotCurve *>(plot->itemList(QwtPlotItem::Rtti_PlotCurve).value(0));
    zoomer = plot->canvas()->findChild<QwtPlotZoomer *>();
  }
  template <typename T> T *child(const QString &name) const { return testing_support::child<T>(widget, name); }

  QWidget *canvas() const { return plot->canvas(); }
  // The canvas point of time t (min), half-way up.
  QPoint at(double t) const { return QPoint(qRound(plot->transform(QwtPlot::xBottom, t)), canvas()->height() / 2); }
  // No button is held, so this is a hover and not a drag. sendEvent() delivers the event before it
  // returns, and the caller can check the result at once.
  void moveTo(double t) const
  {
    QMouseEvent move(QEvent::MouseMove, at(t), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(canvas(), &move);
  }
  // Drags a zoom rectangle with the left button from time `from` to time `to`, over a band of the canvas.
  void drag(double from, double to) const
  {
    // Starting 40 pixels above the middle and ending 40 below gives the rectangle a height of 80
    // pixels; a purely horizontal drag would enclose no area.
    const QPoint start = at(from) - QPoint(0, 40);
    const QPoint end = at(to) + QPoint(0, 40);
    QTest::mousePress(canvas(), Qt::LeftButton, {}, start);
    // The move has to report the left button as held, as a real drag does between press and
    // release.
    QMouseEvent move(QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas(), &move);
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, end);
  }

  // Members are destroyed in reverse order, so the widget goes first, while the model and the
  // vector it is bound to still exist. Keep the vector before the model and the model before the
  // widget.
  QVector<double> parameters;
  PlotParamsModel model;
  SignalPlotWidget widget;
  QwtPlot *plot;
  QwtPlotCurve *curve;
  QwtPlotZoomer *zoomer;
};

} // namespace

// Needed for zone vectors to be test data columns. The macro has to stand at global scope and
// before the first use of the type in addColumn() or QFETCH().
Q_DECLARE_METATYPE(std::vector<CalculatorInterface::TimeDependentZoneInformation>)

class SignalPlotWidgetTest : public QObject {
  Q_OBJECT

private slots:
  void init();
  void startsWithAutomaticCutoff();
  void autoCutoffSwitchesTheFieldAndAsksForAReplot();
  void typedParameterIsStoredBeforeTheReplot_data();
  void typedParameterIsStoredBeforeTheReplot();
  void destroyedWithTheFocusInAField();
  void replotButtonAndSignalChoiceAskForAReplot();
  void penFollowsTheSignalType_data();
  void penFollowsTheSignalType();
  void axisTitleIsDrawnAsPlainText_data();
  void axisTitleIsDrawnAsPlainText();
  void hoverNamesTheZonesAtThePointer_data();
  void hoverNamesTheZonesAtThePointer();
  void hoverOverAnEmptiedPlotShowsNothing();
  void zoomStepsBackAndReturnsToTheWholeCurve();
};

// Runs before each test function and each data row. The tooltip belongs to the whole application,
// so one left by an earlier row could otherwise be read as the result of the next.
void SignalPlotWidgetTest::init() { QToolTip::hideText(); }

void SignalPlotWidgetTest::startsWithAutomaticCutoff()
{
  Plot p;
  QVERIFY(p.plot != nullptr && p.curve != nullptr && p.zoomer != nullptr);
  QVERIFY(p.child<QCheckBox>("qcb_autoPlotCutoff")->isChecked());
  QVERIFY(p.widget.isPlotCutoffAutomatic());
  QVERIFY(!p.child<FloatingValueLineEdit>("qle_plotCutoff")->isEnabled());
  QVERIFY(p.child<FloatingValueLineEdit>("qle_injZoneLength")->isEnabled());
  QCOMPARE(p.plot->axisTitle(QwtPlot::xBottom).text(), QStringLiteral("time (min)"));
  // The text comes from item 1 of the bound vector, which shows that the field is connected to the
  // model.
  QCOMPARE(p.child<FloatingValueLineEdit>("qle_injZoneLength")->text(), QStringLiteral("1"));
  QCOMPARE(p.curve->dataSize(), size_t(0));
}

void SignalPlotWidgetTest::autoCutoffSwitchesTheFieldAndAsksForAReplot()
{
  Plot p;
  QSignalSpy replot(&p.widget, &SignalPlotWidget::replotElectrophoregram);
  auto *automatic = p.child<QCheckBox>("qcb_autoPlotCutoff");
  auto *cutoff = p.child<FloatingValueLineEdit>("qle_plotCutoff");

  // The box starts checked, so the first click turns automatic cutoff off and the second turns it
  // on again; each adds exactly one replot request.
  automatic->click();
  QVERIFY(cutoff->isEnabled());
  QVERIFY(!p.widget.isPlotCutoffAutomatic());
  QCOMPARE(replot.count(), 1);

  automatic->click();
  QVERIFY(!cutoff->isEnabled());
  QCOMPARE(replot.count(), 2);
}

void SignalPlotWidgetTest::typedParameterIsStoredBeforeTheReplot_data()
{
  QTest::addColumn<QString>("field");
  QTest::addColumn<int>("item");

  // The number is the field's index in the parameter vector.
  QTest::newRow("plot cutoff") << "qle_plotCutoff" << 0;
  QTest::newRow("injection zone length") << "qle_injZoneLength" << 1;
}

void SignalPlotWidgetTest::typedParameterIsStoredBeforeTheReplot()
{
  QFETCH(QString, field);
  QFETCH(int, item);

  Plot p;
  QVERIFY(QTest::qWaitForWindowActive(&p.widget));
  // The cutoff field is disabled while the cutoff is automatic and could not be typed into. This
  // comes before the connection below, so a replot request caused by the switch itself is not
  // recorded.
  p.child<QCheckBox>("qcb_autoPlotCutoff")->setChecked(false);
  QVector<double> whenAsked;
  // Reads the vector at the moment of the signal. If the replot were requested before the value
  // was stored, the old 60 or 1 would be recorded instead of 2.5.
  connect(&p.widget, &SignalPlotWidget::replotElectrophoregram, &p.widget,
          [&] { whenAsked.append(p.parameters.at(item)); });

  typeAndCommit(*p.child<FloatingValueLineEdit>(field), QStringLiteral("2.5"), Qt::Key_Return);

  QVERIFY(!whenAsked.isEmpty());
  QCOMPARE(whenAsked.last(), 2.5);
  // With two items, 1 - item is the index of the other one: typing the cutoff (0) must leave the
  // length at 1, and typing the length (1) must leave the cutoff at 60.
  QCOMPARE(p.parameters.at(1 - item), item == 0 ? 1.0 : 60.0); // the other value as it was
}

// As when the main window is closed while the user is typing a parameter.
void SignalPlotWidgetTest::destroyedWithTheFocusInAField()
{
  auto p = std::make_unique<Plot>();
  QVERIFY(QTest::qWaitForWindowActive(&p->widget));
  auto *edit = p->child<FloatingValueLineEdit>("qle_injZoneLength");
  edit->setFocus();
  QTest::keyClicks(edit, QStringLiteral("5"));
  // Created after the typing, so it counts only requests made during destruction. It lives outside
  // the fixture and can still be read once the widget is gone.
  QSignalSpy replot(&p->widget, &SignalPlotWidget::replotElectrophoregram);

  p.reset();

  QCOMPARE(replot.count(), 0);
}

void SignalPlotWidgetTest::replotButtonAndSignalChoiceAskForAReplot()
{
  Plot p;
  QStandardItemModel signalList;
  signalList.appendRow(new QStandardItem("Conductivity"));
  signalList.appendRow(new QStandardItem("pH"));
  // Setting the model selects the first row, which changes the current index; the spy is created
  // afterwards so that this change is not counted.
  p.widget.signalComboBox()->setModel(&signalList);
  QSignalSpy replot(&p.widget, &SignalPlotWidget::replotElectrophoregram);

  p.child<QPushButton>("qpb_replot")->click();
  QCOMPARE(replot.count(), 1);
  QTest::keyClick(p.widget.signalComboBox(), Qt::Key_Down); // the user picks the next signal
  QCOMPARE(p.widget.signalComboBox()->currentIndex(), 1);
  QCOMPARE(replot.count(), 2);
}

void SignalPlotWidgetTest::penFollowsTheSignalType_data()
{
  QTest::addColumn<CalculatorInterface::SignalTypes>("type");
  QTest::addColumn<QColor>("colour");

  QTest::newRow("conductivity") << CalculatorInterface::CONDUCTIVITY << QColor(Qt::blue);
  QTest::newRow("pH response") << CalculatorInterface::PH_RESPONSE << QColor(171, 109, 21);
  QTest::newRow("all analytes") << CalculatorInterface::ALL_ANALYTES << QColor(0, 135, 38);
  QTest::newRow("concentration") << CalculatorInterface::CONCENTRATION << QColor(Qt::red);
  // A type without a colour keeps the pen the curve had.
  QTest::newRow("unknown type") << static_cast<CalculatorInterface::SignalTypes>(7) << QColor(Qt::magenta);
}

void SignalPlotWidgetTest::penFollowsTheSignalType()
{
  QFETCH(CalculatorInterface::SignalTypes, type);
  QFETCH(QColor, colour);

  Plot p;
  // Colour, style, cap and join all differ from what a known type sets, so each check below can
  // tell a replaced pen from a kept one. The width of 3 must survive in both cases.
  p.curve->setPen(QPen(QBrush(Qt::magenta), 3.0, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
  const bool kept = colour == QColor(Qt::magenta);

  p.widget.setSignal(POINTS, type, QStringLiteral("Signal"), ZONES, false);

  const QPen pen = p.curve->pen();
  QCOMPARE(pen.color(), colour);
  QCOMPARE(pen.widthF(), 3.0);
  QCOMPARE(pen.style(), kept ? Qt::DashLine : Qt::SolidLine);
  QCOMPARE(pen.capStyle(), kept ? Qt::RoundCap : Qt::SquareCap);
  QCOMPARE(pen.joinStyle(), kept ? Qt::RoundJoin : Qt::BevelJoin);
  QCOMPARE(p.plot->axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Signal"));
  QCOMPARE(p.curve->dataSize(), size_t(POINTS.size()));
}

void SignalPlotWidgetTest::axisTitleIsDrawnAsPlainText_data()
{
  QTest::addColumn<QString>("title");

  // The concentration signals carry the constituent's name; each of these would be read as markup.
  QTest::newRow("tag") << QStringLiteral("c <b>x</b> (mM)");
  // Read as markup, this would become an image and its source would disappear from the title.
  QTest::newRow("image") << QStringLiteral("c <img src=x> (mM)");
  QTest::newRow("entity") << QStringLiteral("c a&lt;b (mM)");
  QTest::newRow("tag, ampersand and entity") << QStringLiteral("c <b>x</b> &amp; y (mM)");
}

void SignalPlotWidgetTest::axisTitleIsDrawnAsPlainText()
{
  QFETCH(QString, title);

  Plot p;
  p.widget.setSignal(POINTS, CalculatorInterface::CONCENTRATION, title, ZONES, false);

  const QwtText shown = p.plot->axisTitle(QwtPlot::yLeft);
  // text() gives back the string as it was set, whatever its format, so this check alone would
  // also pass for a title drawn as markup.
  QCOMPARE(shown.text(), title);
  // Laid out as markup, the tags would vanish and the size would change.
  QwtText plain = shown;
  // A copy keeps the other text attributes equal, leaving the format as the only possible
  // difference. As markup, "c <b>x</b> (mM)" would be laid out as "c x (mM)" and be narrower.
  plain.setText(title, QwtText::PlainText);
  const QFont font = p.plot->axisWidget(QwtPlot::yLeft)->font();
  QCOMPARE(shown.textSize(font), plain.textSize(font));
}

void SignalPlotWidgetTest::hoverNamesTheZonesAtThePointer_data()
{
  QTest::addColumn<std::vector<Zone>>("zones");
  QTest::addColumn<bool>("analytesOnly");
  QTest::addColumn<double>("time");
  QTest::addColumn<QString>("tooltip");

  // The pointer at 2.5 min lies in the step of the point at 2 min: A [1.5, 2.5], B [1.8, 3.5] and
  // the system zone [1.9, 2.1] hold 2; the point at 3 min would be in B alone.
  QTest::newRow("three zones") << ZONES << false << 2.5 << "A\nB\nSystem";
  QTest::newRow("analytes only") << ZONES << true << 2.5 << "A\nB";
  // Only B [1.8, 3.5] holds 3; A ends at 2.5 and the system zone at 2.1.
  QTest::newRow("last point") << ZONES << false << 3.0 << "B";
  QTest::newRow("no zone") << ZONES << false << 0.5 << "";
  QTest::newRow("name as typed") << std::vector<Zone>{zone("<b>x</b> & y", 0.0, 1.0)} << false << 0.5 << "<b>x</b> & y";
}

void SignalPlotWidgetTest::hoverNamesTheZonesAtThePointer()
{
  QFETCH(std::vector<Zone>, zones);
  QFETCH(bool, analytesOnly);
  QFETCH(double, time);
  QFETCH(QString, tooltip);

  Plot p;
  // The canvas needs its final size before a time can be turned into a pixel position.
  QVERIFY(QTest::qWaitForWindowExposed(&p.widget));
  p.widget.setSignal(POINTS, CalculatorInterface::CONDUCTIVITY, QStringLiteral("Conductivity (S/m)"), zones,
                     analytesOnly);

  p.moveTo(time);

  QCOMPARE(tooltipText(), tooltip);
}

void SignalPlotWidgetTest::hoverOverAnEmptiedPlotShowsNothing()
{
  Plot p;
  QVERIFY(QTest::qWaitForWindowExposed(&p.widget));
  p.moveTo(2.5); // before the first signal
  QCOMPARE(tooltipText(), QString());

  p.widget.setSignal(POINTS, CalculatorInterface::CONDUCTIVITY, QStringLiteral("Conductivity (S/m)"), ZONES, false);
  p.widget.clearSignal();
  // The same position would name three zones if the cleared signal's points were still used.
  p.moveTo(2.5);

  QCOMPARE(p.curve->dataSize(), size_t(0));
  QCOMPARE(tooltipText(), QString());
}

void SignalPlotWidgetTest::zoomStepsBackAndReturnsToTheWholeCurve()
{
  Plot p;
  QVERIFY(QTest::qWaitForWindowExposed(&p.widget));
  p.widget.setSignal(POINTS, CalculatorInterface::CONDUCTIVITY, QStringLiteral("Conductivity (S/m)"), ZONES, false);
  // The points run from 0 to 3 in time and from 0.1 to 0.4 in value, hence a width of 3 and a
  // height of 0.3. QRectF compares with a tolerance, so rounding in 0.4 - 0.1 does no harm.
  const QRectF whole(0.0, 0.1, 3.0, 0.3); // the points' bounding rectangle
  QCOMPARE(p.zoomer->zoomBase(), whole);
  QCOMPARE(p.zoomer->zoomRectIndex(), 0u);

  // Each drag pushes one rectangle onto the zoom stack, whose index 0 is the whole curve. The
  // second drag is placed on the already zoomed scale.
  p.drag(0.5, 2.5);
  p.drag(1.0, 2.0);
  QCOMPARE(p.zoomer->zoomRectIndex(), 2u);

  // Shift with a left click goes back one step, from 2 to 1. A right double click changes nothing,
  // and a left double click returns to 0.
  QTest::mouseClick(p.canvas(), Qt::LeftButton, Qt::ShiftModifier, p.at(1.5));
  QCOMPARE(p.zoomer->zoomRectIndex(), 1u);
  QTest::mouseDClick(p.canvas(), Qt::RightButton, {}, p.at(1.5));
  QCOMPARE(p.zoomer->zoomRectIndex(), 1u);
  QTest::mouseDClick(p.canvas(), Qt::LeftButton, {}, p.at(1.5));
  QCOMPARE(p.zoomer->zoomRectIndex(), 0u);
  QCOMPARE(p.zoomer->zoomRect(), whole);

  // A new signal is its own whole.
  p.drag(0.5, 2.5);
  const QVector<QPointF> longer{{0.0, 1.0}, {5.0, 2.0}};
  // Set while zoomed in at index 1: the old stack must be dropped and the base taken from the new
  // points, 0 to 5 in time and 1 to 2 in value.
  p.widget.setSignal(longer, CalculatorInterface::PH_RESPONSE, QStringLiteral("\u0394 pH"), ZONES, false);
  QCOMPARE(p.zoomer->zoomRectIndex(), 0u);
  QCOMPARE(p.zoomer->zoomBase(), QRectF(0.0, 1.0, 5.0, 1.0));
}

ZLX_TEST_MAIN(SignalPlotWidgetTest)
#include "signalplotwidgettest.moc"
