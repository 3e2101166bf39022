#include "maincontrolwidget.h"
#include "ui_maincontrolwidget.h"

#include "additionalfloatingvalidator.h"
#include "adjustphdialog.h"
#include "backgroundpropertiesmapping.h"
#include "eigenzonedetailsdialog.h"
#include "eigenzonedetailsmodel.h"
#include "floatingvaluedelegate.h"
#include "globals.h"
#include "ioniccompositiondialog.h"
#include "nonidealitycorrectionsdialog.h"
#include "resultsmodels.h"
#include "systemeigenzonestablemodel.h"

#include <QDataWidgetMapper>
#include <QScreen>

#include <typeinfo>

namespace {

// The run a new panel starts with.
constexpr double INITIAL_TOTAL_LENGTH = 50.0;       // cm
constexpr double INITIAL_DETECTOR_POSITION = 41.5;  // cm
constexpr double INITIAL_DRIVING_VOLTAGE = 20000.0; // V
constexpr double INITIAL_EOF_VALUE = 0.0;

// The height the eigenzones table keeps at least, in heights of the panel's font.
constexpr int EIGENZONES_TABLE_FONT_HEIGHTS = 4;

// The enumerator held as item data, or the fallback when the data holds none of E.
template <typename E> E enumData(const QVariant &data, E fallback)
{
  return data.userType() == qMetaTypeId<E>() ? data.value<E>() : fallback;
}

template <typename E> int section(E item) { return static_cast<int>(item); }

void setValidators(QWidget *field, const AdditionalFloatingValidatorVec &validators)
{
  field->setProperty(AdditionalFloatingValidator::PROPERTY, QVariant::fromValue(validators));
}

// Selects the first item whose data equals data, or the first item when none does.
void selectItemWithData(QComboBox *comboBox, const QVariant &data)
{
  const int found = comboBox->findData(data);
  comboBox->setCurrentIndex(found >= 0 ? found : 0);
}

} // namespace

MainControlWidget::MainControlWidget(GDMProxy &backgroundProxy, ResultsModels &resultsModels, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::MainControlWidget>()), m_backgroundProxy(backgroundProxy),
      m_backgroundPropertiesModel(resultsModels.backgroundPropertiesModel()),
      m_runSetupValues{INITIAL_TOTAL_LENGTH, INITIAL_DETECTOR_POSITION, INITIAL_DRIVING_VOLTAGE, INITIAL_EOF_VALUE},
      m_runSetupModel(new FloatMapperModel<RunSetupItems>(this))
{
  m_ui->setupUi(this);
  setUpValidators();
  m_ui->ql_resistivity->setText(Globals::isWindowsXP() ? tr("Resistivity (Ohm.m)") : tr("Resistivity (Ohm\u22C5m)"));
  mapBackgroundProperties();
  mapRunSetup();
  fillComboBoxes();

  m_ui->qtbv_systemEigenzones->setModel(resultsModels.systemEigenzonesModel());
  m_ui->qtbv_systemEigenzones->resizeColumnsToContents();

  m_ionicCompositionDialog = new IonicCompositionDialog(resultsModels.ionicCompositionModel(),
                                                        resultsModels.analytesDissociationModel(), this);
  m_ionicCompositionDialog->setWindowTitle(tr("BGE ionic composition"));
  m_nonidealityCorrectionsDialog = new NonidealityCorrectionsDialog(this);

  connect(m_ui->qpb_nonidealityCorrections, &QPushButton::clicked, this,
          &MainControlWidget::onNonidealityCorrectionsClicked);
  connect(m_runSetupModel, &QAbstractItemModel::dataChanged, this, &MainControlWidget::onRunSetupChanged);
  connect(m_ui->qcbox_polarity, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &MainControlWidget::onRunSetupChanged);
  // After the connection that shows the EOF row, so that the row is up to date when this is heard.
  connect(m_ui->qcbox_eof, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &MainControlWidget::onRunSetupChanged);
  connect(m_ui->qpb_details, &QPushButton::clicked, this, &MainControlWidget::onShowEigenzoneDetailsClicked);
  connect(m_ui->qpb_bgeIonicComposition, &QPushButton::clicked, this, &MainControlWidget::onBGEIonicCompositionClicked);
  connect(m_ui->qpb_adjustpH, &QPushButton::clicked, this, &MainControlWidget::onAdjustpHClicked);

  EigenzoneDetailsModel *const eigenzoneDetails = resultsModels.eigenzoneDetailsModel();
  eigenzoneDetails->displayDeltas(false);
  m_eigenzoneDetailsDialog = new EigenzoneDetailsDialog(eigenzoneDetails, this);
  connect(m_eigenzoneDetailsDialog, &EigenzoneDetailsDialog::displayDeltasChanged, eigenzoneDetails,
          &EigenzoneDetailsModel::displayDeltas);
  // The detector field is checked again whenever a new total length has been committed.
  connect(m_runSetupModel, &QAbstractItemModel::dataChanged, this, &MainControlWidget::onRunSetupValuesChanged);
}

