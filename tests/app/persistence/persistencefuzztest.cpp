// Loading documents mutated from valid system files, with fixed seeds: types swapped, extreme
// numbers, keys dropped or given twice, arrays resized or shuffled, strings changed, bytes flipped and text
// cut. Every document must either load, with one deserialized() and a result that saves and
// reads back to the same system, or be refused with the loader's own exceptions, the live
// compositions untouched. A failure names the seed, the document's number and its text.

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "gdmconstituentcomplexations.h"
#include "persistence.h"
#include "persistencedocumentreader.h"
#include "persistencedocumentwriter.h"
#include "persistenceexceptions.h"
#include "persistenceserialize.h"
#include "persistencetestfiles.h"
#include "persistencetestsystems.h"
#include "testmain.h"

using namespace testing_support;
using persistence::Target;

namespace {

// The fixtures take turns, so with three of them a seed gives 167, 167 and 166 documents.
constexpr int DOCUMENTS_PER_SEED = 500;

/*! The document the program writes for \p system. */
QJsonObject writtenDocument(const TestSystem &system)
{
  // Each call overwrites the same fixture.json, so the text has to be read back before the next
  // system is written.
  persistence::serialize(Target{Target::FILE_KIND, "fixture.json"}, system.background, system.sample, system.record);
  return QJsonDocument::fromJson(fileContents("fixture.json")).object();
}

using Predicate = std::function<bool(const QJsonValue &)>;
using Change = std::function<QJsonValue(const QJsonValue &)>;

/*! Nodes below the root that match. */
int countMatching(const QJsonValue &node, const Predicate &matches, const bool isRoot = true)
{
  // Children of a matching node are counted too, in the same order as changeMatching() visits
  // them. The two must agree, or an index drawn from this count could miss.
  int count = !isRoot && matches(node) ? 1 : 0;
  if (node.isObject()) {
    for (const QJsonValue &child : node.toObject())
      count += countMatching(child, matches, false);
  } else if (node.isArray()) {
    for (const QJsonValue &child : node.toArray())
      count += countMatching(child, matches, false);
  }
  return count;
}

/*! The tree with the matching node number \p index (pre-order, below the root) changed. */
QJsonValue changeMatching(const QJsonValue &node, const Predicate &matches, int &index, const Change &change,
                          const bool isRoot = true)
{
  // The index falls only at matching nodes: with index 1 the first match lowers it to 0, and the
  // second is replaced and leaves it at -1. That negative value then ends the loops below, so
  // exactly one node changes.
  if (!isRoot && matches(node) && index-- == 0)
    return change(node);
  if (node.isObject()) {
    // A copy is edited, so the caller's tree stays as it was and a fixture can be used again.
    QJsonObject object = node.toObject();
    for (auto it = object.begin(); it != object.end() && index >= 0; ++it)
      it.value() = changeMatching(it.value(), matches, index, change, false);
    return object;
  }
  if (node.isArray()) {
    QJsonArray array = node.toArray();
    for (int i = 0; i < array.size() && index >= 0; ++i)
      array.replace(i, changeMatching(array.at(i), matches, index, change, false));
    return array;
  }
  return node;
}

/*! Makes mutated documents from valid ones; the same seed gives the same documents. */
class Mutator {
public:
  // The standard fixes the number sequence of std::mt19937 for a given seed, and pick() reduces it
  // with a plain remainder.
  explicit Mutator(const uint32_t seed) : m_random(seed) {}

