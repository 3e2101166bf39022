/*
 * Exercises the two kinds of real vector: growable ones that own their elements, and views over a
 * caller's array. The tests fix the bounds of slices, which arguments appending accepts, what a
 * view refuses, and that failed requests leave the contents alone. Vectors from another module are
 * mixed in to check that growable ones work together while unknown implementations are refused.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include <libQORVETShared/owned.h>
#include <libQORVETShared/vec.h>

#include "foreignmodule.h"

using namespace QORVET;

namespace {

using OwnedVec = Owned<RealVec>;

// Relies only on cdata() and size(), so growable vectors, views and foreign vectors can be
// compared the same way.
std::vector<double> contents(const RealVec &vec)
{
  return std::vector<double>(vec.cdata(), vec.cdata() + vec.size());
}

OwnedVec growable(std::initializer_list<double> values)
{
  // The argument reserves room but adds no elements, so each value still has to be pushed.
  OwnedVec vec(createRealVec(values.size()));
  for (const double v : values)
    EXPECT_EQ(vec->push_back(v), OK);
  return vec;
}

// Both bounds are inclusive, so from 1 to 1 is one element; SIZE_MAX as the upper bound means up
// to the end.
struct SliceCase {
  size_t from;
  size_t to;
  std::vector<double> expected; // empty: the slice is null
};

// GoogleTest finds this function by argument type and prints the bounds with a failure instead of
// raw bytes.
void PrintTo(const SliceCase &c, std::ostream *os) { *os << "slice(" << c.from << ", " << c.to << ")"; }

class VecSliceTest : public ::testing::TestWithParam<SliceCase> {};

} // namespace

TEST_P(VecSliceTest, GrowableAndViewAgree)
{
  const SliceCase &c = GetParam();
  double pool[] = {10, 11, 12, 13, 14};
  const OwnedVec vec = growable({10, 11, 12, 13, 14});
  const OwnedVec view(createRealVecPreallocated(5, pool));

  // The same expectations run on both kinds, so a slice must not depend on who owns the elements.
  for (const RealVec *source : {static_cast<const RealVec *>(vec.get()), static_cast<const RealVec *>(view.get())}) {
    const OwnedVec slice(source->slice(c.from, c.to));
    if (c.expected.empty()) {
      EXPECT_EQ(slice, nullptr);
    } else {
      ASSERT_NE(slice, nullptr);
      EXPECT_EQ(contents(*slice), c.expected);
      // A slice is always a growable copy, even of a view.
      EXPECT_EQ(slice->push_back(1.0), OK);
    }
  }
}

// The three null cases are reversed bounds, an upper bound of 5 where the last index is 4, and a
// start just past the end.
INSTANTIATE_TEST_SUITE_P(Bounds, VecSliceTest,
                         ::testing::Values(SliceCase{2, SIZE_MAX, {12, 13, 14}}, SliceCase{1, 1, {11}},
                                           SliceCase{0, 4, {10, 11, 12, 13, 14}}, SliceCase{3, 2, {}},
                                           SliceCase{0, 5, {}}, SliceCase{5, SIZE_MAX, {}}));

TEST(Vec, SliceOfEmptyVectorIsNull)
{
  const OwnedVec empty(createRealVec(0));
  EXPECT_EQ(empty->size(), 0u);
  // Even the open upper bound gives null here, because index 0 does not exist.
  EXPECT_EQ(OwnedVec(empty->slice(0, SIZE_MAX)), nullptr);
  EXPECT_EQ(OwnedVec(empty->slice(0, 0)), nullptr);
}

TEST(Vec, AppendToItselfDoublesContents)
{
  const OwnedVec vec = growable({1, 2, 3});
  // Source and destination are the same object, so growing may move the storage that is still to
  // be read; the number of elements to copy must also be fixed before the size changes.
  ASSERT_EQ(vec->append_vector(vec.get()), OK);
  EXPECT_EQ(contents(*vec), (std::vector<double>{1, 2, 3, 1, 2, 3}));
}

TEST(Vec, AppendRefusesNullViewsAndForeignImplementations)
{
  double pool[] = {1, 2};
  const OwnedVec vec = growable({7});
  const OwnedVec view(createRealVecPreallocated(2, pool));
  const OwnedVec alien(alienRealVec());

  EXPECT_EQ(vec->append_vector(nullptr), E_INVALID_ARGUMENT);
  EXPECT_EQ(vec->append_vector(view.get()), E_INVALID_ARGUMENT);
  EXPECT_EQ(vec->append_vector(alien.get()), E_INVALID_ARGUMENT);
  // None of the three refusals may have altered the destination.
  EXPECT_EQ(contents(*vec), std::vector<double>{7});
}

TEST(Vec, AppendAcceptsGrowableVectorOfAnotherModule)
{
  const OwnedVec vec = growable({1});
  const OwnedVec foreign(foreignGrowableRealVec({2, 3}));

  ASSERT_EQ(vec->append_vector(foreign.get()), OK);
  // By now vec holds 1, 2, 3, so foreign gains three elements and ends with five. Appending both
  // ways runs the library's code and the other module's code on each other's vectors.
  ASSERT_EQ(foreign->append_vector(vec.get()), OK);
  EXPECT_EQ(contents(*vec), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(contents(*foreign), (std::vector<double>{2, 3, 1, 2, 3}));
}

TEST(Vec, ViewRefusesGrowthButWritesReachThePool)
{
  double pool[] = {1, 2, 3};
  const OwnedVec view(createRealVecPreallocated(3, pool));
  const OwnedVec other = growable({9});

  EXPECT_EQ(view->push_back(4), E_UNSUPPORTED);
  EXPECT_EQ(view->push_front(4), E_UNSUPPORTED);
  EXPECT_EQ(view->reserve(10), E_UNSUPPORTED);
  // Even shrinking is refused, since a view has a fixed size.
  EXPECT_EQ(view->resize(1), E_UNSUPPORTED);
  EXPECT_EQ(view->append_vector(other.get()), E_UNSUPPORTED);
  // These two calls return no code, so the size and contents checked below are the only evidence
  // that they did nothing.
  view->pop_back();
  view->releaseContents();
  EXPECT_EQ(view->duplicate(), nullptr);
  EXPECT_EQ(view->size(), 3u);
  EXPECT_EQ(contents(*view), (std::vector<double>{1, 2, 3}));

  (*view)[1] = 20;
  // Writes through the index operator and through data() both land in the caller's array, which
  // must therefore outlive the view.
  view->data()[2] = 30;
  EXPECT_EQ(pool[1], 20);
  EXPECT_EQ(pool[2], 30);
  EXPECT_EQ(view->cdata(), pool);
  EXPECT_EQ(view->front(), 1);
  EXPECT_EQ(view->back(), 30);
}

TEST(Vec, ResizeValueInitialisesAndTruncates)
{
  const OwnedVec vec = growable({1.5, 2.5});
  ASSERT_EQ(vec->resize(5), OK);
  // Elements added by resize() are zero, not leftover memory.
  EXPECT_EQ(contents(*vec), (std::vector<double>{1.5, 2.5, 0, 0, 0}));
  ASSERT_EQ(vec->resize(0), OK);
  EXPECT_EQ(vec->size(), 0u);
}

TEST(Vec, PushFrontShiftsAndDuplicateIsDeep)
{
  const OwnedVec vec = growable({2, 3});
  ASSERT_EQ(vec->push_front(1), OK);
  // The copy is taken before the original is changed, so its 1, 2, 3 shows that no storage is
  // shared.
  const OwnedVec copy(vec->duplicate());
  ASSERT_NE(copy, nullptr);
  (*vec)[0] = 100;
  vec->pop_back();

  EXPECT_EQ(contents(*vec), (std::vector<double>{100, 2}));
  EXPECT_EQ(contents(*copy), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(copy->at(2), 3);
  EXPECT_EQ(copy->elem(0), 1);
}

TEST(Vec, HugeReservationFailsWithoutChangingTheVector)
{
  const OwnedVec vec = growable({1, 2});
  // SIZE_MAX / 2 doubles of 8 bytes need about four times what size_t can express, so the request
  // exceeds the container's limit and never depends on how much memory is free.
  EXPECT_EQ(vec->reserve(SIZE_MAX / 2), E_NO_MEMORY);
  EXPECT_EQ(vec->resize(SIZE_MAX / 2), E_NO_MEMORY);
  EXPECT_EQ(contents(*vec), (std::vector<double>{1, 2}));
}

TEST(Vec, FactoryReservationIsCapacityNotSize)
{
  const OwnedVec vec(createRealVec(100));
  EXPECT_EQ(vec->size(), 0u);
  // A reservation that cannot be satisfied still yields the empty vector.
  const OwnedVec unreserved(createRealVec(SIZE_MAX / 2));
  ASSERT_NE(unreserved, nullptr);
  EXPECT_EQ(unreserved->size(), 0u);
  EXPECT_EQ(unreserved->push_back(1), OK);
}