MainControlWidget::~MainControlWidget()
{
  // The form goes after the members; a field that loses the focus meanwhile must not commit into
  // the run-setup values.
  m_runSetupMapper->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
}

MainControlWidget::RunSetup MainControlWidget::runSetup()
{
  commitRunSetupEdits();
  const NonidealityCorrectionsDialog::State corrections = m_nonidealityCorrectionsDialog->state();
  const Polarity polarity = enumData(m_ui->qcbox_polarity->currentData(), Polarity::POLARITY_POSITIVE);
  return {runSetupValue(RunSetupItems::TOTAL_LENGTH),
          runSetupValue(RunSetupItems::DETECTOR_POSITION),
          runSetupValue(RunSetupItems::DRIVING_VOLTAGE),
          polarity == Polarity::POLARITY_POSITIVE,
          corrections.debyeHuckel,
          corrections.onsagerFuoss,
          corrections.viscosity};
}

MainControlWidget::EOFSetup MainControlWidget::eofSetup()
{
  m_ui->qle_eofValue->clearFocus();
  return {currentEOFType(), runSetupValue(RunSetupItems::EOF_VALUE)};
}

void MainControlWidget::setRunSetup(double eofValue, const RunSetup &runSetup, const QVariant &eofType)
{
  m_runSetupValues[section(RunSetupItems::TOTAL_LENGTH)] = runSetup.totalLength;
  m_runSetupValues[section(RunSetupItems::DETECTOR_POSITION)] = runSetup.detectorPosition;
  m_runSetupValues[section(RunSetupItems::DRIVING_VOLTAGE)] = runSetup.drivingVoltage;
  selectItemWithData(m_ui->qcbox_polarity, QVariant::fromValue(runSetup.positiveVoltage ? Polarity::POLARITY_POSITIVE
                                                                                        : Polarity::POLARITY_NEGATIVE));
  m_runSetupValues[section(RunSetupItems::EOF_VALUE)] = eofValue;
  selectItemWithData(m_ui->qcbox_eof, eofType);
  m_nonidealityCorrectionsDialog->restoreState(
      {runSetup.correctForDebyeHuckel, runSetup.correctForOnsagerFuoss, runSetup.correctForViscosity});
  // The fields show the values with the decimals they need.
  m_runSetupModel->notifyAllDataChanged({Qt::DisplayRole});
}

void MainControlWidget::onScreenChanged(QScreen *screen)
{
  if (screen == nullptr)
    return;
  m_ui->qtbv_systemEigenzones->setMinimumHeight(EIGENZONES_TABLE_FONT_HEIGHTS * fontMetrics().height());
}

void MainControlWidget::onAdjustpHClicked()
{
  const NonidealityCorrectionsDialog::State corrections = m_nonidealityCorrectionsDialog->state();
  const double pH =
      m_backgroundPropertiesModel
          ->data(m_backgroundPropertiesModel->index(0, section(BackgroundPropertiesMapping::Items::PH)), Qt::EditRole)
          .toDouble();
  try {
    AdjustpHDialog dialog(m_backgroundProxy, corrections.debyeHuckel, corrections.onsagerFuoss, pH, this);
    if (dialog.exec() == QDialog::Accepted)
      emit pHAdjusted();
  } catch (const std::bad_cast &) {
    // Only the BGE is brought to a pH; over another composition there is nothing to open.
  }
}

void MainControlWidget::onBGEIonicCompositionClicked()
{
  m_ionicCompositionDialog->resize(m_ionicCompositionDialog->sizeHint());
  m_ionicCompositionDialog->show();
}

void MainControlWidget::onEOFCurrentIndexChanged(int idx)
{
  const EOF_Type type = enumData(m_ui->qcbox_eof->itemData(idx), EOF_Type::EOF_NONE);
  const bool hasValue = type != EOF_Type::EOF_NONE;
  m_ui->ql_eofValue->setVisible(hasValue);
  m_ui->qle_eofValue->setVisible(hasValue);
  // A marker time must be positive, a mobility need not be.
  m_ui->qle_eofValue->revalidate();

  switch (type) {
  case EOF_Type::EOF_MARKER_TIME:
    m_ui->ql_eofValue->setText(tr("EOF Marker time (min)"));
    break;
  case EOF_Type::EOF_MOBILITY:
    m_ui->ql_eofValue->setText(tr("EOF Mobility"));
    break;
  case EOF_Type::EOF_NONE:
    break;
  }
}

void MainControlWidget::onNonidealityCorrectionsClicked()
{
  // Accepted without a change counts too: the user asked for a new calculation.
  if (m_nonidealityCorrectionsDialog->exec() == QDialog::Accepted)
    emit runSetupChanged(true);
}

void MainControlWidget::onRunSetupChanged() { emit runSetupChanged(false); }

void MainControlWidget::onShowEigenzoneDetailsClicked()
{
  m_eigenzoneDetailsDialog->resize(m_eigenzoneDetailsDialog->sizeHint());
  m_eigenzoneDetailsDialog->show();
}

