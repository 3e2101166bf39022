#ifndef ZONALYX_ANALYTESEXTRAINFOMODEL_H
#define ZONALYX_ANALYTESEXTRAINFOMODEL_H

#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>

// Per analyte the properties of its zone and peak in the last calculation, read by the analytes'
// composition table.
class AnalytesExtraInfoModel : public QObject {
  Q_OBJECT

public:
  struct ExtraInfo {
    QString name;          // the analyte
    double uEff = 0.0;     // mobility of the analyte's zone, 1e-9 m^2/(V.s)
    double timeMax = -1.0; // time of the peak's maximum, min
    double uEMD = 0.0;     // electromigration dispersion of the zone, 1e-9 m^2/(V.s)
    double cMax = 0.0;     // analyte concentration at the peak's maximum, mmol/L
    double kappaMax = 0.0; // conductivity at the peak's maximum, S/m
    bool hasPeak = false;  // the peak lies on the plotted time axis
    bool valid = false;    // the record holds data
  };

  using QObject::QObject;

  // Replaces every record. The first record of a name is stored as valid whatever its flag; a
  // later record of the same name replaces it whole, its flag included.
  void setExtraInfo(const QVector<ExtraInfo> &records);
  // The analyte's record, or a record that is not valid when there is none.
  const ExtraInfo &extraInfo(const QString &name) const;

signals:
  void dataChanged();

private:
  QMap<QString, ExtraInfo> m_records;
  const ExtraInfo m_noRecord;
};

#endif // ZONALYX_ANALYTESEXTRAINFOMODEL_H
