#ifndef ZLX_RUNSETUP_H
#define ZLX_RUNSETUP_H

/*! The run as the run-setup panel describes it. */
struct RunSetupValues {
  double totalLength;      // cm
  double detectorPosition; // cm, the effective length
  double drivingVoltage;   // V, a magnitude
  double eofValue;         // EOF mobility in 1e-9 m^2/(V.s), or the EOF marker time in s
  bool eofIsMarkerTime;
  bool positiveVoltage;
};

/*!
 * The run in the units of the model library: lengths in m, the voltage in V with the sign of the
 * polarity, the EOF as a mobility in 1e-9 m^2/(V.s). A failure raises CalculatorInterfaceException
 * with solution state 0.
 */
class RunSetup {
public:
  /*!
   * Refuses a total length, detector position or voltage that is not finite or not positive, and
   * a detector beyond the capillary's end; then converts.
   */
  static RunSetup validated(const RunSetupValues &values);
  /*! Converts values that the model library will check itself. */
  static RunSetup converted(const RunSetupValues &values);

  double totalLength() const noexcept { return m_totalLength; }
  double effectiveLength() const noexcept { return m_effectiveLength; }
  double voltage() const noexcept { return m_voltage; }
  double eofMobility() const noexcept { return m_eofMobility; }

  /*! When a zone of \p mobility (1e-9 m^2/(V.s)) reaches the detector, in min; negative or infinite when never. */
  double migrationTime(const double mobility) const noexcept;
  /*! When a neutral marker reaches the detector, in min; infinite without EOF. */
  double eofMarkerTime() const noexcept;

private:
  RunSetup(const double totalLength, const double effectiveLength, const double voltage, const double eofMobility)
      : m_totalLength(totalLength), m_effectiveLength(effectiveLength), m_voltage(voltage), m_eofMobility(eofMobility)
  {
  }

  double fieldStrength() const noexcept { return m_voltage / m_totalLength; }

  double m_totalLength;     // L, m
  double m_effectiveLength; // l, m
  double m_voltage;         // U, V
  double m_eofMobility;     // uEOF, 1e-9 m^2/(V.s)
};

#endif // ZLX_RUNSETUP_H
