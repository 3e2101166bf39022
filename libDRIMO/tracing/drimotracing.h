/*
 * Supplies the migration model's tracepoints to the generic tracer: the ids, the texts listed for
 * them and the message layouts that differ from the default. When a trace site's switch is on,
 * Tracer::logMessage picks the TracepointLogger for its id at compile time and appends the
 * returned string to the log. Ids without a specialisation here fall back to the primary template,
 * so a specialisation must be visible wherever its id is traced.
 */
#ifndef QORVET_DRIMO_TRACING_DRIMOTRACING_H
#define QORVET_DRIMO_TRACING_DRIMOTRACING_H

#include <cstdint>
#include <string>

#include <libDRIMO/efgplot.h>

#include "tracing/tracer.h"

namespace QORVET {
namespace DRIMO {

/*! Ids of the tracepoints of the migration model; the values cross the interface. */
enum class DRIMOTracing : int32_t {
  // Each value is also the index of its text in TracepointTable::descriptions, so ids and texts
  // must stay in step. SOLVER_ITERATIONS = 5, for example, picks the sixth text, the one about
  // iterations needed for the concentration equilibrium.
  MAKE_CZESYSTEM_ERROR = 0,
  EVALUATE_INIT_ERROR = 1,
  EVALUATE_ERROR = 2,
  CALCULATOR_OBJECT_LIFECYCLE = 3,
  SOLUTION_PROPERTIES_PROGRESS = 4,
  SOLVER_ITERATIONS = 5,
  EQUILIBRIUM_COMPOSITION = 6,
  CORRECTED_IONIC_MOBILITIES = 7,
  EFFECTIVE_MOBILITIES = 8,
  SOLUTION_CONDUCTIVITY = 9,
  MATRIX_M1_DIMENSIONS = 10,
  MATRIX_M2_DIMENSIONS = 11,
  MATRIX_M1_UICIF_BLOCK_BEGIN = 12,
  MATRIX_M1_UICIF_BLOCK_OUTPUT = 13,
  MATRIX_M1_ROW_BLOCK = 14,
  MATRIX_M1_OUTPUT = 15,
  MATRIX_M2_OUTPUT = 16,
  DM1DC_INPUT = 17,
  DM1DC_DCONDUCTIVITY_DC = 18,
  DM1DC_DCI_DCJ = 19,
  DM1DC_KRONECKER_DELTA = 20,
  DM1DC_ROW_BLOCK = 21,
  DM1DC_OUTPUT = 22,
  DM2DC_OUTPUT = 23,
  LINEAR_PROGRESS = 24,
  LINEAR_MOBILITY_MATRIX = 25,
  EIGENZONE_TAINTED = 26,
  NONLINEAR_PROGRESS = 27,
  NERNST_EINSTEIN_NEIGHBOURS = 28,
  NERNST_EINSTEIN_MOBILITY_AND_CHARGE = 29,
  DIFFUSION_MATRIX = 30,
  DIFFUSIVE_PARAMETERS_MATRIX = 31,
  EFG_PLOTTER_INPUT = 32,
  EIGENMOBILITIES = 33,
  EIGENZONE_ENVELOPES = 34,
  MATRIX_D1_DIMENSIONS = 35,
  MATRIX_D2_DIMENSIONS = 36,
  MATRIX_D1_UICIF_BLOCK_BEGIN = 37,
  MATRIX_D1_UICIF_BLOCK_OUTPUT = 38,
  MATRIX_D1_ROW_BLOCK = 39,
  MATRIX_D1_OUTPUT = 40,
  MATRIX_D2_OUTPUT = 41,
  DIFFUSION_COEFFICIENTS = 42
};

using DRIMOTracer = Tracer<DRIMOTracing>;

} // namespace DRIMO

template <>
struct TracepointTable<DRIMO::DRIMOTracing> {
  // The highest id plus one: 42 + 1. It bounds isValidTracepoint and the switches the Tracer
  // constructor creates, so it must grow with the enumeration. A text too many does not compile,
  // but one too few leaves a null pointer at the end of the array.
  static constexpr int32_t count = 43;
  // The texts the user picks tracepoints by, kept as the program has always shown them
  // (7 and 8 share one).
  static constexpr const char *descriptions[count] = {
    "makeCZEsystemError",
    "Evaluation initialization error",
    "Error during evaluation",
    "Calculator object construction/assignment",
    "Solution properties calculation progress",
    "Iterations needed to calculate concentration equilibrium",
    "Equilibrium composition",
    "Ionic moblities corrected to ionic strength",
    "Ionic moblities corrected to ionic strength",
    "Solution conductivity",
    "Matrix M1 dimensions",
    "Matrix M2 dimensions",
    "Matrix M1 uIcIF intermediate block beginning",
    "Matrix M1 uIcIF intermediate block output",
    "Matrix M1 row block",
    "Matrix M1 output",
    "Matrix M2 output",
    "dM1/dC input",
    "dM1/dC dConductivity/dC",
    "dM1/dC dCi/dCj",
    "dM1/dC Kroenecker delta",
    "dM1/dC row block",
    "dM1/dC output",
    "dM2/dC output",
    "Linear calculations progress reports",
    "Linear mobility matrix",
    "Eigenzone tainted",
    "Nonlinear calculations progress reports",
    "Neighbour ionic forms lookup for Nernst-Einstein",
    "Mobility and total charge of ionic form used in Nermst-Einstein equation",
    "Diffusion matrix",
    "Diffusive parameters matrix",
    "Input parameters for EFG plotter",
    "Eigenmobilities",
    "Eigenzone envelopes",
    "Matrix D1 dimensions",
    "Matrix D2 dimensions",
    "Matrix D1 uIcIF intermediate block beginning",
    "Matrix D1 uIcIF intermediate block output",
    "Matrix D1 row block",
    "Matrix D1 output",
    "Matrix D2 output",
    "Diffusion coefficients"
  };
};

/*! A failure before the BGE is calculated: what could not be done and why. */
template <>
struct TracepointLogger<DRIMO::DRIMOTracing, DRIMO::DRIMOTracing::EVALUATE_INIT_ERROR> {
  // The arguments "BGE" and "no memory" give "Error during evaluation initialization: BGE (no
  // memory)". No line feed is added here because Tracer::log appends one.
  static std::string format(const std::string &what, const std::string &why)
  {
    return "Error during evaluation initialization: " + what + " (" + why + ")";
  }
};

/*! A failure of one of the model steps: what could not be done and why. */
template <>
struct TracepointLogger<DRIMO::DRIMOTracing, DRIMO::DRIMOTracing::EVALUATE_ERROR> {
  static std::string format(const std::string &what, const std::string &why)
  {
    return "Error during evaluation: " + what + " (" + why + ")";
  }
};

// Linear and nonlinear stages go to the same log; the prefix tells them apart.
template <>
struct TracepointLogger<DRIMO::DRIMOTracing, DRIMO::DRIMOTracing::LINEAR_PROGRESS> {
  static std::string format(const std::string &stage) { return "Linear calculations stage: " + stage; }
};

template <>
struct TracepointLogger<DRIMO::DRIMOTracing, DRIMO::DRIMOTracing::NONLINEAR_PROGRESS> {
  static std::string format(const std::string &stage) { return "Nonlinear calculations stage: " + stage; }
};

/*! The arguments of one electrophoregram plot, one per line. */
template <>
struct TracepointLogger<DRIMO::DRIMOTracing, DRIMO::DRIMOTracing::EFG_PLOTTER_INPUT> {
  // The five leading doubles share one type, so a trace site that swaps two of them still compiles
  // and logs the values under the wrong labels.
  static std::string format(const double voltage, const double totalLength, const double effectiveLength,
                            const double EOFmobility, const double injectionZoneLength,
                            const DRIMO::EFGResponseType responseType, const char *constituentName,
                            const double plotToTime)
  {
    // The stream keeps its default six significant digits: 0.1234567 is written as 0.123457, and
    // 1234567 as 1.23457e+06.
    std::ostringstream stream = traceStream();
    // A null constituentName is replaced by a marker text, since streaming a null character
    // pointer is undefined behaviour.
    stream << "EFG plotter input parameters\n"
           << "Voltage = " << voltage << '\n'
           << "Total length = " << totalLength << '\n'
           << "Effective length = " << effectiveLength << '\n'
           << "EOF mobility = " << EOFmobility << '\n'
           << "Injection zone length = " << injectionZoneLength << '\n'
           << "Response type = " << responseTypeName(responseType) << '\n'
           << "Constituent name = " << (constituentName != nullptr ? constituentName : "<nullptr>") << '\n'
           << "Plot to time = " << plotToTime << '\n';
    // The text already ends in a line feed and Tracer::log adds another, so a blank line follows
    // this block in the log.
    return stream.str();
  }

private:
  /*! Empty for a value that is no response type: the caller's argument is logged unchecked. */
  static const char *responseTypeName(const DRIMO::EFGResponseType responseType) noexcept
  {
    // There is no default label, so compilers that check enumeration switches can report a
    // response type added without a name.
    switch (responseType) {
    case DRIMO::EFGResponseType::Conductivity: return "Conductivity";
    case DRIMO::EFGResponseType::Concentration: return "Concentration";
    case DRIMO::EFGResponseType::pH: return "pH";
    }
    return "";
  }
};

} // namespace QORVET

#endif // QORVET_DRIMO_TRACING_DRIMOTRACING_H