  QByteArray mutated(const QJsonObject &fixture)
  {
    // Mostly a single change, so that a fair share of the documents loads.
    QJsonObject document = fixture;
    // One document in four gets two or three changes, the others one. Every pick() advances the
    // generator, so adding or removing a draw anywhere in this class changes the documents that
    // follow for the same seed.
    const int changes = pick(4) == 0 ? 2 + pick(2) : 1;
    for (int i = 0; i < changes; ++i)
      document = changeTree(document);
    // The default format is indented, with each member on a line of its own; withKeyTwice() relies
    // on that.
    QByteArray text = QJsonDocument(document).toJson();
    // A third of the documents are damaged as text as well. This comes after the tree changes
    // because a QJsonObject can hold neither a repeated key nor broken syntax.
    if (pick(3) == 0)
      text = changeText(text);
    return text;
  }

private:
  /*! 0 .. count - 1; std::uniform_int_distribution differs between standard libraries. */
  int pick(const int count) { return static_cast<int>(m_random() % static_cast<uint32_t>(count)); }

  // The list must not be empty, as pick(0) would divide by zero.
  template <typename T> const T &pickFrom(const std::vector<T> &values) { return values[pick(int(values.size()))]; }

  QJsonObject changeTree(const QJsonObject &document)
  {
    // The default branch stands for the value 5 alone, so the six kinds of change are equally
    // likely.
    switch (pick(6)) {
    case 0:
      return changeNode(
          document, [](const QJsonValue &) { return true; },
          [this](const QJsonValue &node) { return otherType(node); });
    case 1:
      return changeNode(document, &QJsonValue::isDouble,
                        [this](const QJsonValue &node) { return extremeNumber(node); });
    case 2:
      // toObject() gives an empty object for any other type, so this matches only objects that
      // have a key to lose. The root is not counted, so top-level keys are not dropped here.
      return changeNode(
          document, [](const QJsonValue &node) { return !node.toObject().isEmpty(); },
          [this](const QJsonValue &node) { return withoutKey(node.toObject()); });
    case 3:
      return changeNode(document, &QJsonValue::isArray,
                        [this](const QJsonValue &node) { return resized(node.toArray()); });
    case 4:
      return changeNode(document, &QJsonValue::isArray,
                        [this](const QJsonValue &node) { return shuffled(node.toArray()); });
    default:
      return changeNode(document, &QJsonValue::isString, [this](const QJsonValue &node) { return otherString(node); });
    }
  }

  QJsonObject changeNode(const QJsonObject &document, const Predicate &matches, const Change &change)
  {
    const int count = countMatching(document, matches);
    // Without a match the document stays unchanged; pick(0) would divide by zero.
    if (count == 0)
      return document;
    int index = pick(count);
    // The root itself is never replaced, so the result is still an object and toObject() loses
    // nothing.
    return changeMatching(document, matches, index, change).toObject();
  }

  QJsonValue otherType(const QJsonValue &node)
  {
    static const std::vector<QJsonValue> values = {
        QJsonValue(),         true, false, 0, -1, 2.5, "", "N", "x", QJsonArray(), QJsonArray{1}, QJsonObject(),
        QJsonObject{{"a", 1}}};
    QJsonValue value;
    // Draws again until the type differs. The loop can end for every node because the list holds
    // null, booleans, numbers, strings, arrays and objects.
    do
      value = pickFrom(values);
    while (value.type() == node.type());
    return value;
  }

  QJsonValue extremeNumber(const QJsonValue &node)
  {
    // Includes values on both sides of the 32-bit integer limits, such as 2147483647 and
    // 2147483648, and the smallest and largest finite doubles. 9007199254740993 has no exact
    // double and becomes 9007199254740992. Infinity and NaN are absent, as JSON cannot express
    // them.
    static const std::vector<double> values = {0.0,
                                               -0.0,
                                               1.0,
                                               -1.0,
                                               2.0,
                                               3.0,
                                               0.5,
                                               2.5,
                                               -2.5,
                                               1e-300,
                                               5e-324,
                                               1e300,
                                               1.7976931348623157e308,
                                               -1.7976931348623157e308,
                                               2147483647.0,
                                               -2147483648.0,
                                               2147483648.0,
                                               -2147483649.0,
                                               4294967295.0,
                                               9007199254740993.0,
                                               1e20,
                                               -1e20};
    const double value = node.toDouble();
    // Three cases in four stay close to the present value: 2 becomes 3, 1 or -2. A zero negated
    // becomes -0.0.
    switch (pick(4)) {
    case 0:
      return value + 1.0;
    case 1:
      return value - 1.0;
    case 2:
      return -value;
    default:
      return pickFrom(values);
    }
  }

