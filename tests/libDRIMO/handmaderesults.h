#ifndef ZONALYX_TESTS_LIBDRIMO_HANDMADERESULTS_H
#define ZONALYX_TESTS_LIBDRIMO_HANDMADERESULTS_H

// Results trees built by hand, made with the same containers as an evaluation makes them and
// freed by the library's releaseResults, for the code that only reads a tree.

#include <vector>

#include <libDRIMO/czeresults.h>
#include <libQORVETShared/containers/skmapimpl.h>
#include <libQORVETShared/containers/vecimpl.h>

namespace testing_support {

constexpr const char *ACETIC_ACID = "acetic acid";

/*! What a detector sees of one solution; the composition holds acetic acid only. */
struct SolutionSignal {
  double conductivity; /*!< S/m */
  double pH;
  double aceticAcid; /*!< mmol/L */
};

struct HandMadeZone {
  double mobility;             /*!< 1e-9 m^2/(V.s) */
  double diffusionCoefficient; /*!< 1e-9 m^2/s */
  double uEMD;                 /*!< 1e-9 m^2/(V.s) */
  SolutionSignal signal;
  bool valid;
};

class HandMadeResults {
public:
  HandMadeResults(const SolutionSignal &bge, const std::vector<HandMadeZone> &zones)
  {
    m_results.BGEProperties = solution(bge);
    std::vector<QORVET::DRIMO::REigenzone> eigenzones;
    for (const HandMadeZone &zone : zones)
      eigenzones.push_back({QORVET::DRIMO::EigenzoneType::SYSTEM, zone.mobility, zone.diffusionCoefficient, zone.uEMD,
                            solution(zone.signal), !zone.valid, zone.valid});
    m_results.eigenzones = new QORVET::VecImpl<QORVET::DRIMO::REigenzone>(std::move(eigenzones));
    m_results.isBGEValid = true;
  }
  ~HandMadeResults() { QORVET::DRIMO::releaseResults(m_results); }
  HandMadeResults(const HandMadeResults &) = delete;
  HandMadeResults &operator=(const HandMadeResults &) = delete;

  const QORVET::DRIMO::Results &results() const { return m_results; }

private:
  static QORVET::DRIMO::RSolutionProperties solution(const SolutionSignal &signal)
  {
    auto *composition = QORVET::createSKMap<QORVET::DRIMO::RConstituent>();
    composition->STL().emplace(ACETIC_ACID, QORVET::DRIMO::RConstituent{QORVET::createFixedString(ACETIC_ACID),
                                                                        signal.aceticAcid, 0.0, nullptr});
    return {signal.pH, signal.conductivity, -1.0, 0.01, composition};
  }

  QORVET::DRIMO::Results m_results{};
};

} // namespace testing_support

#endif // ZONALYX_TESTS_LIBDRIMO_HANDMADERESULTS_H
