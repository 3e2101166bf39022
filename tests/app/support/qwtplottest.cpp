/*
 * Shows a Qwt plot with one red curve and a zoomer, then checks the axis scale and counts red
 * pixels in a grab of the canvas, so a curve that is attached but not painted fails.
 */
#include "testmain.h"

#include <QImage>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_zoomer.h>

class QwtPlotTest : public QObject {
  Q_OBJECT

private slots:
  void drawsACurveOffscreen();
};

void QwtPlotTest::drawsACurveOffscreen()
{
  QwtPlot plot;
  plot.resize(400, 300);
  plot.setAxisScale(QwtPlot::xBottom, 0.0, 10.0);
  plot.setAxisScale(QwtPlot::yLeft, 0.0, 1.0);
  plot.setCanvasBackground(Qt::white);

  auto *curve = new QwtPlotCurve(QStringLiteral("signal"));
  curve->setPen(QPen(Qt::red, 3));
  curve->setSamples(QVector<QPointF>{{0.0, 0.1}, {5.0, 0.9}, {10.0, 0.1}});
  curve->attach(&plot); // owned by the plot
  new QwtPlotZoomer(plot.canvas());
  plot.show();
  QVERIFY(QTest::qWaitForWindowExposed(&plot));
  plot.replot();

  QCOMPARE(plot.axisInterval(QwtPlot::xBottom).maxValue(), 10.0);
  const QImage canvas = plot.canvas()->grab().toImage();
  // The curve runs from (0, 0.1) up to (5, 0.9) and back down to (10, 0.1), so it spans the whole
  // x scale. Pixels blended with the white background do not count.
  int redPixels = 0;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x)
      redPixels += canvas.pixelColor(x, y) == QColor(Qt::red) ? 1 : 0;
  }
  // Two lines across the canvas, three pixels wide: at least a few hundred pixels.
  QVERIFY2(redPixels > 300, qPrintable(QString::number(redPixels)));
}

ZLX_TEST_MAIN(QwtPlotTest)
#include "qwtplottest.moc"
