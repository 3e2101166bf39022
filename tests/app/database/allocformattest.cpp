/*
 * Checks database::allocFormat, which formats text into a buffer it allocates: the length, the
 * text and the pointer are compared for a very long and for an empty result.
 */
#include <allocformat.h>

#include <QtTest>
#include <testmain.h>

#include <cstdlib>

class AllocFormatTest : public QObject {
  Q_OBJECT

private slots:
  void formatsIntoExactBuffer();
  void emptyTextHasNoBuffer();
};

void AllocFormatTest::formatsIntoExactBuffer()
{
  // Longer than the scratch buffer that measures the text, with arguments after the long one.
  const QByteArray name(20000, 'n');
  char *text = nullptr;
  const int length = database::allocFormat(&text, "%%%s|%d|%s%%", name.constData(), -42, "acid");
  const QByteArray expected = "%" + name + "|-42|acid%";

  QCOMPARE(length, expected.size());
  QVERIFY(text != nullptr);
  QCOMPARE(QByteArray(text), expected);
  // The buffer belongs to the caller and is released with free().
  free(text);
}

void AllocFormatTest::emptyTextHasNoBuffer()
{
  // Starts as a non-null pointer, so the check below shows that allocFormat itself set it to null.
  char *text = reinterpret_cast<char *>(this);
  QCOMPARE(database::allocFormat(&text, "%s", ""), 0);
  QVERIFY(text == nullptr);
}

ZLX_TEST_MAIN(AllocFormatTest)

#include "allocformattest.moc"
