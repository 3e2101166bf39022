/*
 * Presents a stored calculation result as a read-only table. setComposition() replaces the whole
 * content at once, and the other methods derive their answers from it. Columns are split at
 * m_chargeCount: those before it stand for charges, those from it on for complex forms, and
 * headerData() and data() must agree on that split.
 */
#include "ioniccompositionmodel.h"

IonicCompositionModel::IonicCompositionModel(QObject *parent) : QAbstractTableModel(parent) {}

void IonicCompositionModel::setComposition(int chargeLow, int chargeHigh, QVector<QString> constituents,
                                           QVector<QString> complexForms, QVector<ConstituentForms> rows)
{
  // All fields change between the begin and end of the reset, so that attached views drop their
  // old indexes and do not read a mix of old and new content.
  beginResetModel();
  m_constituents = std::move(constituents);
  m_complexForms = std::move(complexForms);
  m_rows = std::move(rows);
  m_chargeLow = chargeLow;
  // Both ends count, so -2 to 3 gives 6 columns.
  m_chargeCount = chargeHigh - chargeLow + 1;
  endResetModel();
}

int IonicCompositionModel::rowCount(const QModelIndex &parent) const
{
  // Cells of a table have no children, so a valid parent has no rows.
  return parent.isValid() ? 0 : m_constituents.size();
}

int IonicCompositionModel::columnCount(const QModelIndex &parent) const
{
  if (parent.isValid() || m_constituents.isEmpty())
    return 0;
  return m_chargeCount + m_complexForms.size();
}

QVariant IonicCompositionModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (role != Qt::DisplayRole || section < 0)
    return QVariant();
  if (orientation == Qt::Vertical)
    return section < m_constituents.size() ? QVariant(m_constituents.at(section)) : QVariant();
  // With a lowest charge of -2 and 6 charge columns, section 0 is charge -2, section 5 is +3 and
  // section 6 is the first complex form.
  if (section < m_chargeCount)
    return chargeHeader(m_chargeLow + section);
  const int complexForm = section - m_chargeCount;
  return complexForm < m_complexForms.size() ? QVariant(m_complexForms.at(complexForm)) : QVariant();
}

QVariant IonicCompositionModel::chargeHeader(int charge) const
{
  if (charge < 0)
    return charge; // the minus sign is the number's own
  if (charge == 0)
    return QStringLiteral("0");
  return QStringLiteral("+%1").arg(charge);
}

QVariant IonicCompositionModel::data(const QModelIndex &index, int role) const
{
  // setComposition() does not compare the lengths of the rows and the constituent names, so the
  // row is checked against both.
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows.size() || index.row() >= rowCount())
    return QVariant();
  const ConstituentForms &forms = m_rows.at(index.row());

  if (index.column() < m_chargeCount) {
    const int charge = m_chargeLow + index.column();
    // The charge columns span all constituents; a charge outside this one's own range leaves the
    // cell blank instead of showing 0.
    if (charge < forms.chargeLow || charge > forms.chargeHigh)
      return QVariant();
    const auto found = forms.ionicForms.constFind(charge);
    return found != forms.ionicForms.cend() ? QVariant(*found) : QVariant();
  }

  const int complexForm = index.column() - m_chargeCount;
  if (complexForm >= m_complexForms.size())
    return QVariant();
  // Looked up by the column's name, so a complex form the constituent takes no part in gives a
  // blank cell.
  const auto found = forms.complexForms.constFind(m_complexForms.at(complexForm));
  return found != forms.complexForms.cend() ? QVariant(*found) : QVariant();
}
