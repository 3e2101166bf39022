/*
 * Creates the result models, owns them for its whole life and ties the background properties model
 * to a value vector kept beside them. That model works on the vector through a pointer, so new
 * values need an explicit notification.
 */
#include "resultsmodels.h"

#include "analytesdissociationmodel.h"
#include "analytesextrainfomodel.h"
#include "backgroundeffectivemobilitiesmodel.h"
#include "backgroundpropertiesmapping.h"
#include "eigenzonedetailsmodel.h"
#include "ioniccompositionmodel.h"
#include "systemeigenzonestablemodel.h"

ResultsModels::ResultsModels()
{
  m_analytesDissociation = std::make_unique<AnalytesDissociationModel>();
  m_analytesExtraInfo = std::make_unique<AnalytesExtraInfoModel>();
  m_backgroundEffectiveMobilities = std::make_unique<BackgroundEffectiveMobilitiesModel>();
  m_backgroundProperties = std::make_unique<BackgroundPropertiesMapping::MapperModel>();
  // Sized before the model gets the pointer, so each item has a value from the start.
  m_backgroundPropertyValues.fill(0.0, BackgroundPropertiesMapping::ITEM_COUNT);
  m_backgroundProperties->setUnderlyingData(&m_backgroundPropertyValues);
  m_ionicComposition = std::make_unique<IonicCompositionModel>();
  m_eigenzoneDetails = std::make_unique<EigenzoneDetailsModel>();
  m_systemEigenzones = std::make_unique<SystemEigenzonesTableModel>();
}

// Defined here because unique_ptr needs the complete model types to delete them.
ResultsModels::~ResultsModels() = default;

void ResultsModels::notifyBackgroundPropertiesChanged()
{
  m_backgroundProperties->notifyAllDataChanged({Qt::DisplayRole});
}
