#ifndef ZLX_PERSISTENCESYSTEM_H
#define ZLX_PERSISTENCESYSTEM_H

#include <QString>

namespace persistence {

/*! The run setup as a system file stores it. A default record is empty, which the writer refuses. */
struct System {
  /*! Total capillary length (cm). */
  double totalLength = 0.0;
  /*! Effective length, from the inlet to the detector (cm). */
  double detectorPosition = 0.0;
  /*! Magnitude of the driving voltage (V). */
  double drivingVoltage = 0.0;
  /*! Whether the inlet is at the positive pole. */
  bool positiveVoltage = false;
  /*! "N" no electroosmotic flow, "T" EOF given by a marker time, "U" EOF given by a mobility. */
  QString eofType;
  /*! Marker time (min) for "T", EOF mobility (1e-9 m^2/(V.s)) for "U"; kept but meaningless for "N". */
  double eofValue = 0.0;
  bool correctForDebyeHuckel = false;
  bool correctForOnsagerFuoss = false;
  bool correctForViscosity = false;
  /*! Length of the injected sample zone (mm). */
  double injectionZoneLength = 0.0;
};

} // namespace persistence

#endif // ZLX_PERSISTENCESYSTEM_H
