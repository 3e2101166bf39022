/*
 * Shows the ionic composition in one table and the dissociation of one chosen analyte in another.
 * When the dissociation model reports new analytes, the combo box is rebuilt and the earlier
 * choice restored if it still exists. That path and a choice by the user both end in
 * showAnalyte(), which switches the model and the warning label together. Whether the label is
 * hidden then also decides the height that sizeHint() returns.
 */
#include "ioniccompositiondialog.h"
#include "ui_ioniccompositiondialog.h"

#include "analytesdissociationmodel.h"
#include "globals.h"
#include "ioniccompositionmodel.h"
#include "itemdataroles.h"
#include "resultdialogsizing.h"

#include <QStandardItemModel>

#include <cmath>

namespace {

// A column is as wide as a concentration written out in full, with a little room.
const QString SAMPLE_CELL_TEXT = QStringLiteral("9.999999999_");
constexpr double COLUMN_WIDTH_FACTOR = 1.2;
constexpr int EXTRA_WIDTH = 125;
constexpr int EXTRA_HEIGHT = 75;
constexpr int ROW_HEIGHT_FACTOR = 2; // font heights per table row

// The name is stored under its own role as well, which is the one that lookups and selections
// read.
QStandardItem *makeAnalyteItem(const QString &name)
{
  auto *item = new QStandardItem(name);
  item->setData(name, ItemDataRoles::ANALYTE_NAME);
  return item;
}

} // namespace

IonicCompositionDialog::IonicCompositionDialog(IonicCompositionModel *ionicComposition,
                                               AnalytesDissociationModel *dissociation, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::IonicCompositionDialog>()), m_analytesDissociationModel(dissociation),
      m_analytesComboModel(std::make_unique<QStandardItemModel>())
{
  ui->setupUi(this);
  ui->ql_miscalculation->setText(ui->ql_miscalculation->text().arg(Globals::softwareName()));
  ui->qtbv_bgeIonicComposition->setModel(ionicComposition);
  ui->qtbv_bgeIonicComposition->resizeColumnsToContents();
  ui->qtbv_analyteDissociation->setModel(dissociation);
  ui->qtbv_analyteDissociation->resizeColumnsToContents();
  ui->qcbox_analyte->setModel(m_analytesComboModel.get());
  // Hidden explicitly, since sizeHint() asks isHidden() even before the dialog is first shown.
  ui->ql_miscalculation->hide();

  connect(dissociation, &AnalytesDissociationModel::analytesChanged, this,
          &IonicCompositionDialog::onAnalytesDissociationDataUpdated);
  // activated is emitted for the user's choices only, so setCurrentIndex() during a rebuild does
  // not call the slot.
  connect(ui->qcbox_analyte, QOverload<int>::of(&QComboBox::activated), this,
          &IonicCompositionDialog::onAnalyteSelectionChanged);
}

IonicCompositionDialog::~IonicCompositionDialog() = default;

void IonicCompositionDialog::onAnalyteSelectionChanged(int idx)
{
  if (idx < 0)
    return;
  showAnalyte(ui->qcbox_analyte->itemData(idx, ItemDataRoles::ANALYTE_NAME).toString());
}

void IonicCompositionDialog::onAnalytesDissociationDataUpdated()
{
  ui->ql_miscalculation->hide();
  // Read before clear() empties the combo box. An empty box leaves the remembered name alone, so
  // it survives an update without analytes: with B chosen, an update to none and then one to A and
  // B selects B again.
  if (ui->qcbox_analyte->count() > 0)
    m_previousAnalyte = ui->qcbox_analyte->currentData(ItemDataRoles::ANALYTE_NAME).toString();

  m_analytesComboModel->clear();
  for (const std::string &analyte : m_analytesDissociationModel->analytes())
    m_analytesComboModel->appendRow(makeAnalyteItem(QString::fromStdString(analyte)));
  // The model's current analyte is left as it was, and the warning is already hidden.
  if (m_analytesComboModel->rowCount() == 0)
    return;

  const int previous = ui->qcbox_analyte->findData(m_previousAnalyte, ItemDataRoles::ANALYTE_NAME);
  const int current = previous >= 0 ? previous : 0;
  ui->qcbox_analyte->setCurrentIndex(current);
  // Called directly because setCurrentIndex() does not emit activated.
  showAnalyte(ui->qcbox_analyte->itemData(current, ItemDataRoles::ANALYTE_NAME).toString());
}

void IonicCompositionDialog::showAnalyte(const QString &name)
{
  const std::string analyte = name.toStdString();
  m_analytesDissociationModel->setCurrentAnalyte(analyte);
  // Asked anew for each analyte, so the warning never lingers from the one shown before.
  ui->ql_miscalculation->setVisible(m_analytesDissociationModel->isNotCalculated(analyte));
  ui->qtbv_analyteDissociation->resizeColumnsToContents();
}

QSize IonicCompositionDialog::sizeHint() const
{
  const QAbstractItemModel *const model = ui->qtbv_bgeIonicComposition->model();
  if (model == nullptr)
    return QDialog::sizeHint();
  const QFontMetrics fm = ui->qtbv_bgeIonicComposition->fontMetrics();

  const double columnWidth = fm.horizontalAdvance(SAMPLE_CELL_TEXT) * COLUMN_WIDTH_FACTOR;
  // Rounded once over all columns, so that fractions do not add up: a sample text of 84 pixels
  // gives 100.8 per column and 302 for three, where rounding each column would give 303.
  const int width = static_cast<int>(std::floor(model->columnCount() * columnWidth + 0.5)) +
                    fm.horizontalAdvance(ResultDialogSizing::longestRowHeader(*model)) + EXTRA_WIDTH;
  // One row more than the model has, for the column headers.
  const int height = (model->rowCount() + 1) * fm.height() * ROW_HEIGHT_FACTOR + EXTRA_HEIGHT;

  QSize size = ResultDialogSizing::capToScreen(QSize(width, height), this);
  // The warning is shown over the table, so room for it comes on top of the capped size. The dialog is
  // sized before it is shown, and on either tab, so what counts is whether the warning is to show.
  if (!ui->ql_miscalculation->isHidden())
    size.rheight() += 2 * ui->ql_miscalculation->sizeHint().height();
  return size;
}