  QJsonObject withoutKey(QJsonObject object)
  {
    // Needs at least one key, which the predicate in changeTree() ensures.
    object.remove(object.keys().at(pick(object.size())));
    return object;
  }

  QJsonArray resized(QJsonArray array)
  {
    const int choice = pick(4);
    // An empty array can only grow: the removing and duplicating branches would call pick(0).
    if (array.isEmpty() || choice == 0) {
      array.append(pick(2) == 0 ? QJsonValue(1.0) : QJsonValue(QJsonObject()));
    } else if (choice == 1) {
      array.removeAt(pick(array.size()));
    } else if (choice == 2) {
      array.insert(pick(array.size()), array.at(pick(array.size())));
    } else {
      array = QJsonArray();
    }
    return array;
  }

  /*! The reader must not depend on the order of constituents, entries and groups. */
  QJsonArray shuffled(const QJsonArray &array)
  {
    // A Fisher-Yates shuffle: with three elements the last is swapped with one of 0 to 2, then the
    // second with one of 0 to 1. std::shuffle may use the generator differently in each standard
    // library, which would tie a seed's documents to the library.
    std::vector<QJsonValue> elements(array.begin(), array.end());
    for (size_t i = elements.size(); i > 1; --i)
      std::swap(elements[i - 1], elements[size_t(pick(int(i)))]);
    QJsonArray result;
    for (const QJsonValue &element : elements)
      result.append(element);
    return result;
  }

  QJsonValue otherString(const QJsonValue &node)
  {
    static const std::vector<QString> values = {"", "N", "L", "T", "U", "Zn", "Cl", "Tyr", "Mes", "Hi", "Lo", "x"};
    // One time in four the string is kept and lengthened, as "Zn" to "Znx"; otherwise it is
    // replaced, possibly by an equal one.
    return pick(4) == 0 ? node.toString() + "x" : pickFrom(values);
  }

  QByteArray changeText(QByteArray text)
  {
    switch (pick(3)) {
    case 0: {
      const int flips = 1 + pick(3);
      for (int i = 0; i < flips; ++i) {
        static const QByteArray characters = "{}[],:\"-.e0123456789 \\nNL";
        const int position = pick(text.size());
        // Either one bit is flipped, turning '0' into '1' for bit 0, or the byte is overwritten
        // with a character common in JSON. Flipping the top bit of an ASCII byte usually leaves
        // invalid UTF-8. The text can also remain valid JSON.
        text[position] = pick(2) == 0 ? char(text[position] ^ (1 << pick(8))) : characters[pick(characters.size())];
      }
      return text;
    }
    case 1:
      // The length kept is between 0 and size - 1. Losing only the final line break leaves a
      // complete document, so a cut text need not be refused.
      return text.left(pick(text.size()));
    default:
      return withKeyTwice(text);
    }
  }

  /*! A member with a scalar value given a second time before itself, with the same value or another. */
  QByteArray withKeyTwice(const QByteArray &text)
  {
    QList<QByteArray> lines = text.split('\n');
    std::vector<int> members;
    for (int i = 0; i < lines.size(); ++i) {
      const QByteArray line = lines.at(i).trimmed();
      // Lines that open an object or array are skipped: repeating one without its closing bracket
      // would break the syntax rather than just repeat a key.
      if (line.contains("\": ") && !line.endsWith('{') && !line.endsWith('['))
        members.push_back(i);
    }
    if (members.empty())
      return text;
    const int chosen = pickFrom(members);
    QByteArray copy = lines.at(chosen);
    // The last member of an object has no comma. Dropping it here lets the insertion below add
    // exactly one in either case.
    if (copy.endsWith(','))
      copy.chop(1);
    static const std::vector<QByteArray> values = {"null", "0", "-1", "\"x\"", "true", "[]", "{}"};
    // The 3 is the length of the quote, colon and space, so the key is kept up to its value: "a":
    // 1 can become "a": null, placed before the original line.
    if (pick(2) == 0)
      copy = copy.left(copy.indexOf("\": ") + 3) + pickFrom(values);
    lines.insert(chosen, copy + ',');
    return lines.join('\n');
  }

