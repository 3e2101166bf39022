#include "eigenzonedetailsdialog.h"
#include "ui_eigenzonedetailsdialog.h"

#include "eigenzonedetailsmodel.h"
#include "resultdialogsizing.h"
#include "visualstylekind.h"

#include <cmath>

namespace {

// Room per character of a zone's header, and around the table.
constexpr double COLUMN_WIDTH_FACTOR = 2.7;
constexpr int EXTRA_WIDTH = 125;
constexpr double EXTRA_HEIGHT = 75.0;

// How many font heights a table row takes under the desktop's visual style. On this platform the
// kind is always the classic look, so the factor is 2.43.
double rowHeightFactor()
{
  static const double factor = [] {
    switch (visualStyleKind()) {
    case VisualStyleKind::NO_VISUAL_STYLES:
      return 2.43;
    case VisualStyleKind::STYLES_WITHOUT_DWM:
      return 2.36;
    default:
      return 2.0;
    }
  }();
  return factor;
}

int roundHalfUp(double value) { return static_cast<int>(std::floor(value + 0.5)); }

} // namespace

EigenzoneDetailsDialog::EigenzoneDetailsDialog(EigenzoneDetailsModel *model, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::EigenzoneDetailsDialog>())
{
  ui->setupUi(this);
  ui->qtbv_ezProps->setModel(model);
  ui->qtbv_ezProps->resizeColumnsToContents();
  ui->qcbox_dispalyDeltas->setChecked(false);
  connect(ui->qcbox_dispalyDeltas, &QCheckBox::stateChanged, this, &EigenzoneDetailsDialog::onDisplayDeltasChanged);
}

EigenzoneDetailsDialog::~EigenzoneDetailsDialog() = default;

void EigenzoneDetailsDialog::onDisplayDeltasChanged(int state)
{
  emit displayDeltasChanged(state == Qt::Checked ? 1 : 0);
}

QSize EigenzoneDetailsDialog::sizeHint() const
{
  const QAbstractItemModel *const model = ui->qtbv_ezProps->model();
  if (model == nullptr)
    return QDialog::sizeHint();
  const QFontMetrics fm = ui->qtbv_ezProps->fontMetrics();

  int width = EXTRA_WIDTH + fm.horizontalAdvance(ResultDialogSizing::longestRowHeader(*model));
  for (int column = 0; column < model->columnCount(); ++column) {
    const QString header = model->headerData(column, Qt::Horizontal).toString();
    width += roundHalfUp(fm.horizontalAdvance(header) * COLUMN_WIDTH_FACTOR);
  }
  // One row more than the model has, for the column headers.
  const int height = roundHalfUp((model->rowCount() + 1) * fm.height() * rowHeightFactor() + EXTRA_HEIGHT);

  return ResultDialogSizing::capToScreen(QSize(width, height), this);
}
