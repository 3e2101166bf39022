#ifndef ZONALYX_COMPOSITIONEDITORWIDGET_H
#define ZONALYX_COMPOSITIONEDITORWIDGET_H

#include <QModelIndex>
#include <QWidget>

#include <memory>

class AnalytesConstituentsModel;
class BackgroundConstituentsModel;
class ConstituentsHeader;
class FloatingValueDelegate;
class QAbstractItemModel;
class QTableView;

namespace Ui {
class CompositionEditorWidget;
}

/*!
 * One composition table with its caption and the buttons that add and remove a constituent. It
 * only asks: the owner adds, edits and removes. Constituents are dragged from and dropped onto
 * the complexations, type and name cells; concentration cells are edited in place.
 */
class CompositionEditorWidget : public QWidget {
  Q_OBJECT

public:
  ~CompositionEditorWidget() override;

  /*! Edits the concentration cells; emit its editorCommit to commit an open editor. */
  FloatingValueDelegate *concentrationDelegate() const { return m_concentrationDelegate; }
  QTableView *table() const;

signals:
  void addConstituent();
  void editRequested(const QModelIndex &idx);
  /*! \p indices: the selected cells, in the order they were selected. */
  void removeConstituent(const QModelIndexList &indices);

protected:
  /*! \p itemWord completes the buttons' "Add %1" and "Remove %1"; \p model must outlive the widget. */
  CompositionEditorWidget(const QString &caption, const QString &itemWord, QAbstractItemModel *model, QWidget *parent);

  /*!
   * Installs \p header; the columns before \p firstResultColumn follow their contents and the
   * concentration cells among them get the number editor, the result columns are as wide as
   * their headers ask and can be resized.
   */
  void setUpColumns(ConstituentsHeader *header, int firstResultColumn);

private:
  const std::unique_ptr<Ui::CompositionEditorWidget> m_ui;
  FloatingValueDelegate *const m_concentrationDelegate;
};

/*! The table of the background electrolyte. */
class BackgroundCompositionWidget : public CompositionEditorWidget {
  Q_OBJECT

public:
  BackgroundCompositionWidget(BackgroundConstituentsModel *model, QWidget *parent);
};

/*! The table of the analytes. */
class AnalytesCompositionWidget : public CompositionEditorWidget {
  Q_OBJECT

public:
  AnalytesCompositionWidget(AnalytesConstituentsModel *model, QWidget *parent);
};

#endif // ZONALYX_COMPOSITIONEDITORWIDGET_H
