#include "registermetatypes.h"

#include "additionalfloatingvalidator.h"
#include "calculatorinterface.h"
#include "softwareupdateresult.h"

#include <QMetaType>

void registerMetaTypes()
{
  // Declared types keep their id: each name becomes an alias of it.
  qRegisterMetaType<CalculatorInterface::Signal>("Signal");
  qRegisterMetaType<SoftwareUpdateResult>("SoftwareUpdateResult");
  qRegisterMetaType<AdditionalFloatingValidatorVec>("AdditionalFloatingValidatorVec");
}
