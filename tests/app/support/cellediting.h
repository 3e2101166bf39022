#ifndef ZLX_TESTS_CELLEDITING_H
#define ZLX_TESTS_CELLEDITING_H

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>

namespace testing_support {

/*! Types over the value of a cell and commits it with Return, as the user does after a double click. */
inline void typeIntoCellAndCommit(QAbstractItemView &view, const QModelIndex &cell, const QString &text)
{
  view.edit(cell);
  auto *editor = qobject_cast<QLineEdit *>(view.indexWidget(cell));
  QVERIFY(editor != nullptr);
  editor->selectAll();
  QTest::keyClicks(editor, text);
  QTest::keyClick(editor, Qt::Key_Return);
  // Committed and closed, and the editor gone.
  QTRY_VERIFY(view.indexWidget(cell) == nullptr && view.findChildren<QLineEdit *>().isEmpty());
}

} // namespace testing_support

#endif // ZLX_TESTS_CELLEDITING_H
