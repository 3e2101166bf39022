/*
 * Checks the rule by which a complex-typed matrix or row vector counts as complex: a single
 * element with |Im| > 0.01 |Re| is enough.
 */
#include <gtest/gtest.h>

#include <complex>

#include <Eigen/Core>

#include "calculator/iscomplex.h"

using QORVET::DRIMO::Calculator::isComplex;
using cplx = std::complex<double>;

TEST(IsComplex, ImaginaryPartMustExceedOneHundredthOfTheRealPart)
{
  struct Case {
    cplx value;
    bool complex;
  };
  for (const Case &c : {Case{{2.0, 0.0}, false},
                        Case{{2.0, 0.02}, false},   // exactly 0.01 |Re| does not count
                        Case{{2.0, -0.0201}, true},
                        Case{{-2.0, 0.0201}, true},
                        Case{{0.0, 1e-300}, true},  // a purely imaginary value always counts
                        Case{{0.0, 0.0}, false}}) {
    Eigen::MatrixXcd matrix = Eigen::MatrixXcd::Constant(2, 3, cplx(5.0, 0.0));
    // The last element alone decides, so a scan that stops early fails.
    matrix(1, 2) = c.value;
    EXPECT_EQ(isComplex(matrix), c.complex) << c.value;

    // The filler's ratio is 0.001, below the limit; comparing with the signed real part, 0.001 >
    // -0.01, would wrongly flag it.
    Eigen::RowVectorXcd vector = Eigen::RowVectorXcd::Constant(4, cplx(-1.0, 0.001));
    vector(3) = c.value;
    EXPECT_EQ(isComplex(vector), c.complex) << c.value;
  }
}

TEST(IsComplex, EmptyIsReal)
{
  // With no elements, nothing can exceed the limit.
  EXPECT_FALSE(isComplex(Eigen::MatrixXcd(0, 0)));
  EXPECT_FALSE(isComplex(Eigen::RowVectorXcd(0)));
}
