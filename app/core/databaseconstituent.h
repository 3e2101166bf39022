#ifndef ZLX_CORE_DATABASECONSTITUENT_H
#define ZLX_CORE_DATABASECONSTITUENT_H

#include <QString>

#include <cstdint>
#include <map>

/*! A stored constituent as the user interface sees it. */
struct DatabaseConstituent {
  int64_t id; //!< id of the constituent in the database file
  QString name;
  std::map<int32_t, double> pKas;       //!< by charge, with 0.0 for the base charge unless the file holds one
  std::map<int32_t, double> mobilities; //!< by charge, 1e-9 m^2/(V.s)
  int32_t chargeLow;
  int32_t chargeHigh;
};

#endif // ZLX_CORE_DATABASECONSTITUENT_H
