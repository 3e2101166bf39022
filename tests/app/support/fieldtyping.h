#ifndef ZLX_TESTS_FIELDTYPING_H
#define ZLX_TESTS_FIELDTYPING_H

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

namespace testing_support {

/*! Types over the value of a field and commits it with \p commitKey: Enter, or Tab to leave the field. */
inline void typeAndCommit(QLineEdit &field, const QString &text, const Qt::Key commitKey)
{
  field.setFocus();
  field.selectAll();
  QTest::keyClicks(&field, text);
  QTest::keyClick(&field, commitKey);
  QCoreApplication::processEvents(); // Enter commits from the event loop
}

} // namespace testing_support

#endif // ZLX_TESTS_FIELDTYPING_H
