#ifndef ZLX_TESTS_STARTEDWINDOW_H
#define ZLX_TESTS_STARTEDWINDOW_H

// What start-up builds up to the main window: the Gearbox, the composition editor and the main
// window over them, made by the program's own start-up functions. Tests that use it link
// ZonalyxStartup.

#include "analytesconstituentsmodel.h"
#include "backgroundconstituentsmodel.h"
#include "fieldtyping.h"
#include "gdmbuilder.h"
#include "gearbox.h"
#include "requiredchild.h"
#include "startedcomposition.h"
#include "systemcompositionwidget.h"
#include "zlxmainwindow.h"
#include "zonalyxstartup.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <memory>

namespace testing_support {

// The title of a window that shows no file, once the start title has gone.
inline const QString VERSION = QStringLiteral("Zonalyx 6.0g3");

// The BGE and the analyte a user enters on the main road: acetic acid (-1..0, pKa 4.76, 42.4) 20
// mmol/L and sodium (+1, 51.9) 10 mmol/L, potassium (+1, 76.2) 0.1 mmol/L in the sample.
inline gdm::Constituent aceticAcid()
{
  return gdmConstituent(gdm::ConstituentType::LIGAND, "acetic acid", -1, 0, {4.76}, {42.4, 0.0});
}
inline gdm::Constituent sodium() { return gdmConstituent(gdm::ConstituentType::NUCLEUS, "sodium", 1, 1, {}, {51.9}); }
inline gdm::Constituent potassium()
{
  return gdmConstituent(gdm::ConstituentType::NUCLEUS, "potassium", 1, 1, {}, {76.2});
}

class StartedWindow {
public:
  explicit StartedWindow(const ConstituentDatabase database = ConstituentDatabase::SHIPPED_COPY)
  {
    chooseConstituentDatabase(database);
    gearbox = std::make_unique<Gearbox>();
    composition = makeCompositionWidget(*gearbox);
    window = makeMainWindow(*gearbox, composition);
    QObject::connect(window.get(), &ZLXMainWindow::clearAll, gearbox.get(), &Gearbox::onClearAll);
  }

  /*! Shows the window as start-up does, lets its first event loop run and makes it active, so
   *  that its fields take the focus. */
  bool show(const QSize &size = QSize(1200, 800)) const
  {
    window->resize(size);
    window->show();
    return QTest::qWaitForWindowExposed(window.get()) && activate();
  }

  /*! Makes the window active again, as the desktop does once a modal dialog over it has closed. */
  bool activate() const
  {
    window->activateWindow();
    return QTest::qWaitForWindowActive(window.get());
  }

  /*! The main road's system, as the editors leave it (the BGE constituents at the floor in the
   *  sample), entered through the proxies. */
  void enterMainRoadSystem() const
  {
    addBackground(aceticAcid(), 20.0);
    addBackground(sodium(), 10.0);
    gearbox->sampleGDMProxy()->insert(potassium());
    gearbox->sampleGDMProxy()->setConcentrations("potassium", {0.1});
    composition->analytesConstituentsModel()->appendConstituent("potassium");
  }

  void addBackground(const gdm::Constituent &constituent, const double concentration,
                     const double sampleConcentration = 0.0) const
  {
    gearbox->backgroundGDMProxy()->insert(constituent);
    gearbox->backgroundGDMProxy()->setConcentrations(constituent.name(), {concentration, sampleConcentration});
    composition->backgroundConstituentsModel()->appendConstituent(QString::fromStdString(constituent.name()));
  }

  template <typename W> W *child(const QString &name = QString()) const
  {
    return testing_support::child<W>(*window, name);
  }

  /*! The button that reads \p text, as the tool bar shows its commands. */
  QPushButton *toolbarButton(const QString &text) const { return buttonReading<QPushButton>(*window, text); }

  QwtPlot *plot() const { return child<QwtPlot>(); }
  /*! The electrophoregram's curve; it has no points while there are no results. */
  QwtPlotCurve *curve() const
  {
    return static_cast<QwtPlotCurve *>(plot()->itemList(QwtPlotItem::Rtti_PlotCurve).value(0));
  }

  /*! Types a run-setup value and commits it as Enter, or leaving the field with Tab, does. */
  void typeRunSetupValue(const char *field, const QString &text, const Qt::Key commitKey = Qt::Key_Return) const
  {
    typeAndCommit(*child<QLineEdit>(field), text, commitKey);
  }

  // The Gearbox outlives the window, which owns the composition editor.
  std::unique_ptr<Gearbox> gearbox;
  SystemCompositionWidget *composition = nullptr;
  std::unique_ptr<ZLXMainWindow> window;
};

} // namespace testing_support

#endif // ZLX_TESTS_STARTEDWINDOW_H
