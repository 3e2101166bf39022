/*
 * Pins the numbers, names and constants that the library's support functions hand to callers, by
 * comparing them with literals written out here.
 */
#include <gtest/gtest.h>

#include <string>

#include <libDRIMO/drimoretcode.h>
#include <libDRIMO/drimosupport.h>

using namespace QORVET::DRIMO;

TEST(DRIMOErrorToString, EveryCodeHasItsName)
{
  // The codes are plain integers, not enumerators, so renumbering an enumerator fails here even if
  // its name stays the same.
  const struct {
    int32_t code;
    const char *text;
  } cases[] = {
    {0, "OK"},
    {1, "E_NO_MEMORY"},
    {2, "E_INVALID_ARGUMENT"},
    {3, "E_INVALID_CAPILLARY"},
    {4, "E_INVALID_DETECTOR_POSITION"},
    {5, "E_NOT_IMPLEMENTED"},
    {6, "E_CANNOT_SOLVE_BGE"},
    {7, "E_DATA_TOO_LARGE"},
    {8, "E_INVALID_CONSTITUENT"},
    {9, "E_INVALID_COMPLEXATION"},
    {16, "E_DUPLICIT_CONSTITUENTS"},
    {17, "E_UNKW_CORELIBS_ERROR"},
    {18, "E_CHEM_SYSTEM_UNSOLVABLE"},
    {19, "E_INTERNAL_ERROR"},
    {20, "E_COMPLEX_EIGENMOBILITIES"},
    {21, "E_CONCENTRATION_TOO_LOW"},
    {22, "E_PARTIAL_EIGENZONES"},
    {23, "E_INVALID_COMPOSITION_PARAMS"},
    {24, "E_INVALID_COMPOSITION_MISSING"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(std::string(DRIMOerrorToString(static_cast<RetCode>(c.code))), c.text) << "code " << c.code;
}

TEST(DRIMOErrorToString, GapsAndOutOfRangeAreUnknown)
{
  // 10 to 15 fall between E_INVALID_COMPLEXATION (9) and E_DUPLICIT_CONSTITUENTS (16), and 25 is
  // one past the last name; 256 would pass for 0, "OK", if the code were cut to its low byte.
  for (const int32_t code : {10, 11, 12, 13, 14, 15, 25, 256, -1, INT32_MIN, INT32_MAX})
    EXPECT_EQ(std::string(DRIMOerrorToString(static_cast<RetCode>(code))), "Unknown error code") << "code " << code;
}

TEST(DRIMOSupport, MinimumSafeConcentrationAndVersion)
{
  // The limit itself is accepted: evaluate takes 1e-12 mmol/L and refuses 9.99e-13.
  EXPECT_EQ(minimumSafeConcentration(), 1e-12);
  EXPECT_EQ(std::string(versionString()), "0.6.2");
  EXPECT_EQ(versionString(), versionString()); // one static text, nothing to free
}