  // Shared by all draws of a seed, so a document depends on every one before it and cannot be made
  // alone from its number.
  std::mt19937 m_random;
};

// Each document that passes its checks is counted in documents and in exactly one of loaded,
// malformed and refused.
struct Statistics {
  int documents = 0;
  int loaded = 0;
  int malformed = 0;
  int refused = 0;
  // Number of documents for each exception text, malformed and otherwise refused ones together.
  QHash<QString, int> messages;
};

// Outlives the single data rows, so that cleanupTestCase() can report on all seeds run in this
// process.
Statistics &totals()
{
  static Statistics statistics;
  return statistics;
}

/*! \p composition without its empty complexations, which a system file cannot hold. */
gdm::GDM withoutEmptyComplexations(gdm::GDM composition)
{
  // The parameter is a copy, so erasing here leaves the live composition alone.
  for (auto it = composition.begin(); it != composition.end(); ++it) {
    for (const auto &[partner, complexation] : gdm::findComplexations(composition, it)) {
      if (complexation.empty())
        composition.eraseComplexation(it, partner);
    }
  }
  return composition;
}

/*!
 * The loaded system must save, and the saved text must read back to the same system, empty
 * complexations aside. Empty when it does. The writer's and the reader's documents are taken
 * directly: a saved file is synchronised with the disk, which would take most of the time.
 */
QString resaveProblem(const LiveSystem &live, const persistence::System &record)
{
  try {
    const QJsonObject saved = persistence::systemDocument(live.background, live.sample, record);
    persistence::System reread;
    // The document passes through text, so that writing and parsing the numbers is tested as well.
    // The result goes into separate objects, not into the live ones.
    const persistence::ReadCompositions read =
        persistence::readSystemDocument(QJsonDocument::fromJson(QJsonDocument(saved).toJson()).object(), reread);
    if (describeExactly(read.background) != describeExactly(withoutEmptyComplexations(live.background)) ||
        describeExactly(read.sample) != describeExactly(withoutEmptyComplexations(live.sample)))
      return "the saved compositions read back differently";
    if (describeRecord(reread) != describeRecord(record))
      return "the saved run setup reads back differently";
  } catch (const std::exception &e) {
    return QString("saving the loaded system failed: ") + e.what();
  }
  return QString();
}

/*!
 * Loads \p text into \p live, whose compositions are described by \p state, which follows them.
 * Empty when the outcome is one of those allowed.
 */
QString loadProblem(LiveSystem &live, QString &state, const QByteArray &text, Statistics &statistics)
{
  writeFile("document.json", text);
  // The counter runs on across documents, so only its difference from this value tells what the
  // present load emitted.
  const int loads = live.loads;
  persistence::System record;
  QString message;
  try {
    live.persistence.deserialize(Target{Target::FILE_KIND, "document.json"}, record);
  } catch (const persistence::MalformedJSONException &e) {
    ++statistics.malformed;
    message = e.what();
  } catch (const persistence::DeserializationException &e) {
    ++statistics.refused;
    message = e.what();
  } catch (const std::exception &e) {
    return QString("escaped: ") + e.what();
  } catch (...) {
    return "escaped: an exception of no standard type";
  }

  // A null message means that nothing was thrown. An exception with an empty text still gives a
  // non-null QString, so isEmpty() would take such a refusal for a load.
  if (!message.isNull()) {
    ++statistics.messages[message];
    if (live.loads != loads)
      return "deserialized() emitted for a refused document";
    if (live.state() != state)
      return "refused document changed the live compositions: " + message;
    return QString();
  }
  ++statistics.loaded;
  // Later documents are loaded over this system, so a refusal must leave this state in place, not
  // the one the test began with.
  state = live.state();
  if (live.loads != loads + 1)
    return QString("deserialized() emitted %1 times").arg(live.loads - loads);
  return resaveProblem(live, record);
}

} // namespace

