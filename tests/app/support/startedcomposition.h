#ifndef ZLX_TESTS_STARTEDCOMPOSITION_H
#define ZLX_TESTS_STARTEDCOMPOSITION_H

// What start-up builds for the composition editor: the Gearbox, the composition widget over its
// objects, and the widget's two models handed back to the Gearbox. Tests that use it link
// ZonalyxGearbox.

#include "analytesconstituentsmodel.h"
#include "backgroundconstituentsmodel.h"
#include "compositioneditorwidget.h"
#include "gearbox.h"
#include "globalsettings.h"
#include "systemcompositionwidget.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <memory>
#include <string>

namespace testing_support {

enum class ConstituentDatabase {
  SHIPPED_COPY, // "zlx_db.sql" of the working directory, where the program finds its shipped file
  NONE          // a file that does not exist
};

/*! Copies the shipped database into the working directory, writable as the program leaves it. */
inline bool copyShippedDatabase(const QString &shipped)
{
  return QFile::copy(shipped, "zlx_db.sql") &&
         QFile::setPermissions("zlx_db.sql", QFile::ReadOwner | QFile::WriteOwner);
}

/*! Points the settings at the database the next Gearbox opens. */
inline void chooseConstituentDatabase(const ConstituentDatabase database)
{
  initSettings();
  if (database == ConstituentDatabase::SHIPPED_COPY)
    globalSettings->remove("userDbPath");
  else
    globalSettings->setValue("userDbPath", QDir::current().absoluteFilePath("missing.sql"));
}

class StartedComposition {
public:
  explicit StartedComposition(const ConstituentDatabase database = ConstituentDatabase::NONE)
  {
    chooseConstituentDatabase(database);
    gearbox = std::make_unique<Gearbox>();
    widget = std::make_unique<SystemCompositionWidget>(gearbox->backgroundGDMProxy(), gearbox->sampleGDMProxy(),
                                                       gearbox->complexationManager(), gearbox->databaseProxy(),
                                                       gearbox->resultsModels()->analytesExtraInfoModel(),
                                                       gearbox->resultsModels()->backgroundEffectiveMobilitiesModel());
    gearbox->setBackgroundConstituentsModel(widget->backgroundConstituentsModel());
    gearbox->setAnalytesConstituentsModel(widget->analytesConstituentsModel());
  }

  BackgroundConstituentsModel &backgroundModel() const { return *widget->backgroundConstituentsModel(); }
  AnalytesConstituentsModel &analytesModel() const { return *widget->analytesConstituentsModel(); }
  CompositionEditorWidget &backgroundEditor() const { return *widget->findChild<BackgroundCompositionWidget *>(); }
  CompositionEditorWidget &analytesEditor() const { return *widget->findChild<AnalytesCompositionWidget *>(); }

  /*! As the add path leaves a new BGE constituent, with the concentrations then typed in. */
  void addBackground(const gdm::Constituent &constituent, const double backgroundConcentration,
                     const double sampleConcentration) const
  {
    gearbox->backgroundGDMProxy()->insert(constituent);
    gearbox->backgroundGDMProxy()->setConcentrations(constituent.name(),
                                                     {backgroundConcentration, sampleConcentration});
    backgroundModel().appendConstituent(QString::fromStdString(constituent.name()));
  }

  void addAnalyte(const gdm::Constituent &constituent, const double concentration) const
  {
    gearbox->sampleGDMProxy()->insert(constituent);
    gearbox->sampleGDMProxy()->setConcentrations(constituent.name(), {concentration});
    analytesModel().appendConstituent(QString::fromStdString(constituent.name()));
  }

  /*! Stores the complexation in each composition that holds both, as the complexation editor does. */
  void complex(const std::string &nucleus, const std::string &ligand, const gdm::Complexation &complexation) const
  {
    for (gdm::GDM *composition : {gearbox->backgroundComposition(), gearbox->sampleComposition()}) {
      const auto n = composition->find(nucleus);
      const auto l = composition->find(ligand);
      if (n != composition->end() && l != composition->end())
        composition->setComplexation(n, l, complexation);
    }
    gearbox->complexationManager()->refreshAll();
  }

  // Declared in the order start-up makes them; the widget goes first.
  std::unique_ptr<Gearbox> gearbox;
  std::unique_ptr<SystemCompositionWidget> widget;
};

/*! The names a table lists, top to bottom. */
inline QStringList listed(const QAbstractItemModel &model)
{
  QStringList names;
  for (int row = 0; row < model.rowCount(); ++row)
    names << model.index(row, AbstractConstituentsModelBase::NAME_COLUMN).data().toString();
  return names;
}

} // namespace testing_support

#endif // ZLX_TESTS_STARTEDCOMPOSITION_H
