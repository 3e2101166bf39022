/*
 * Checks errorToString in both directions: the listed codes must give their own identifier as
 * text, and other values must give one common fallback.
 */
#include <gtest/gtest.h>

#include <string>

#include <libQORVETShared/retcode.h>

using namespace QORVET;

// The text must match the identifier letter for letter, so renaming a code also means changing its
// row. E_UNSUPPORTED has no row because the next test expects the fallback for it.
TEST(RetCode, EveryCodeHasItsName)
{
  const struct {
    RetCode code;
    const char *text;
  } table[] = {
    {OK, "OK"},
    {E_NO_MEMORY, "E_NO_MEMORY"},
    {E_INVALID_ARGUMENT, "E_INVALID_ARGUMENT"},
    {E_BAD_INPUT, "E_BAD_INPUT"},
    {E_DATA_TOO_LARGE, "E_DATA_TOO_LARGE"},
    {E_NOT_IMPLEMENTED, "E_NOT_IMPLEMENTED"},
    {E_LOGIC_ERROR, "E_LOGIC_ERROR"},
    {E_NOT_FOUND, "E_NOT_FOUND"},
    {E_INVALID_CONSTITUENT, "E_INVALID_CONSTITUENT"},
    {E_INVALID_COMPLEXATION, "E_INVALID_COMPLEXATION"},
    {E_DUPLICIT_CONSTITUENTS, "E_DUPLICIT_CONSTITUENTS"},
    {E_INVALID_COMPOSITION, "E_INVALID_COMPOSITION"},
    {E_FAST_ESTIMATE_FAILURE, "E_FAST_ESTIMATE_FAILURE"},
    {E_NRS_FAILURE, "E_NRS_FAILURE"},
    {E_IS_NO_CONVERGENCE, "E_IS_NO_CONVERGENCE"},
    {E_MISSING_PB, "E_MISSING_PB"},
    {E_NRS_NO_CONVERGENCE, "E_NRS_NO_CONVERGENCE"},
    {E_NRS_STUCK, "E_NRS_STUCK"},
    {E_NRS_NO_SOLUTION, "E_NRS_NO_SOLUTION"},
    {E_BUFFER_CAPACITY_UNSOLVABLE, "E_BUFFER_CAPACITY_UNSOLVABLE"},
  };
  for (const auto &row : table)
    EXPECT_STREQ(errorToString(row.code), row.text) << row.code;
}

TEST(RetCode, UnsupportedAndGapsAreUnknown)
{
  EXPECT_EQ(E_UNSUPPORTED, 8);
  // The value 8 is a declared code without a text of its own; -1 and 1000000 show that values far
  // out of range also get a valid string, not null.
  for (const int32_t value : {8, 9, 255, 259, 511, 521, -1, 1000000})
    EXPECT_STREQ(errorToString(static_cast<RetCode>(value)), "Unknown error") << value;
}
