#ifndef ZONALYX_BACKGROUNDPROPERTIESMAPPING_H
#define ZONALYX_BACKGROUNDPROPERTIESMAPPING_H

#include "floatmappermodel.h"

// The BGE properties of the last calculation as the run-setup panel's read-out fields show them.
namespace BackgroundPropertiesMapping {

enum class Items : int {
  PH,
  IONIC_STRENGTH,  // mmol/L
  CONDUCTIVITY,    // S/m
  BUFFER_CAPACITY, // as the model library gives it; -1 when it was not computed
  RESISTIVITY,     // 1 / conductivity, Ohm.m
  EOF_MOBILITY,    // 1e-9 m^2/(V.s)
  EOF_MARKER_TIME  // min
};

constexpr int ITEM_COUNT = static_cast<int>(Items::EOF_MARKER_TIME) + 1;

class MapperModel : public FloatMapperModel<Items> {
public:
  using FloatMapperModel<Items>::FloatMapperModel;
};

} // namespace BackgroundPropertiesMapping

#endif // ZONALYX_BACKGROUNDPROPERTIESMAPPING_H
