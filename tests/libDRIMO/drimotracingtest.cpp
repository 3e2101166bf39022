/*
 * Checks the exact text that the tracepoints produce from their arguments. The expectations go
 * through one helper that calls a single tracepoint's formatter directly, so no tracepoint is
 * enabled and no log is read here. One test covers the messages built from one or two strings, the
 * other the multi-line record of the plotter's input.
 */
#include <gtest/gtest.h>

#include <string>

#include "tracing/drimotracing.h"

using namespace QORVET::DRIMO;
using QORVET::TracepointLogger;

template <DRIMOTracing id, typename... Args>
std::string message(const Args &...args)
{
  // The id picks the logger at compile time, so arguments that its format() cannot take stop the
  // build, not the test run.
  return TracepointLogger<DRIMOTracing, id>::format(args...);
}

TEST(DRIMOTracing, MessageLayouts)
{
  EXPECT_EQ(message<DRIMOTracing::MAKE_CZESYSTEM_ERROR>("Cannot make BGE system composition: E_INVALID_CONSTITUENT"),
            "Cannot make BGE system composition: E_INVALID_CONSTITUENT");
  EXPECT_EQ(message<DRIMOTracing::EVALUATE_INIT_ERROR>("Cannot process input analytical concentrations",
                                                       "Concentration too low"),
            "Error during evaluation initialization: Cannot process input analytical concentrations (Concentration too low)");
  EXPECT_EQ(message<DRIMOTracing::EVALUATE_ERROR>("Cannot prepare model data", "Ligand index not found"),
            "Error during evaluation: Cannot prepare model data (Ligand index not found)");
  EXPECT_EQ(message<DRIMOTracing::LINEAR_PROGRESS>("Eigenvectors"), "Linear calculations stage: Eigenvectors");
  EXPECT_EQ(message<DRIMOTracing::NONLINEAR_PROGRESS>("Diffusion matrix"),
            "Nonlinear calculations stage: Diffusion matrix");
}

TEST(DRIMOTracing, PlotterInputNamesTheResponseAndTheConstituent)
{
  const auto lines = [](const int32_t responseType, const char *name) {
    return message<DRIMOTracing::EFG_PLOTTER_INPUT>(1.0, 2.0, 3.0, 4.0, 5.0, static_cast<EFGResponseType>(responseType),
                                                     name, 6.0);
  };
  const std::string numbers = "EFG plotter input parameters\nVoltage = 1\nTotal length = 2\nEffective length = 3\n"
                              "EOF mobility = 4\nInjection zone length = 5\n";

  EXPECT_EQ(lines(0, "Na"), numbers + "Response type = Conductivity\nConstituent name = Na\nPlot to time = 6\n");
  EXPECT_EQ(lines(1, "Na"), numbers + "Response type = Concentration\nConstituent name = Na\nPlot to time = 6\n");
  // A null name is ordinary input and has to come out as a marker instead of being read as a
  // string.
  EXPECT_EQ(lines(2, nullptr), numbers + "Response type = pH\nConstituent name = <nullptr>\nPlot to time = 6\n");
  // A value that matches no response type leaves its label empty and the other lines intact. An
  // empty name stays empty, so the log tells it from null.
  EXPECT_EQ(lines(7, ""), numbers + "Response type = \nConstituent name = \nPlot to time = 6\n");
}
