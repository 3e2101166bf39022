#ifndef ZLX_TESTS_STDVECTOR_H
#define ZLX_TESTS_STDVECTOR_H

#include <QVector>

#include <vector>

namespace testing_support {

/*! The values of a test table's QVector column as the data model takes them. */
template <typename T> std::vector<T> stdVector(const QVector<T> &values)
{
  return std::vector<T>(values.cbegin(), values.cend());
}

} // namespace testing_support

#endif // ZLX_TESTS_STDVECTOR_H
