/*
 * Builds a composition table with its buttons and turns clicks into signals, leaving every change
 * of the composition to whoever is connected. The base constructor sets the model and the delegate
 * of the complexations column. Each derived constructor then calls setUpColumns with its own
 * header and first result column, an order that matters because the column widths are set on
 * sections that exist only once the model is there.
 */
#include "compositioneditorwidget.h"

#include "analytesconstituentsmodel.h"
#include "backgroundconstituentsmodel.h"
#include "complexationcolorizerdelegate.h"
#include "constituentsheader.h"
#include "floatingvaluedelegate.h"
#include "ui_compositioneditorwidget.h"

#include <QItemSelectionModel>
#include <QStyle>

namespace {

constexpr int MINIMUM_TABLE_HEIGHT = 100;

} // namespace

CompositionEditorWidget::CompositionEditorWidget(const QString &caption, const QString &itemWord,
                                                 QAbstractItemModel *model, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::CompositionEditorWidget>()),
      m_concentrationDelegate(new FloatingValueDelegate(false, this))
{
  m_ui->setupUi(this);

  QTableView *table = m_ui->qtbv_constituents;
  table->setDragDropMode(QAbstractItemView::DragDrop);
  table->setDragDropOverwriteMode(false);
  table->setDropIndicatorShown(true);
  table->setDragEnabled(true);
  table->setAcceptDrops(true);
  table->setModel(model);
  // A view does not take ownership of its delegates, so the widget is made the parent.
  table->setItemDelegateForColumn(AbstractConstituentsModelBase::COMPLEXATIONS_COLUMN,
                                  new ComplexationColorizerDelegate(model, this));
  table->setMinimumHeight(MINIMUM_TABLE_HEIGHT);

  m_ui->ql_title->setText(caption);
  m_ui->qpb_add->setText(tr("Add %1").arg(itemWord));
  m_ui->qpb_add->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  m_ui->qpb_remove->setText(tr("Remove %1").arg(itemWord));
  m_ui->qpb_remove->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

  connect(m_ui->qpb_add, &QPushButton::clicked, this, &CompositionEditorWidget::addConstituent);
  // The selection is read at the moment of the click; with nothing selected the signal carries an
  // empty list.
  connect(m_ui->qpb_remove, &QPushButton::clicked, this,
          [this] { emit removeConstituent(m_ui->qtbv_constituents->selectionModel()->selectedIndexes()); });
  // The index of the double-clicked cell is passed on for any column, so the receiver has to sort
  // out which cells open an editor.
  connect(table, &QAbstractItemView::doubleClicked, this, &CompositionEditorWidget::editRequested);
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// declares that class.
CompositionEditorWidget::~CompositionEditorWidget() = default;

QTableView *CompositionEditorWidget::table() const { return m_ui->qtbv_constituents; }

void CompositionEditorWidget::setUpColumns(ConstituentsHeader *header, const int firstResultColumn)
{
  QTableView *table = m_ui->qtbv_constituents;
  // Concentration columns run from FIRST_CONCENTRATION_COLUMN up to, but not including, the first
  // result column.
  for (int column = AbstractConstituentsModelBase::FIRST_CONCENTRATION_COLUMN; column < firstResultColumn; ++column)
    table->setItemDelegateForColumn(column, m_concentrationDelegate);
  // Must come before the loops below: the header gets the table's model when installed, and
  // without it there are no sections to size.
  table->setHorizontalHeader(header);

  for (int column = 0; column < firstResultColumn; ++column)
    header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  // These widths are set once, from the header's size hint, and do not follow later changes of the
  // contents.
  for (int column = firstResultColumn; column < header->count(); ++column)
    header->resizeSection(column, header->sizeHintForColumn(column));
}

BackgroundCompositionWidget::BackgroundCompositionWidget(BackgroundConstituentsModel *model, QWidget *parent)
    : CompositionEditorWidget(tr("Background electrolyte:"), tr("BGE"), model, parent)
{
  // The base constructor has finished by now, so table() already has its model.
  setUpColumns(new BackgroundConstituentsHeader(table()), BackgroundConstituentsModel::FIRST_RESULT_COLUMN);
}

AnalytesCompositionWidget::AnalytesCompositionWidget(AnalytesConstituentsModel *model, QWidget *parent)
    : CompositionEditorWidget(tr("Analytes:"), tr("analyte"), model, parent)
{
  setUpColumns(new AnalytesConstituentsHeader(table()), AnalytesConstituentsModel::FIRST_RESULT_COLUMN);
}
