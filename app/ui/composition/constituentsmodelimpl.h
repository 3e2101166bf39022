#ifndef ZONALYX_CONSTITUENTSMODELIMPL_H
#define ZONALYX_CONSTITUENTSMODELIMPL_H

#include "abstractconstituentsmodelbase.h"

#include <QString>
#include <QVector>

/*!
 * The columns every composition table has: "Complexations", "Type", "Name" and N concentrations
 * (mmol/L), one per concentration set of the proxy (e.g. the BGE and the sample). The
 * concentration cells are edited in place; the proxy raises what it stores to its floor.
 *
 * Derived models add result columns after these; cells there are selectable only.
 */
template <int N> class ConstituentsModelImpl : public AbstractConstituentsModelBase {
public:
  /*! \p concentrationSetNames: N names for the headers "c %1 (mM)". */
  ConstituentsModelImpl(QVector<QString> concentrationSetNames, GDMProxy &proxy, ComplexationManager &manager,
                        QObject *parent);

  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  /*! A concentration typed into its cell; false, with nothing changed, for any other cell or
   *  role, a value that is not a finite number and the value already stored. */
  bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;

  static constexpr int FIRST_RESULT_COLUMN = FIRST_CONCENTRATION_COLUMN + N;

private:
  static bool isConcentrationColumn(const int column)
  {
    return column >= FIRST_CONCENTRATION_COLUMN && column < FIRST_RESULT_COLUMN;
  }
  /*! A row of the list and a column of the (derived) model. */
  bool isInside(const QModelIndex &index) const;

  const QVector<QString> m_concentrationSetNames;
};

extern template class ConstituentsModelImpl<1>;
extern template class ConstituentsModelImpl<2>;

#endif // ZONALYX_CONSTITUENTSMODELIMPL_H