// As Q_OBJECT is used in a .cpp file, the generated .moc file has to be included at the end.
class PersistenceFuzzTest : public QObject {
  Q_OBJECT

private slots:
  void mutatedDocuments_data();
  void mutatedDocuments();
  void cleanupTestCase();
};

void PersistenceFuzzTest::mutatedDocuments_data()
{
  // The column type must be the one QFETCH names, or the fetch fails.
  QTest::addColumn<uint>("seed");
  for (const uint seed : {1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u})
    QTest::addRow("seed %u", seed) << seed;
}

void PersistenceFuzzTest::mutatedDocuments()
{
  QFETCH(uint, seed);

  const std::vector<QJsonObject> fixtures = {
      QJsonDocument::fromJson(fileContents(QFINDTESTDATA("../data/handwrittensystem.json"))).object(),
      writtenDocument(richSystem()), writtenDocument(extremeChargesSystem())};
  // Text that cannot be parsed gives an empty object. There would be no nodes to change in it, and
  // the test would say little.
  for (const QJsonObject &fixture : fixtures)
    QVERIFY(!fixture.isEmpty());

  Mutator mutator(seed);
  LiveSystem live;
  // Taken before the first load, so that a refusal of the very first document can be checked too.
  QString state = live.state();
  Statistics statistics;
  for (int i = 0; i < DOCUMENTS_PER_SEED; ++i) {
    const QByteArray text = mutator.mutated(fixtures[size_t(i) % fixtures.size()]);
    ++statistics.documents;
    const QString problem = loadProblem(live, state, text, statistics);
    // QFAIL leaves the function, so a failing seed adds nothing to the totals. The two-argument
    // arg() fills both places in one pass, so a percent sign and digit within the problem text are
    // not taken for a placeholder. Bytes that are not valid UTF-8 appear as replacement
    // characters.
    if (!problem.isEmpty())
      QFAIL(qPrintable(QString("seed %1, document %2: %3\n%4").arg(seed).arg(i).arg(problem, QString::fromUtf8(text))));
  }

  qInfo("seed %u: %d documents, %d loaded, %d malformed, %d refused otherwise", seed, statistics.documents,
        statistics.loaded, statistics.malformed, statistics.refused);
  Statistics &all = totals();
  all.documents += statistics.documents;
  all.loaded += statistics.loaded;
  all.malformed += statistics.malformed;
  all.refused += statistics.refused;
  for (auto it = statistics.messages.cbegin(); it != statistics.messages.cend(); ++it)
    all.messages[it.key()] += it.value();
}

// Qt Test calls this once, after the last data row.
void PersistenceFuzzTest::cleanupTestCase()
{
  const Statistics &all = totals();
  qInfo("all seeds: %d documents, %d loaded, %d malformed, %d refused otherwise, %d different messages", all.documents,
        all.loaded, all.malformed, all.refused, int(all.messages.size()));
  std::vector<std::pair<int, QString>> frequent;
  for (auto it = all.messages.cbegin(); it != all.messages.cend(); ++it)
    frequent.emplace_back(it.value(), it.key());
  // Only the counts are compared, so messages with equal counts come in no fixed order, and which
  // of them make the list of twelve may vary.
  std::sort(frequent.begin(), frequent.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
  for (size_t i = 0; i < frequent.size() && i < 12; ++i)
    qInfo("%6d  %s", frequent[i].first, qPrintable(frequent[i].second));
}

ZLX_TEST_MAIN_WITHOUT_GUI(PersistenceFuzzTest)
#include "persistencefuzztest.moc"
