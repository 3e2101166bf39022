/*
 * Adds copying and quick editing to a table view. Ctrl+C and the context menu both end in
 * copySelectionToClipboard(), while the key and mouse handlers both ask canStartEditing() before
 * they open an editor. Events not used up here go on to QTableView.
 */
#include "copiableitemstableview.h"

#include "doubletostringconvertor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStringList>

namespace {

constexpr int COPIED_SIGNIFICANT_DIGITS = 6;

// A number in the program's locale; any other value as the model shows it.
QString copiedText(const QModelIndex &index)
{
  const QVariant display = index.data(Qt::DisplayRole);
  bool isNumber = false;
  const double value = display.toDouble(&isNumber);
  // A text that parses as a number counts as one too: "1.50" is copied as 1.5 where the locale's
  // decimal point is a dot.
  if (isNumber)
    return DoubleToStringConvertor::locale().toString(value, 'g', COPIED_SIGNIFICANT_DIGITS);
  return display.toString();
}

} // namespace

CopiableItemsTableView::CopiableItemsTableView(QWidget *parent) : QTableView(parent), m_contextMenu(new QMenu(this))
{
  auto *copy = new QAction(QStringLiteral("Copy"), this);
  connect(copy, &QAction::triggered, this, [this] { copySelectionToClipboard(); });
  m_contextMenu->addAction(copy);
}

void CopiableItemsTableView::keyPressEvent(QKeyEvent *event)
{
  if (event->key() == Qt::Key_C && event->modifiers() == Qt::ControlModifier) {
    copySelectionToClipboard();
    // Not handed on: the view's own copy key would replace the clipboard with the current cell's bare text.
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    const QModelIndexList selected = selectedIndexes();
    // With several cells selected, only the first of the list is opened.
    if (!selected.isEmpty() && canStartEditing(selected.first()))
      edit(selected.first());
  }
  QTableView::keyPressEvent(event);
}

void CopiableItemsTableView::mousePressEvent(QMouseEvent *event)
{
  switch (event->button()) {
  case Qt::RightButton:
    // With nothing selected there is nothing to copy, so the press ends here and does not select
    // the cell under the mouse.
    if (selectedIndexes().isEmpty()) {
      event->accept();
      return;
    }
    m_contextMenu->exec(event->globalPos());
    break;
  case Qt::LeftButton: {
    const QModelIndex index = indexAt(event->pos());
    // A click beside the cells gives an invalid index, which is refused, so the selection is then
    // left to QTableView.
    if (canStartEditing(index)) {
      clearSelection();
      setCurrentIndex(index);
      edit(index);
    }
    break;
  }
  default:
    break;
  }
  QTableView::mousePressEvent(event);
}

void CopiableItemsTableView::copySelectionToClipboard() const
{
  const QModelIndexList selected = selectedIndexes();
  if (selected.isEmpty())
    return;
  QStringList texts;
  texts.reserve(selected.size());
  // The order is that of selectedIndexes(), which Qt does not promise to sort.
  for (const QModelIndex &index : selected)
    texts.append(copiedText(index));
  QApplication::clipboard()->setText(texts.join(QLatin1Char(';')), QClipboard::Clipboard);
}

bool CopiableItemsTableView::canStartEditing(const QModelIndex &index) const
{
  return state() != EditingState && index.isValid() && index.flags().testFlag(Qt::ItemIsEditable);
}
