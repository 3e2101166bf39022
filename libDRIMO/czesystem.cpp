/*
 * Creates and destroys CZESystemImpl objects behind functions that let no exception out, turning
 * each kind of failure during creation into a return code.
 */
#include <libDRIMO/czesystem.h>

#include "calculator/calculationexception.h"
#include "czesystemimpl.h"
#include "internal/corelibserror.h"
#include "internal/czesystemexceptions.h"
#include "internal/failurecodes.h"
#include "internal/tarvexexception.h"
#include "tracing/drimotracing.h"

namespace QORVET {
namespace DRIMO {

RetCode makeCZESystem(const Tarvex::InConstituentVec *inBGE, const Tarvex::InConstituentVec *inFull,
                      CZESystem *&czeSystem) noexcept
{
  try {
    // The pointer is handed over only after make has returned, so a failure leaves czeSystem
    // unwritten.
    czeSystem = CZESystemImpl::make(inBGE, inFull).release();
    return OK;
  } catch (const InvalidComposition &ex) {
    return ex.kind == InvalidComposition::MISSING_CONSTITUENT ? E_INVALID_COMPOSITION_MISSING
                                                              : E_INVALID_COMPOSITION_PARAMS;
  } catch (const TarvexException &ex) {
    _QORVET_TRACE(DRIMOTracing::MAKE_CZESYSTEM_ERROR, ex.what());
    return coreLibsErrorToNativeError(ex.errorCode());
  } catch (const Calculator::CalculationException &ex) {
    // A model pack of the full system cannot be made.
    return ex.errorCode();
  } catch (...) {
    return failureCode<RetCode>();
  }
}

void releaseCZESystem(const CZESystem *czeSystem) noexcept
{
  // The base destructor is protected, so deletion goes through the implementation type. The cast
  // gives null for another kind of object, and deleting null does nothing.
  delete dynamic_cast<const CZESystemImpl *>(czeSystem);
}

} // namespace DRIMO
} // namespace QORVET