void MainControlWidget::setUpValidators()
{
  const auto positive = std::make_shared<AdditionalFloatingValidator>([](double value) { return value > 0.0; });
  // Against the total length as last committed.
  const auto withinCapillary = std::make_shared<AdditionalFloatingValidator>(
      [this](double value) { return value <= runSetupValue(RunSetupItems::TOTAL_LENGTH); });
  const auto eofValue = std::make_shared<AdditionalFloatingValidator>(
      [this](double value) { return currentEOFType() != EOF_Type::EOF_MARKER_TIME || value > 0.0; });

  setValidators(m_ui->qle_eofValue, {eofValue});
  setValidators(m_ui->qle_totalLength, {positive});
  setValidators(m_ui->qle_detectorPosition, {positive, withinCapillary});
  setValidators(m_ui->qle_drivingVoltage, {positive});
}

void MainControlWidget::mapBackgroundProperties()
{
  using Items = BackgroundPropertiesMapping::Items;
  auto *const mapper = new QDataWidgetMapper(this);
  // Read-outs only: a field that loses the focus would otherwise store the rounded text it shows.
  mapper->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
  mapper->setModel(m_backgroundPropertiesModel);
  mapper->setItemDelegate(new FloatingValueDelegate(false, this));
  mapper->addMapping(m_ui->qle_pH, section(Items::PH));
  mapper->addMapping(m_ui->qle_ionicStrength, section(Items::IONIC_STRENGTH));
  mapper->addMapping(m_ui->qle_conductivity, section(Items::CONDUCTIVITY));
  mapper->addMapping(m_ui->qle_bufferCapacity, section(Items::BUFFER_CAPACITY));
  mapper->addMapping(m_ui->qle_resistivity, section(Items::RESISTIVITY));
  mapper->addMapping(m_ui->qle_eofMobility, section(Items::EOF_MOBILITY));
  mapper->addMapping(m_ui->qle_eofMarkerTime, section(Items::EOF_MARKER_TIME));
  mapper->toFirst();
}

void MainControlWidget::mapRunSetup()
{
  m_runSetupModel->setUnderlyingData(&m_runSetupValues);
  // Commits a field on Enter and when it loses the focus.
  m_runSetupMapper = new QDataWidgetMapper(this);
  m_runSetupMapper->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
  m_runSetupMapper->setModel(m_runSetupModel);
  m_runSetupMapper->setItemDelegate(new FloatingValueDelegate(false, this));
  m_runSetupMapper->addMapping(m_ui->qle_totalLength, section(RunSetupItems::TOTAL_LENGTH));
  m_runSetupMapper->addMapping(m_ui->qle_detectorPosition, section(RunSetupItems::DETECTOR_POSITION));
  m_runSetupMapper->addMapping(m_ui->qle_drivingVoltage, section(RunSetupItems::DRIVING_VOLTAGE));
  m_runSetupMapper->addMapping(m_ui->qle_eofValue, section(RunSetupItems::EOF_VALUE));
  m_runSetupMapper->toFirst();
}

void MainControlWidget::fillComboBoxes()
{
  m_ui->qcbox_polarity->addItem(tr("Positive"), QVariant::fromValue(Polarity::POLARITY_POSITIVE));
  m_ui->qcbox_polarity->addItem(tr("Negative"), QVariant::fromValue(Polarity::POLARITY_NEGATIVE));
  m_ui->qcbox_polarity->setCurrentIndex(0);

  m_ui->qcbox_eof->addItem(tr("No EOF"), QVariant::fromValue(EOF_Type::EOF_NONE));
  m_ui->qcbox_eof->addItem(tr("Marker time (min)"), QVariant::fromValue(EOF_Type::EOF_MARKER_TIME));
  m_ui->qcbox_eof->addItem(tr("Mobility"), QVariant::fromValue(EOF_Type::EOF_MOBILITY));
  connect(m_ui->qcbox_eof, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &MainControlWidget::onEOFCurrentIndexChanged);
  // Already current since the first item was added: the row is set up by hand.
  m_ui->qcbox_eof->setCurrentIndex(0);
  onEOFCurrentIndexChanged(m_ui->qcbox_eof->currentIndex());
}

MainControlWidget::EOF_Type MainControlWidget::currentEOFType() const
{
  return enumData(m_ui->qcbox_eof->currentData(), EOF_Type::EOF_NONE);
}

double MainControlWidget::runSetupValue(RunSetupItems item) const { return m_runSetupValues.at(section(item)); }

void MainControlWidget::onRunSetupValuesChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
  // The detector must lie within the capillary as committed. The committed value is the one to
  // wait for: Enter commits only after the field has reported its value.
  const int totalLength = section(RunSetupItems::TOTAL_LENGTH);
  if (topLeft.column() <= totalLength && totalLength <= bottomRight.column())
    m_ui->qle_detectorPosition->revalidate();
}

void MainControlWidget::commitRunSetupEdits()
{
  for (QWidget *field :
       {m_ui->qle_totalLength, m_ui->qle_detectorPosition, m_ui->qle_drivingVoltage, m_ui->qle_eofValue})
    field->clearFocus();
}
