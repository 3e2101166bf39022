#ifndef QORVET_DRIMO_CALCULATOR_MATRIXTRACING_H
#define QORVET_DRIMO_CALCULATOR_MATRIXTRACING_H

// Pieces of the trace messages that show a model matrix, with or without the names of its rows
// and columns.

#include <ostream>

#include "calculator/calculatorsystempack.h"
#include "tracing/drimotracing.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

/*! Every form name of the pack, each followed by "; ". */
inline void writeFormNames(std::ostream &stream, const CalculatorSystemPack &pack)
{
  for (const CalculatorIonicForm *form : pack.ionicForms)
    stream << form->name << "; ";
}

/*! Every constituent name of the pack, each followed by "; ". */
inline void writeConstituentNames(std::ostream &stream, const CalculatorSystemPack &pack)
{
  for (const CalculatorConstituent &constituent : pack.constituents)
    stream << constituent.name << "; ";
}

/*! The matrix between two separator lines. */
template <typename Matrix>
void writeMatrixBlock(std::ostream &stream, const Matrix &matrix)
{
  stream << "---\n\n" << matrix << "\n\n---";
}

/*! Logs \p heading, a line break and the matrix block at tracepoint \p id when it is on. */
template <DRIMOTracing id, typename Matrix>
void traceMatrix(const char *heading, const Matrix &matrix)
{
  if (!tracepointIsOn(id))
    return;

  auto stream = traceStream();
  stream << heading << "\n";
  writeMatrixBlock(stream, matrix);
  TRACER_INSTANCE<DRIMOTracing>().log(stream.str());
}

using NameWriter = void (*)(std::ostream &, const CalculatorSystemPack &);

/*!
 * Logs \p heading, the two axis labels each followed by the names the matching writer gives, and
 * the matrix block at tracepoint \p id when it is on.
 */
template <DRIMOTracing id, typename Matrix>
void traceNamedMatrix(const char *heading, const char *firstAxis, const NameWriter firstNames,
                      const char *secondAxis, const NameWriter secondNames, const CalculatorSystemPack &pack,
                      const Matrix &matrix)
{
  if (!tracepointIsOn(id))
    return;

  auto stream = traceStream();
  stream << heading << "\n" << firstAxis;
  firstNames(stream, pack);
  stream << "\n" << secondAxis;
  secondNames(stream, pack);
  stream << "\n";
  writeMatrixBlock(stream, matrix);
  TRACER_INSTANCE<DRIMOTracing>().log(stream.str());
}

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_CALCULATOR_MATRIXTRACING_H
