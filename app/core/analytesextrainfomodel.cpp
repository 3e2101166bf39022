/*
 * Keeps the last set of records by name and hands them out by reference; such a reference into the
 * map must not be held across the next setExtraInfo, which clears it.
 */
#include "analytesextrainfomodel.h"

void AnalytesExtraInfoModel::setExtraInfo(const QVector<ExtraInfo> &records)
{
  m_records.clear();
  for (const ExtraInfo &record : records) {
    auto stored = m_records.find(record.name);
    if (stored != m_records.end()) {
      *stored = record;
      continue;
    }
    ExtraInfo first = record;
    first.valid = true;
    m_records.insert(record.name, first);
  }
  emit dataChanged();
}

const AnalytesExtraInfoModel::ExtraInfo &AnalytesExtraInfoModel::extraInfo(const QString &name) const
{
  const auto found = m_records.constFind(name);
  return found != m_records.cend() ? *found : m_noRecord;
}
