#ifndef ZLX_TESTS_REQUIREDCHILD_H
#define ZLX_TESTS_REQUIREDCHILD_H

#include <QObject>
#include <QString>

namespace testing_support {

/*! The child of \p parent of type W named \p name (any W when \p name is empty). A missing one
 *  stops the test: every later step would only dereference null. */
template <typename W> W *child(const QObject &parent, const QString &name = QString())
{
  W *const found = parent.findChild<W *>(name);
  if (found == nullptr)
    qFatal("%s has no %s \"%s\"", parent.metaObject()->className(), W::staticMetaObject.className(), qPrintable(name));
  return found;
}

/*! The button of type B under \p parent that reads \p text; a missing one stops the test. */
template <typename B> B *buttonReading(const QObject &parent, const QString &text)
{
  for (B *const button : parent.findChildren<B *>()) {
    if (button->text() == text)
      return button;
  }
  qFatal("%s has no button \"%s\"", parent.metaObject()->className(), qPrintable(text));
}

} // namespace testing_support

#endif // ZLX_TESTS_REQUIREDCHILD_H
