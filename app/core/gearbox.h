#ifndef ZLX_GEARBOX_H
#define ZLX_GEARBOX_H

#include <QObject>

#include "backgroundgdmproxy.h"
#include "complexationmanager.h"
#include "databaseproxy.h"
#include "gdm.h"
#include "persistence.h"
#include "resultsmodels.h"
#include "samplegdmproxy.h"

class AbstractConstituentsModelBase;
class CalculatorInterface;

/*!
 * Owns the application core for the whole run: both compositions (the sample holds every BGE
 * constituent too), the result models, the complexation manager, the system file, the two GDM
 * proxies and the constituent database. Made before any window and destroyed after the main
 * window; the widgets only point to its objects.
 *
 * The members are made in the order declared and freed in the reverse order.
 */
class Gearbox : public QObject {
  Q_OBJECT

public:
  /*! Opens the constituent database the settings name; the proxy stays closed when it cannot. */
  Gearbox();
  ~Gearbox() override;
  Gearbox(const Gearbox &) = delete;
  Gearbox &operator=(const Gearbox &) = delete;

  gdm::GDM *backgroundComposition() { return &m_backgroundComposition; }
  gdm::GDM *sampleComposition() { return &m_sampleComposition; }
  ResultsModels *resultsModels() { return &m_resultsModels; }
  ComplexationManager *complexationManager() { return &m_complexationManager; }
  persistence::Persistence *persistence() { return &m_persistence; }
  BackgroundGDMProxy *backgroundGDMProxy() { return &m_backgroundGDMProxy; }
  SampleGDMProxy *sampleGDMProxy() { return &m_sampleGDMProxy; }
  DatabaseProxy *databaseProxy() { return &m_databaseProxy; }

  /*! The composition tables' models, whose lists follow clear-all and loading; not owned. */
  void setBackgroundConstituentsModel(AbstractConstituentsModelBase *model) { m_backgroundConstituentsModel = model; }
  void setAnalytesConstituentsModel(AbstractConstituentsModelBase *model) { m_analytesConstituentsModel = model; }

  /*! A calculator over both compositions that publishes into the result models. */
  CalculatorInterface makeCalculatorInterface();

public slots:
  /*! Empties both compositions and both tables. */
  void onClearAll();

private slots:
  /*! Lists the loaded constituents in the tables, each in name order. */
  void onDeserialized();

private:
  void listConstituents(const QVector<QString> &background, const QVector<QString> &analytes);

  gdm::GDM m_backgroundComposition;
  gdm::GDM m_sampleComposition;
  ResultsModels m_resultsModels;
  ComplexationManager m_complexationManager;
  persistence::Persistence m_persistence;
  BackgroundGDMProxy m_backgroundGDMProxy;
  SampleGDMProxy m_sampleGDMProxy;
  DatabaseProxy m_databaseProxy;
  AbstractConstituentsModelBase *m_backgroundConstituentsModel = nullptr;
  AbstractConstituentsModelBase *m_analytesConstituentsModel = nullptr;
};

#endif // ZLX_GEARBOX_H
