#ifndef ZONALYX_DOUBLECLICKABLEQWTPLOTZOOMER_H
#define ZONALYX_DOUBLECLICKABLEQWTPLOTZOOMER_H

#include <qwt_plot_zoomer.h>

// A zoomer that goes back to its zoom base on a double click of the left button.
class DoubleClickableQwtPlotZoomer : public QwtPlotZoomer {
public:
  using QwtPlotZoomer::QwtPlotZoomer;

protected:
  void widgetMouseDoubleClickEvent(QMouseEvent *event) override;
};

#endif // ZONALYX_DOUBLECLICKABLEQWTPLOTZOOMER_H
