#ifndef ZONALYX_ABSTRACTCONSTITUENTSMODELBASE_H
#define ZONALYX_ABSTRACTCONSTITUENTSMODELBASE_H

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QVector>

class ComplexationManager;
class GDMProxy;

/*!
 * A composition table: one row per constituent, in the order of a list of names. The list is
 * the model's only state; everything a row shows is read live from the composition through its
 * proxy, from the complexation manager and from the result models.
 *
 * Constituents are dragged as "application/vnd.text.list": this process's id (64 bits) and the
 * name as a Qt data stream writes them. Dropping one onto the type, name or complexations cell of
 * another, in either table, makes the pair a complexation.
 */
class AbstractConstituentsModelBase : public QAbstractTableModel {
  Q_OBJECT

public:
  /*! Both must outlive the model. */
  AbstractConstituentsModelBase(GDMProxy &proxy, ComplexationManager &manager, QObject *parent);
  ~AbstractConstituentsModelBase() override;

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  QStringList mimeTypes() const override;
  /*! The first index's constituent; nothing is written for an invalid index. */
  QMimeData *mimeData(const QModelIndexList &indexes) const override;
  /*! False for another format, a payload of another process, one that is cut short or too long,
   *  and a target that takes no drops. */
  bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                    const QModelIndex &parent) override;

  /*! A row for a constituent just added to the composition. */
  void appendConstituent(const QString &name);
  /*! Removes the row and returns its name; an empty name, with nothing changed, for a row not listed. */
  QString removeConstituent(int row);
  /*! Lists \p names in place of the old list (a model reset). */
  void setConstituents(QVector<QString> names);
  /*! Renames the row without a signal; the caller repaints the views. */
  void renameConstituent(const QString &oldName, const QString &newName);
  /*! Tells the views that the complexation colours and the types may have changed. */
  void refreshComplexationStatus();

  static constexpr int COMPLEXATIONS_COLUMN = 0;
  static constexpr int TYPE_COLUMN = 1;
  static constexpr int NAME_COLUMN = 2;
  static constexpr int FIRST_CONCENTRATION_COLUMN = 3;

protected:
  /*! The name of the constituent of a valid row. */
  const QString &constituentAt(int row) const { return m_constituents.at(row); }
  bool isListedRow(int row) const { return row >= 0 && row < m_constituents.size(); }
  GDMProxy &proxy() const { return *m_proxy; }
  /*! One colour per complexation group of the constituent, or the palette's base colour when it
   *  belongs to none. */
  QList<QColor> complexationColors(const QString &name) const;

private:
  QVector<QString> m_constituents;
  ComplexationManager *const m_manager;
  GDMProxy *const m_proxy;
};

#endif // ZONALYX_ABSTRACTCONSTITUENTSMODELBASE_H
