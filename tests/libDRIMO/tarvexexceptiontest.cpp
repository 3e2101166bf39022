/*
 * Checks that TarvexException joins its context and the core code's name into one message, keeps
 * the code itself, and stays outside the std::exception hierarchy.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "internal/tarvexexception.h"

using namespace QORVET;

TEST(TarvexException, CarriesContextAndCoreCode)
{
  const DRIMO::TarvexException e("Cannot make BGE system composition", QORVET::E_INVALID_CONSTITUENT);
  EXPECT_EQ(std::string(e.what()), "Cannot make BGE system composition: E_INVALID_CONSTITUENT");
  EXPECT_EQ(e.errorCode(), QORVET::E_INVALID_CONSTITUENT);
}

TEST(TarvexException, GenericHandlerDoesNotCatchIt)
{
  // A composition failure must reach the handler that reports its own code.
  bool caughtAsStdException = false;
  bool caughtAsTarvexException = false;
  // The inner handler does not rethrow, so if the exception derived from std::exception it would
  // end there and the outer handler would never run.
  try {
    try {
      throw DRIMO::TarvexException("Cannot make full system composition", QORVET::E_NO_MEMORY);
    } catch (const std::exception &) {
      caughtAsStdException = true;
    }
  } catch (const DRIMO::TarvexException &e) {
    caughtAsTarvexException = e.errorCode() == QORVET::E_NO_MEMORY;
  }
  EXPECT_FALSE(caughtAsStdException);
  EXPECT_TRUE(caughtAsTarvexException);
}
