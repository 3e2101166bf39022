#ifndef ZLX_TESTS_TOOLTIPTEXT_H
#define ZLX_TESTS_TOOLTIPTEXT_H

#include <QTextDocument>
#include <QToolTip>

namespace testing_support {

/*! What the tooltip reads, as the user sees it; empty while none is shown. */
inline QString tooltipText()
{
  if (!QToolTip::isVisible())
    return QString();
  QTextDocument document;
  document.setHtml(QToolTip::text());
  return document.toPlainText();
}

} // namespace testing_support

#endif // ZLX_TESTS_TOOLTIPTEXT_H
