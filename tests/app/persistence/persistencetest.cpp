// Saving whole systems to files and the clipboard and loading them back: the round trip, the
// written layout, the file names, every refusal of the reader and the writer, and saving that
// fails part-way.

#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>

#include "compositiondescription.h"
#include "exactcompositiondescription.h"
#include "filesizelimit.h"
#include "persistence.h"
#include "persistenceexceptions.h"
#include "persistenceserialize.h"
#include "persistencetestfiles.h"
#include "persistencetestsystems.h"
#include "testmain.h"

using namespace testing_support;
using persistence::Target;

namespace {

// JSON has no notation for NaN or an infinity, so a run setup holding one has to be refused before
// anything is written. These two constants feed the refused values of the saving tests, while MAX
// and TINY below are finite and must survive a round trip.
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();
const double MAX = std::numeric_limits<double>::max();
// The smallest double above zero, a subnormal one. It passes a check for "greater than zero" but
// comes back as 0 if the writer prints too few digits or the reader flushes small numbers.
const double TINY = std::numeric_limits<double>::denorm_min();

// The load tests compare whole messages, so this text with its trailing space has to match the
// reader's prefix to the letter. The overloads of refusal also use it to check that prefix and
// exception type go together.
const QString MALFORMED = "Malformed JSON file: ";

/*!
 * One change of a JSON document: the value at a path of keys and array indices joined by "/". An
 * undefined value removes the key or the element; the index one past the end appends.
 */
struct Edit {
  // Steps are split at every "/", so a key that itself contains a slash cannot be addressed. A
  // step is taken as an index or as a key by the kind of node it meets, not by how it looks.
  QString path;
  QJsonValue value;
};
using Edits = QVector<Edit>;

// A default-built QJsonValue is null, not undefined. The tables rely on the difference: REMOVED
// takes a key away, while QJsonValue() leaves the key in place with the value null.
const QJsonValue REMOVED(QJsonValue::Undefined);

/*! A path that names nothing in the document is a mistake of the test; only the last step may add. */
QJsonValue edited(const QJsonValue &node, const QStringList &steps, const int depth, const QJsonValue &value)
{
  // The recursion ends here without looking at the old node, so a value can replace one of any
  // other type. An undefined value travels back one level, where the caller takes it as the order
  // to remove.
  if (depth == steps.size())
    return value;
  const QString &step = steps.at(depth);
  // Adding is allowed at the last step only, and only with a real value. A misspelt key in the
  // middle of a path, or the removal of something that is not there, therefore throws instead of
  // leaving the document valid by accident.
  const bool adds = depth + 1 == steps.size() && !value.isUndefined();
  const auto mistake = [&] {
    return std::logic_error("nothing at " + steps.mid(0, depth + 1).join('/').toStdString());
  };
  if (node.isArray()) {
    QJsonArray array = node.toArray();
    bool isIndex = false;
    const int index = step.toInt(&isIndex);
    // For an array of three elements the indices 0 to 2 are always accepted, 3 only when a value
    // is being appended, and 4 never. A step that is no number is refused as well, since toInt
    // would otherwise hand back 0 and the first element would be changed.
    if (!isIndex || index < 0 || index > array.size() || (index == array.size() && !adds))
      throw mistake();
    // When appending there is no element to descend into, so null is passed as a placeholder. It
    // is never examined, because the next call is already past the last step and returns the new
    // value.
    const QJsonValue changed = edited(index < array.size() ? array.at(index) : QJsonValue(), steps, depth + 1, value);
    // Only the last step can bring back an undefined value, as every deeper level returns an array
    // or an object. A whole branch is thus never removed by mistake when something inside it is.
    if (changed.isUndefined())
      array.removeAt(index);
    else if (index == array.size())
      array.append(changed);
    else
      array.replace(index, changed);
    // Qt's JSON containers are values, and toArray gave a copy. The change reaches the document
    // only because each level returns its copy and the level above puts it back in.
    return array;
  }
  // A string, number, switch or null in the middle of a path ends here too, since it has nothing
  // below it.
  if (!node.isObject() || (!adds && !node.toObject().contains(step)))
    throw mistake();
  QJsonObject object = node.toObject();
  // For a key that is being added, value() gives undefined, which does no harm: the call below
  // returns the new value without reading the node.
  const QJsonValue changed = edited(object.value(step), steps, depth + 1, value);
  if (changed.isUndefined())
    object.remove(step);
  else
    object.insert(step, changed);
  return object;
}

QJsonObject applied(QJsonObject document, const Edits &edits)
{
  // Edits are applied in order and each sees the result of the one before. Removing complexForms/1
  // and then complexForms/0 takes out the first two entries; the other way round, the entry that
  // began at index 2 would have moved to 1 and gone instead.
  for (const Edit &edit : edits)
    document = edited(document, edit.path.split('/'), 0, edit.value).toObject();
  return document;
}

// Unlike edited, this does not complain about a wrong path: a missing key or index yields
// undefined, which as the value of an edit would mean removal. Use it only with paths known to
// exist in the document.
QJsonValue valueAt(const QJsonObject &document, const QString &path)
{
  QJsonValue node = document;
  for (const QString &step : path.split('/'))
    node = node.isArray() ? node.toArray().at(step.toInt()) : node.toObject().value(step);
  return node;
}

/*! The hand-written system: keys out of order, unknown keys, a nucleus charge given twice. */
QString handWrittenPath() { return QFINDTESTDATA("../data/handwrittensystem.json"); }

// Read and parsed anew on each call, so every row starts from the unchanged document and no edit
// of one row can reach another.
QJsonObject handWrittenDocument() { return QJsonDocument::fromJson(fileContents(handWrittenPath())).object(); }

// Lists every regular file below the directory, hidden ones included, so that a leftover temporary
// file shows up whatever its name. Folders are not listed, which lets tests create empty ones
// beforehand. The iterator promises no order, hence the sort before lists are compared.
QStringList filesIn(const QString &directory)
{
  QStringList files;
  QDirIterator it(directory, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext())
    files << QDir(directory).relativeFilePath(it.next());
  files.sort();
  return files;
}

QString clipboardText() { return QGuiApplication::clipboard()->text(QClipboard::Clipboard); }

/*! What the refused load of \p target raises, malformed exactly when prefixed so; null when it loads. */
QString refusal(LiveSystem &live, const Target &target, persistence::System &record)
{
  // Exceptions of other types are not caught and pass on to the caller. The two handlers fold the
  // type of the exception into the returned text, so one comparison of strings in a test checks
  // the message and the type together.
  try {
    live.persistence.deserialize(target, record);
  } catch (const persistence::MalformedJSONException &e) {
    const QString message = QString::fromUtf8(e.what());
    // A mismatch is put in front of the message instead of being reported here. The row that
    // expects "Duplicit constituents", for example, fails with "prefixed but not malformed" or
    // "not prefixed" visible in the output if the reader raises the wrong type.
    return message.startsWith(MALFORMED) ? message : "not prefixed: " + message;
  } catch (const persistence::DeserializationException &e) {
    const QString message = QString::fromUtf8(e.what());
    return message.startsWith(MALFORMED) ? "prefixed but not malformed: " + message : message;
  }
  return QString();
}

/*! The refusal of loading \p text from a file. */
QString refusal(LiveSystem &live, const QByteArray &text)
{
  // Goes through a real file in the working directory, replaced on each call. The loaded run setup
  // is thrown away, so a test that needs it has to call the other overload.
  writeFile("document.json", text);
  persistence::System record;
  return refusal(live, Target{Target::FILE_KIND, "document.json"}, record);
}

QString saveRefusal(const Target &target, const TestSystem &system)
{
  // The counterpart of refusal for saving: null when the system was written, otherwise the
  // message. Exceptions other than SerializationException pass through to the test.
  try {
    persistence::serialize(target, system.background, system.sample, system.record);
  } catch (const persistence::SerializationException &e) {
    return QString::fromUtf8(e.what());
  }
  return QString();
}

/*! BGE Cl -1..0, sample Cl, nucleus Tris 0..1 without complexations, Zn 0..2 complexing Cl. */
TestSystem layoutSystem()
{
  using gdm::ConstituentType;
  // A constituent with charges low to high has high - low pKas and one mobility more, listed from
  // the lowest charge up. Zn with 0 to 2 has two pKas and the mobilities 0, 30 and 54; Cl with -1
  // to 0 has one pKa, and its second mobility, for charge 0, is 0.
  TestSystem system;
  system.addToBackground(gdmConstituent(ConstituentType::LIGAND, "Cl", -1, 0, {-2.0}, {79.1, 0.0}), 10.0, 9.0);
  system.addToSample(gdmConstituent(ConstituentType::NUCLEUS, "Tris", 0, 1, {8.076}, {0.0, 29.5}, 0.125), 0.5);
  system.addToSample(gdmConstituent(ConstituentType::NUCLEUS, "Zn", 0, 2, {9.5, 8.96}, {0.0, 30.0, 54.0}, 0.25), 4.0);
  // The mobilities of a complex form follow the number of bound ligands, and a total charge of
  // zero requires 0. Zn 2 with one Cl has 2 - 1 = 1 and gets 45; with two it has 2 - 2 = 0. Zn 1
  // with one Cl is already neutral. Zn 0 has no form, which gives the written layout an entry with
  // empty ligand groups.
  TestSystem::complex(
      system.sample, "Zn", "Cl",
      gdmComplexation({complexForm(1, -1, {-0.5}, {0.0}), complexForm(2, -1, {-0.43, -0.18}, {45.0, 0.0})}));
  system.record = {50.0, 41.5, 20000.0, true, "N", 0.0, true, false, false, 1.0};
  return system;
}

/*! The rich compositions with every number of the run setup at an end of the range that is saved. */
TestSystem extremeRecordSystem()
{
  // Zero is refused for both lengths, so the smallest positive double is the lower end there. The
  // EOF value may be negative and takes -MAX. Numbers like these are the ones that lose digits
  // first if the writer rounds.
  TestSystem system = richSystem();
  system.record = {TINY, MAX, TINY, true, "T", -MAX, false, true, false, TINY};
  return system;
}

using SystemMaker = TestSystem (*)();

// The hand-written system as it must load.
const QString HAND_WRITTEN_BGE =
    "L:Cl[-1,0] pKas(-2) u(79.1,0) v(0.5) c(10); L:Mes[-1,0] pKas(6.15) u(26.8,0) v(0) c(20); "
    "N:Zn[0,2] pKas(9.5,8.96) u(0,30,54) v(0.25) c(5) "
    "Cl{(1,-1) pBs(-0.5) u(0) (2,-1) pBs(-0.43,-0.18) u(45,0)}";
// Repeats every BGE constituent with the same properties, as the reader insists on, but with its
// own concentrations: Cl has 9 here and 10 in the BGE. Tyr is in the sample only and adds a second
// complexation to Zn, whose single form has charge 2 - 1 = 1 and so a mobility of 15.
const QString HAND_WRITTEN_SAMPLE =
    "L:Cl[-1,0] pKas(-2) u(79.1,0) v(0.5) c(9); L:Mes[-1,0] pKas(6.15) u(26.8,0) v(0) c(18); "
    "L:Tyr[-1,0] pKas(10.1) u(20,0) v(0) c(0.5); "
    "N:Zn[0,2] pKas(9.5,8.96) u(0,30,54) v(0.25) c(4) "
    "Cl{(1,-1) pBs(-0.5) u(0) (2,-1) pBs(-0.43,-0.18) u(45,0)} Tyr{(2,-1) pBs(-1.5) u(15)}";
// The direction of the voltage is a switch of its own, positiveVoltage, since a negative
// drivingVoltage is refused. The accepted documents reuse this text for edits that must leave the
// run setup alone.
const QString HAND_WRITTEN_RECORD =
    "total 60, detector 52.5, voltage 25000 -, EOF T 2.5, DH on OF off viscosity on, zone 2.25";

// Where the hand-written file keeps its constituents and complex forms.
const QString BGE_ZN = "compositionBGE/constituents/0";
// The indices are positions in the arrays of the data file, whose order differs between the two
// compositions: Cl is at 2 in the BGE and at 3 in the sample. Reordering the file without changing
// these would quietly aim the edits at other constituents.
const QString BGE_CL = "compositionBGE/constituents/2";
const QString SAMPLE_ZN = "compositionSample/constituents/0";
const QString SAMPLE_MES = "compositionSample/constituents/2";
const QString SAMPLE_CL = "compositionSample/constituents/3";
// These paths are joined from SAMPLE_ZN and from each other. Objects at namespace scope in one
// file are initialised from top to bottom, so a path has to stay below the ones it is built from.
const QString ZN_CL_ENTRY = SAMPLE_ZN + "/complexForms/0";                          // nucleus charge 2
const QString ZN_CL_FORM = ZN_CL_ENTRY + "/ligandGroups/0/ligands/0";               // (2, -1), two ligands
const QString ZN_TYR_FORM = SAMPLE_ZN + "/complexForms/2/ligandGroups/0/ligands/0"; // (2, -1), one ligand
// Ends with the slash already, unlike the paths above, so the rows append the bare key.
const QString SYSTEM = "system/";

} // namespace

// Test columns travel through Qt's meta type system, which has to know both types before addColumn
// and QFETCH use them. The macro specialises a template of Qt and therefore stands outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Edits)
Q_DECLARE_METATYPE(SystemMaker)

class PersistenceTest : public QObject {
  Q_OBJECT

private slots:
  // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
  // row, so the two have to be renamed together. The slots run in the order declared here and
  // share the working directory and the clipboard, so each prepares what it depends on.
  void roundTrip_data();
  void roundTrip();
  void clipboardHoldsTheFileText();
  void writtenLayout();
  void handWrittenFileLoads();
  void fileNames_data();
  void fileNames();
  void loadingOpensTheNameUnchanged();
  void targetKinds();
  void refusedDocuments_data();
  void refusedDocuments();
  void refusedTexts_data();
  void refusedTexts();
  void unreadableFiles_data();
  void unreadableFiles();
  void acceptedDocuments_data();
  void acceptedDocuments();
  void refusedRunSetups_data();
  void refusedRunSetups();
  void missingDirectory();
  void failedWriteKeepsTheOldFile();
};

void PersistenceTest::roundTrip_data()
{
  QTest::addColumn<int>("kind");
  QTest::addColumn<SystemMaker>("make");

  // Rows hold only pointers to the makers; the test builds the system itself, so each row works on
  // a fresh one. Three systems and two kinds of target make six rows.
  const struct {
    const char *tag;
    SystemMaker make;
  } systems[] = {{"rich system", &richSystem},
                 {"extreme charges", &extremeChargesSystem},
                 {"extreme run setup", &extremeRecordSystem}};
  for (const auto &system : systems) {
    QTest::addRow("%s, file", system.tag) << int(Target::FILE_KIND) << system.make;
    QTest::addRow("%s, clipboard", system.tag) << int(Target::CLIPBOARD_KIND) << system.make;
  }
}

void PersistenceTest::roundTrip()
{
  QFETCH(int, kind);
  QFETCH(SystemMaker, make);

  const TestSystem saved = make();
  // The clipboard rows carry the file name too, though it plays no part for them. The kind is a
  // plain int, which also lets targetKinds try numbers that are neither kind.
  const Target target{kind, "system.json"};
  persistence::serialize(target, saved.background, saved.sample, saved.record);

  // The loader works on these objects themselves, so they are declared before it and outlive it.
  // Both start without the saved constituents; whatever the comparisons find in them came through
  // the target.
  gdm::GDM background(1);
  gdm::GDM sample(1);
  persistence::Persistence loader(background, sample);
  // Whoever handles the signal finds both compositions replaced already.
  QStringList atSignal;
  // Connecting to a plain function object makes it run inside the emission, before deserialize
  // returns. The description is taken at that moment, so a signal sent between the replacement of
  // the two compositions would be caught.
  QObject::connect(&loader, &persistence::Persistence::deserialized,
                   [&] { atSignal << describeExactly(background) + " || " + describeExactly(sample); });
  persistence::System record;
  loader.deserialize(target, record);

  // The list has one element for each signal, so this comparison also demands that it was sent
  // exactly once.
  QCOMPARE(atSignal, QStringList{describeExactly(saved.background) + " || " + describeExactly(saved.sample)});
  QCOMPARE(describeExactly(background), describeExactly(saved.background));
  QCOMPARE(describeExactly(sample), describeExactly(saved.sample));
  QCOMPARE(describeRecord(record), describeRecord(saved.record));
  // Loading has to change the contents of the compositions handed in, not swap in other objects,
  // or everyone else holding a reference to them would keep looking at the old system.
  QCOMPARE(&loader.backgroundComposition(), &background);
  QCOMPARE(&loader.sampleComposition(), &sample);
}

void PersistenceTest::clipboardHoldsTheFileText()
{
  // A rich system is used so that the comparison covers complexations as well. The clipboard text
  // is turned into UTF-8 because the file is compared byte for byte.
  const TestSystem system = richSystem();
  persistence::serialize(Target{Target::FILE_KIND, "system"}, system.background, system.sample, system.record);
  persistence::serialize(Target{Target::CLIPBOARD_KIND, "ignored"}, system.background, system.sample, system.record);

  QCOMPARE(clipboardText().toUtf8(), fileContents("system.json"));
  // Both names are checked because saving to a file would have appended ".json" to the bare name.
  QVERIFY(!QFile::exists("ignored") && !QFile::exists("ignored.json"));
}

void PersistenceTest::writtenLayout()
{
  // Keys in ascending order, indented by four spaces, one complex-form entry for every charge of a
  // nucleus (empty ligand groups where it has no complex form), no complex forms for a ligand.
  const TestSystem system = layoutSystem();
  persistence::serialize(Target{Target::FILE_KIND, "layout"}, system.background, system.sample, system.record);

  // Compared byte for byte, so indentation, key order, line ends and the way numbers are printed
  // all count. A deliberate change of the layout needs a new data file.
  QCOMPARE(fileContents("layout.json"), fileContents(QFINDTESTDATA("../data/writtenlayout.json")));
}

void PersistenceTest::handWrittenFileLoads()
{
  LiveSystem live;
  persistence::System record;
  // The file is opened where it lies among the test data, not as a copy, since loading only reads
  // it.
  QCOMPARE(refusal(live, Target{Target::FILE_KIND, handWrittenPath()}, record), QString());

  QCOMPARE(live.loads, 1);
  QCOMPARE(describeExactly(live.background), HAND_WRITTEN_BGE);
  QCOMPARE(describeExactly(live.sample), HAND_WRITTEN_SAMPLE);
  QCOMPARE(describeRecord(record), HAND_WRITTEN_RECORD);
}

void PersistenceTest::fileNames_data()
{
  // The extension is appended unless the name already ends in ".json" in any mix of cases. Only
  // the end counts: "x.json.bak" gains a second extension, "systemjson" lacks the dot, and a
  // folder called "d.json" does not help the file inside it.
  QTest::addColumn<QString>("chosen");
  QTest::addColumn<QString>("written");

  QTest::newRow("no extension") << "system"
                                << "system.json";
  QTest::newRow("in a folder") << "d/system"
                               << "d/system.json";
  QTest::newRow(".json") << "system.json"
                         << "system.json";
  QTest::newRow(".JSON") << "system.JSON"
                         << "system.JSON";
  QTest::newRow(".Json") << "system.Json"
                         << "system.Json";
  QTest::newRow(".json.bak") << "x.json.bak"
                             << "x.json.bak.json";
  QTest::newRow("json without the dot") << "systemjson"
                                        << "systemjson.json";
  QTest::newRow("folder named .json") << "d.json/system"
                                      << "d.json/system.json";
}

void PersistenceTest::fileNames()
{
  QFETCH(QString, chosen);
  QFETCH(QString, written);

  // The template is relative, so the folder is made in the working directory; it is removed with
  // its contents when the object goes out of scope.
  const QTemporaryDir directory("names-XXXXXX");
  // Both folders are made for every row, though just two rows need one. They do not disturb the
  // later list, which holds files only.
  QVERIFY(QDir(directory.path()).mkdir("d") && QDir(directory.path()).mkdir("d.json"));
  // A longer old file must be replaced as a whole, not overwritten at its start.
  writeFile(directory.filePath(written), QByteArray(100000, ' ') + "trailing text of an old file");

  const TestSystem system = richSystem();
  persistence::serialize(Target{Target::FILE_KIND, directory.filePath(chosen)}, system.background, system.sample,
                         system.record);

  // One name in the list proves three things: the name is the expected one, no second file was
  // made under another spelling, and no temporary file was left behind.
  QCOMPARE(filesIn(directory.path()), QStringList{written});
  LiveSystem live;
  persistence::System record;
  // Reading the file back shows that nothing of the longer old text remained, because the parser
  // refuses anything but white space after the closing brace, and the old file ended in words.
  QCOMPARE(refusal(live, Target{Target::FILE_KIND, directory.filePath(written)}, record), QString());
  QCOMPARE(live.state(), describeExactly(system.background) + " || " + describeExactly(system.sample));
}

void PersistenceTest::loadingOpensTheNameUnchanged()
{
  const TestSystem system = layoutSystem();
  persistence::serialize(Target{Target::FILE_KIND, "system"}, system.background, system.sample, system.record);
  LiveSystem live;
  persistence::System record;

  // Saving "system" wrote system.json, but loading adds nothing and finds no such file. The next
  // check needs a file system that tells upper from lower case, as system.JSON would otherwise
  // open the same file.
  QCOMPARE(refusal(live, Target{Target::FILE_KIND, "system"}, record), QStringLiteral("Cannot open input file"));
  QCOMPARE(refusal(live, Target{Target::FILE_KIND, "system.JSON"}, record), QStringLiteral("Cannot open input file"));
  // QFile::copy does not overwrite, so this fails if an earlier test has left a file called
  // "system" in the working directory. Once the copy exists the very same target loads, which
  // shows that the name alone was the reason for the refusals.
  QVERIFY(QFile::copy("system.json", "system"));
  QCOMPARE(refusal(live, Target{Target::FILE_KIND, "system"}, record), QString());
  QCOMPARE(describeExactly(live.sample), describeExactly(system.sample));
}

void PersistenceTest::targetKinds()
{
  // Writing to an unknown kind does nothing; reading from one reads the clipboard.
  const QTemporaryDir directory("kinds-XXXXXX");
  QGuiApplication::clipboard()->setText("before");
  const TestSystem system = layoutSystem();
  // 2 is neither of the two kinds. The path is a valid one in an existing folder, so a fallback to
  // writing a file would show in the list, and a fallback to the clipboard would replace "before".
  persistence::serialize(Target{2, directory.filePath("system")}, system.background, system.sample, system.record);
  QCOMPARE(filesIn(directory.path()), QStringList());
  QCOMPARE(clipboardText(), QStringLiteral("before"));

  persistence::serialize(Target{Target::CLIPBOARD_KIND, QString()}, system.background, system.sample, system.record);
  LiveSystem live;
  persistence::System record;
  // The named file does not exist, so a load that succeeds can only have taken its text from the
  // clipboard.
  QCOMPARE(refusal(live, Target{-1, directory.filePath("system.json")}, record), QString());
  QCOMPARE(describeExactly(live.sample), describeExactly(system.sample));

  // With other text on the clipboard the load is refused, so the system loaded above was not some
  // remembered copy.
  QGuiApplication::clipboard()->setText("{}");
  QCOMPARE(refusal(live, Target{Target::CLIPBOARD_KIND, QString()}, record), MALFORMED + "Bad root object");
}

void PersistenceTest::refusedDocuments_data()
{
  QTest::addColumn<Edits>("edits");
  QTest::addColumn<QString>("message");

  // Kept at hand for rows that copy an existing part of the document to a second place with
  // valueAt.
  const QJsonObject document = handWrittenDocument();
  // The parameter type lets each row give its edits as a nested brace list, which the stream
  // operator of a test row could not deduce.
  const auto row = [](const char *tag, const Edits &edits, const QString &message) {
    QTest::newRow(tag) << edits << message;
  };
  const QString failed = "Failed to parse constituents: ";
  // An empty object and an empty array serve two ends: as a value of the wrong type, and as a
  // container of the right type with nothing in it, which often leads to a different message.
  const QJsonValue object = QJsonObject();
  const QJsonValue array = QJsonArray();

  // Root and its objects
  row("compositionBGE missing", {{"compositionBGE", REMOVED}}, MALFORMED + "Missing compositionBGE");
  row("compositionSample an array", {{"compositionSample", array}},
      MALFORMED + "Unexpected type of field compositionSample");
  row("concentrationsBGE missing", {{"concentrationsBGE", REMOVED}}, MALFORMED + "Missing concentrationsBGE");
  row("concentrationsSample a string", {{"concentrationsSample", "x"}},
      MALFORMED + "Unexpected type of field concentrationsSample");
  row("system null", {{"system", QJsonValue()}}, MALFORMED + "Unexpected type of field system");
  row("constituents missing", {{"compositionSample/constituents", REMOVED}}, MALFORMED + "Missing constituents");
  row("constituents an object", {{"compositionBGE/constituents", object}},
      MALFORMED + "Unexpected type of field constituents");

  // Constituent
  row("constituent empty", {{BGE_CL, object}}, MALFORMED + "Invalid constituent object");
  row("constituent a number", {{BGE_CL, 7}}, MALFORMED + "Invalid constituent object");
  row("type missing", {{BGE_CL + "/type", REMOVED}}, MALFORMED + "Missing type");
  row("type unknown", {{BGE_CL + "/type", "X"}}, MALFORMED + "Invalid \"type\" value");
  row("type in lower case", {{BGE_ZN + "/type", "n"}}, MALFORMED + "Invalid \"type\" value");
  row("type a number", {{BGE_CL + "/type", 1}}, MALFORMED + "Unexpected type of field type");
  row("name missing", {{BGE_CL + "/name", REMOVED}}, MALFORMED + "Missing name");
  row("name a number", {{BGE_CL + "/name", 1}}, MALFORMED + "Unexpected type of field name");
  row("name empty", {{BGE_CL + "/name", ""}}, failed + "Name of constituent must not be empty");
  // The length has to be given, because a conversion up to the first NUL would yield the valid
  // name "C".
  row("name with a NUL", {{BGE_CL + "/name", QString::fromUtf8("C\0l", 3)}},
      failed + "Name of constituent must not contain NUL characters");
  row("chargeLow missing", {{BGE_CL + "/chargeLow", REMOVED}}, MALFORMED + "Missing chargeLow");
  row("chargeHigh missing", {{BGE_CL + "/chargeHigh", REMOVED}}, MALFORMED + "Missing chargeHigh");
  // Zn starts at 0, so an upper charge of -1 lies below the lower one.
  row("chargeHigh below chargeLow", {{BGE_ZN + "/chargeHigh", -1}}, MALFORMED + "Invalid charge values");
  // Beyond 32 bits reads as 0: Cl becomes 0..0 and has one pKa too many.
  row("chargeLow beyond 32 bits", {{BGE_CL + "/chargeLow", -2147483649.0}}, MALFORMED + "Invalid pKa array size");
  // 2^32 - 1 pKas would be needed; the count must not wrap.
  row("widest charges", {{BGE_CL + "/chargeLow", -2147483647 - 1}, {BGE_CL + "/chargeHigh", 2147483647}},
      MALFORMED + "Invalid pKa array size");
  row("viscosityCoefficient missing", {{BGE_CL + "/viscosityCoefficient", REMOVED}},
      MALFORMED + "Missing viscosityCoefficient");
  row("viscosityCoefficient a string", {{BGE_CL + "/viscosityCoefficient", "0.5"}},
      MALFORMED + "Unexpected type of field viscosityCoefficient");
  row("viscosityCoefficient negative", {{BGE_CL + "/viscosityCoefficient", -0.5}},
      failed + "Viscosity coefficient must not be negative");
  row("pKas missing", {{BGE_ZN + "/pKas", REMOVED}}, MALFORMED + "Missing pKas");
  row("pKas a number", {{BGE_ZN + "/pKas", 9.5}}, MALFORMED + "Unexpected type of field pKas");
  // Zn with charges 0 to 2 needs two pKas and three mobilities. Removing index 1 leaves one pKa;
  // further down, a value at index 3 appends a fourth mobility.
  row("pKas short", {{BGE_ZN + "/pKas/1", REMOVED}}, MALFORMED + "Invalid pKa array size");
  row("pKa a string", {{BGE_ZN + "/pKas/1", "8.96"}}, MALFORMED + "Unexpected type of pKa value");
  row("mobilities missing", {{BGE_ZN + "/mobilities", REMOVED}}, MALFORMED + "Missing mobilities");
  row("mobilities long", {{BGE_ZN + "/mobilities/3", 60}}, MALFORMED + "Invalid mobilities array size");
  row("mobility null", {{BGE_ZN + "/mobilities/1", QJsonValue()}}, MALFORMED + "Unexpected type of mobility value");
  // Cl runs from -1 to 0, so index 1 is the mobility of charge zero and must be 0, while index 0
  // belongs to charge -1 and must be positive.
  row("mobility of charge zero", {{BGE_CL + "/mobilities/1", 5}}, failed + "Mobility for charge zero must be zero");
  row("mobility of a charge negative", {{BGE_CL + "/mobilities/0", -79.1}},
      failed + "Mobilities for charges other than zero must be positive");

  // Complex forms
  row("ligand with complexForms", {{BGE_CL + "/complexForms", array}},
      MALFORMED + "Ligands must not have \"complexForms\"");
  row("nucleus without complexForms", {{BGE_ZN + "/complexForms", REMOVED}}, MALFORMED + "Missing complexForms");
  row("complexForms an object", {{BGE_ZN + "/complexForms", object}},
      MALFORMED + "Unexpected type of field complexForms");
  row("complex form entry empty", {{ZN_CL_ENTRY, object}}, MALFORMED + "Invalid complex form entry");
  row("complex form entry a string", {{ZN_CL_ENTRY, "x"}}, MALFORMED + "Invalid complex form entry");
  row("nucleusCharge missing", {{ZN_CL_ENTRY + "/nucleusCharge", REMOVED}}, MALFORMED + "Missing nucleusCharge");
  // 3 and -1 are the first values outside the range 0 to 2 on either side, so both ends of the
  // check are covered.
  row("nucleusCharge above the charges", {{ZN_CL_ENTRY + "/nucleusCharge", 3}},
      MALFORMED + "Nucleus charge in complexForm definition is outside nucleus' charge range");
  row("nucleusCharge below the charges", {{ZN_CL_ENTRY + "/nucleusCharge", -1}},
      MALFORMED + "Nucleus charge in complexForm definition is outside nucleus' charge range");
  // A string reads as 0, where the complex with one Cl has charge -1 and needs a mobility.
  row("nucleusCharge a string", {{SAMPLE_ZN + "/complexForms/1/nucleusCharge", "1"}},
      failed + "Mobilities for non-zero total charges must be positive");
  row("ligandGroups missing", {{ZN_CL_ENTRY + "/ligandGroups", REMOVED}}, MALFORMED + "Missing ligandGroups");
  // A number in place of the group is treated as an object without keys, so the message names the
  // missing ligands and not a wrong type.
  row("ligand group no object", {{ZN_CL_ENTRY + "/ligandGroups/0", 7}}, MALFORMED + "Missing ligands");
  row("ligands an object", {{ZN_CL_ENTRY + "/ligandGroups/0/ligands", object}},
      MALFORMED + "Unexpected type of field ligands");
  // This message comes without the malformed prefix, and so do several below on duplicates,
  // missing ligands and BGE constituents. The difference is deliberate in the expectation: refusal
  // would mark the text if the exception type did not fit.
  row("no ligand in a group", {{ZN_CL_ENTRY + "/ligandGroups/0/ligands", array}},
      "Invalid number of ligands in \"ligands\" array");
  // Index 1 is one past the only ligand, so this appends the form of Tyr as a second, in itself
  // valid, entry.
  row("two ligands in a group", {{ZN_CL_ENTRY + "/ligandGroups/0/ligands/1", valueAt(document, ZN_TYR_FORM)}},
      "Invalid number of ligands in \"ligands\" array");
  row("ligand entry empty", {{ZN_CL_FORM, object}}, MALFORMED + "Invalid ligand entry");
  row("ligand entry an array", {{ZN_CL_FORM, QJsonArray{1}}}, MALFORMED + "Invalid ligand entry");
  row("ligand name missing", {{ZN_CL_FORM + "/name", REMOVED}}, MALFORMED + "Missing name");
  row("ligand name empty", {{ZN_CL_FORM + "/name", ""}}, MALFORMED + "Invalid ligand name");
  row("ligand charge missing", {{ZN_CL_FORM + "/charge", REMOVED}}, MALFORMED + "Missing charge");
  row("maxCount missing", {{ZN_CL_FORM + "/maxCount", REMOVED}}, MALFORMED + "Missing maxCount");
  // Two and a half reads as 0, which two pB values do not match.
  row("maxCount two and a half", {{ZN_CL_FORM + "/maxCount", 2.5}}, MALFORMED + "Invalid size of \"pBs\" array");
  row("maxCount above the pBs", {{ZN_CL_FORM + "/maxCount", 3}}, MALFORMED + "Invalid size of \"pBs\" array");
  row("maxCount negative", {{ZN_CL_FORM + "/maxCount", -2}}, MALFORMED + "Invalid size of \"pBs\" array");
  row("pBs a number", {{ZN_CL_FORM + "/pBs", -0.43}}, MALFORMED + "Unexpected type of field pBs");
  row("pB a string", {{ZN_CL_FORM + "/pBs/0", "-0.43"}}, MALFORMED + "Unexpected type of pBs value");
  row("complex mobilities short", {{ZN_CL_FORM + "/mobilities/1", REMOVED}},
      MALFORMED + "Invalid size of complex \"mobilities\" array");
  row("complex mobility a switch", {{ZN_CL_FORM + "/mobilities/1", true}},
      MALFORMED + "Unexpected type of mobility value");
  // Both arrays are emptied along with the count. With maxCount 0 alone, two pBs would not match
  // and the size check would refuse the document before the lower limit of the count was reached.
  row("maxCount zero",
      {{ZN_CL_FORM + "/maxCount", 0}, {ZN_CL_FORM + "/pBs", array}, {ZN_CL_FORM + "/mobilities", array}},
      failed + "maxCount must be at least 1");
  // In this form one bound ligand gives 2 - 1 = 1 and needs a positive mobility, and two give 2 -
  // 2 = 0 and need none. The two rows break one of these rules each.
  row("charged complex without mobility", {{ZN_CL_FORM + "/mobilities/0", 0}},
      failed + "Mobilities for non-zero total charges must be positive");
  row("neutral complex with mobility", {{ZN_CL_FORM + "/mobilities/1", 3}},
      failed + "Mobility for total charge zero must be zero");
  // The entry copied is the one for nucleus charge 2 and Cl at -1, so the same combination occurs
  // twice although each entry is valid by itself.
  row("charge combination twice", {{SAMPLE_ZN + "/complexForms/4", valueAt(document, ZN_CL_ENTRY)}},
      MALFORMED + "Duplicit charge combinations");

  // Composition
  row("constituent names twice", {{BGE_CL + "/name", "Mes"}}, "Duplicit constituents");
  row("ligand of a complex form missing", {{ZN_TYR_FORM + "/name", "Phe"}}, "ComplexForm refers to missing ligand");
  // A nucleus has to have complexForms, so the empty array is added with the new type; otherwise
  // the load would stop at the missing key. Zn still complexes Cl, which now makes it a
  // complexation of two nuclei.
  row("complexation of two nuclei", {{SAMPLE_CL + "/type", "N"}, {SAMPLE_CL + "/complexForms", array}},
      failed + "Complexations must be defined between a nucleus and a ligand");
  row("nucleus complexing itself", {{ZN_TYR_FORM + "/name", "Zn"}},
      failed + "Complexations must be defined between a nucleus and a ligand");

  // Every BGE constituent as the sample defines it
  row("BGE constituent not in the sample", {{SAMPLE_MES, REMOVED}},
      "BGE constituent \"Mes\" is missing from the sample composition");
  const QString different = "BGE constituent \"Mes\" is defined differently in the sample composition";
  // Mes takes part in no complexation, so turning it into a nucleus breaks no other rule and the
  // load gets as far as comparing the BGE with the sample.
  row("BGE constituent of another type", {{SAMPLE_MES + "/type", "N"}, {SAMPLE_MES + "/complexForms", array}},
      different);
  // Charges -2 to 0 need two pKas and three mobilities, so all three fields change together. The
  // constituent stays valid by itself and only its difference from the BGE is left to refuse.
  row("BGE constituent with other charges",
      {{SAMPLE_MES + "/chargeLow", -2},
       {SAMPLE_MES + "/pKas", QJsonArray{3.0, 6.15}},
       {SAMPLE_MES + "/mobilities", QJsonArray{50.0, 26.8, 0.0}}},
      different);
  // One step of the last binary digit is enough.
  row("BGE constituent with another pKa", {{SAMPLE_MES + "/pKas/0", std::nextafter(6.15, 7.0)}}, different);
  row("BGE constituent with another mobility", {{SAMPLE_MES + "/mobilities/0", 26.9}}, different);
  row("BGE constituent with another viscosity", {{SAMPLE_MES + "/viscosityCoefficient", 0.1}}, different);
  // The BGE is solved from its own composition and the zones from the sample's.
  const QString otherComplexation =
      "Complexation of BGE constituents \"Zn\" and \"Cl\" is defined differently in the sample composition";
  // The later entry is removed first, as removing entry 0 would shift the others down. Both Cl
  // entries go, while the BGE still has the complexation.
  row("BGE complexation missing from the sample",
      {{SAMPLE_ZN + "/complexForms/1", REMOVED}, {ZN_CL_ENTRY, REMOVED}}, otherComplexation);
  // The reverse case: only the BGE loses its forms. The comparison has to work in both directions,
  // and going through the BGE's complexations alone would miss this one.
  row("BGE complexation only in the sample", {{BGE_ZN + "/complexForms", array}}, otherComplexation);
  row("BGE complex form missing from the sample", {{SAMPLE_ZN + "/complexForms/1", REMOVED}}, otherComplexation);
  row("BGE complexation with another pB", {{ZN_CL_FORM + "/pBs/1", -0.2}}, otherComplexation);
  row("BGE complexation with another mobility", {{ZN_CL_FORM + "/mobilities/0", 44}}, otherComplexation);

  // Concentrations
  row("BGE concentration missing", {{"concentrationsBGE/Zn", REMOVED}}, MALFORMED + "Missing Zn");
  // Tyr is no BGE constituent, so this covers a concentration needed by the sample alone.
  row("analyte concentration missing", {{"concentrationsSample/Tyr", REMOVED}}, MALFORMED + "Missing Tyr");
  row("concentration no array", {{"concentrationsBGE/Cl", 10}}, MALFORMED + "Unexpected type of field Cl");
  // Each constituent has an array with exactly one concentration; index 1 appends a second, and a
  // row below empties the array.
  row("two concentrations", {{"concentrationsBGE/Cl/1", 11}}, MALFORMED + "Invalid concentrations array size");
  row("no concentration", {{"concentrationsSample/Cl", array}}, MALFORMED + "Invalid concentrations array size");
  row("concentration a string", {{"concentrationsSample/Cl/0", "9"}},
      MALFORMED + "Unexpected type of concentration value");
  row("concentration negative", {{"concentrationsSample/Cl/0", -0.001}}, "concentration cannot be negative");

  // Run setup
  row("totalLength missing", {{SYSTEM + "totalLength", REMOVED}}, MALFORMED + "Missing totalLength");
  row("totalLength null", {{SYSTEM + "totalLength", QJsonValue()}}, MALFORMED + "Unexpected type of field totalLength");
  row("totalLength zero", {{SYSTEM + "totalLength", 0}}, MALFORMED + "Invalid totalLength value");
  row("detectorPosition negative", {{SYSTEM + "detectorPosition", -1}}, MALFORMED + "Invalid detectorPosition value");
  row("drivingVoltage zero", {{SYSTEM + "drivingVoltage", 0}}, MALFORMED + "Invalid drivingVoltage value");
  row("drivingVoltage negative", {{SYSTEM + "drivingVoltage", -25000}}, MALFORMED + "Invalid drivingVoltage value");
  row("eofValue missing", {{SYSTEM + "eofValue", REMOVED}}, MALFORMED + "Missing eofValue");
  row("eofValue a string", {{SYSTEM + "eofValue", "2.5"}}, MALFORMED + "Unexpected type of field eofValue");
  row("eofType unknown", {{SYSTEM + "eofType", "X"}}, MALFORMED + "Invalid \"eofType\" value");
  row("eofType in lower case", {{SYSTEM + "eofType", "t"}}, MALFORMED + "Invalid \"eofType\" value");
  row("eofType empty", {{SYSTEM + "eofType", ""}}, MALFORMED + "Invalid \"eofType\" value");
  row("eofType a number", {{SYSTEM + "eofType", 0}}, MALFORMED + "Unexpected type of field eofType");
  row("positiveVoltage a number", {{SYSTEM + "positiveVoltage", 1}},
      MALFORMED + "Unexpected type of field positiveVoltage");
  row("correctForDebyeHuckel missing", {{SYSTEM + "correctForDebyeHuckel", REMOVED}},
      MALFORMED + "Missing correctForDebyeHuckel");
  // The word "false" in quotes is a string and must not pass for a switch; nor may the number 1 in
  // the row for positiveVoltage.
  row("correctForOnsagerFuoss a string", {{SYSTEM + "correctForOnsagerFuoss", "false"}},
      MALFORMED + "Unexpected type of field correctForOnsagerFuoss");
  row("correctForViscosity null", {{SYSTEM + "correctForViscosity", QJsonValue()}},
      MALFORMED + "Unexpected type of field correctForViscosity");
  row("injectionZoneLength zero", {{SYSTEM + "injectionZoneLength", 0}},
      MALFORMED + "Invalid value of \"injectionZoneLength\"");
  row("injectionZoneLength negative", {{SYSTEM + "injectionZoneLength", -0.5}},
      MALFORMED + "Invalid value of \"injectionZoneLength\"");
}

void PersistenceTest::refusedDocuments()
{
  QFETCH(Edits, edits);
  QFETCH(QString, message);

  LiveSystem live;
  // A refused load must leave no trace: neither composition changed, not even the one read first,
  // and no signal sent. The state is therefore described before and after.
  const QString before = live.state();
  // The edited document is written out as text and parsed again by the reader. Qt prints a double
  // with as many digits as it takes to read the same value back, which the row with a pKa one
  // binary step away depends on.
  const QByteArray text = QJsonDocument(applied(handWrittenDocument(), edits)).toJson();

  QCOMPARE(refusal(live, text), message);
  QCOMPARE(live.state(), before);
  QCOMPARE(live.loads, 0);
}

void PersistenceTest::refusedTexts_data()
{
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QString>("message");

  QTest::newRow("empty object") << QByteArray("{}") << MALFORMED + "Bad root object";
  QTest::newRow("empty array") << QByteArray("[]") << MALFORMED + "Bad root object";
  // The content is complete and valid, so the array around it is the only reason for the refusal.
  QTest::newRow("system in an array") << "[" + fileContents(handWrittenPath()) + "]" << MALFORMED + "Bad root object";
  // The texts are those of the JSON parser.
  QTest::newRow("empty text") << QByteArray() << QString("illegal value");
  // 1e999 is beyond the largest double and 1e-999 below the smallest. Both are refused, so neither
  // an infinity nor a silent 0 can come in through a file.
  QTest::newRow("number too large") << QByteArray("{\"system\": {\"totalLength\": 1e999}}")
                                    << QString("illegal number");
  QTest::newRow("number too small") << QByteArray("{\"system\": {\"totalLength\": 1e-999}}")
                                    << QString("illegal number");
  QTest::newRow("cut text") << QByteArray("{\"system\":") << QString("unterminated object");
  // A complete system followed by one stray brace: the reader must not be content with a valid
  // beginning.
  QTest::newRow("text after the object") << fileContents(handWrittenPath()) + "}"
                                         << QString("garbage at the end of the document");
}

void PersistenceTest::refusedTexts()
{
  QFETCH(QByteArray, text);
  QFETCH(QString, message);

  LiveSystem live;
  const QString before = live.state();
  QCOMPARE(refusal(live, text), message);
  QCOMPARE(live.state(), before);
  QCOMPARE(live.loads, 0);
}

void PersistenceTest::unreadableFiles_data()
{
  QTest::addColumn<QString>("path");

  QTest::newRow("no such file") << "missing.json";
  QTest::newRow("a folder") << "folder.json";
  QTest::newRow("empty name") << "";
}

void PersistenceTest::unreadableFiles()
{
  QFETCH(QString, path);

  // Needed by the row that opens a folder. It runs for every row, and the result is ignored
  // because from the second row on the folder already exists.
  QDir().mkdir("folder.json");
  LiveSystem live;
  const QString before = live.state();
  persistence::System record;
  QCOMPARE(refusal(live, Target{Target::FILE_KIND, path}, record), QStringLiteral("Cannot open input file"));
  QCOMPARE(live.state(), before);
  QCOMPARE(live.loads, 0);
}

void PersistenceTest::acceptedDocuments_data()
{
  // The expected texts are in the short form of describe, which gives names, charges of complex
  // forms and concentrations but no pKas or mobilities. Each row states both compositions and the
  // run setup in full, so an unwanted side effect of an edit is seen as well.
  QTest::addColumn<Edits>("edits");
  QTest::addColumn<QString>("background");
  QTest::addColumn<QString>("sample");
  QTest::addColumn<QString>("record");

  const QString background = "L:Cl L:Mes N:Zn | Zn-Cl(1,-1)(2,-1) | Cl=10 Mes=20 Zn=5";
  const QString sample = "L:Cl L:Mes L:Tyr N:Zn | Zn-Cl(1,-1)(2,-1) Zn-Tyr(2,-1) | Cl=9 Mes=18 Tyr=0.5 Zn=4";
  const QString record = HAND_WRITTEN_RECORD;
  // Differs from the usual text in the zone alone, which falls back to 1 when the key is missing
  // or holds no number.
  const QString defaultZone = "total 60, detector 52.5, voltage 25000 -, EOF T 2.5, DH on OF off viscosity on, zone 1";

  QTest::newRow("no injectionZoneLength")
      << Edits{{SYSTEM + "injectionZoneLength", REMOVED}} << background << sample << defaultZone;
  // The zone length is treated more leniently than the other numbers of the run setup: a string in
  // eofValue is refused, while here it counts as absent. A number that is zero or negative is
  // still refused.
  QTest::newRow("injectionZoneLength a string")
      << Edits{{SYSTEM + "injectionZoneLength", "2.25"}} << background << sample << defaultZone;
  // 70 exceeds the total length of 60 and loads all the same, as the two are not compared with
  // each other.
  QTest::newRow("detectorPosition beyond totalLength")
      << Edits{{SYSTEM + "detectorPosition", 70}} << background << sample
      << "total 60, detector 70, voltage 25000 -, EOF T 2.5, DH on OF off viscosity on, zone 2.25";
  // "3" reads as 0, which Zn's chargeLow is; read as 3 it would be above chargeHigh.
  QTest::newRow("chargeLow a string") << Edits{{BGE_ZN + "/chargeLow", "3"}} << background << sample << record;
  // The BGE has no Tyr, so this adds a key nobody asks for. The expected background shows no trace
  // of it.
  QTest::newRow("concentration of an unknown name")
      << Edits{{"concentrationsBGE/Tyr", QJsonArray{3.0}}} << background << sample << record;
  // The data model drops a complex form outside the ligand's charges and keeps the empty complexation.
  QTest::newRow("ligand charge outside the ligand") << Edits{{ZN_TYR_FORM + "/charge", -3}} << background
                                                    << "L:Cl L:Mes L:Tyr N:Zn | Zn-Cl(1,-1)(2,-1) Zn-Tyr | "
                                                       "Cl=9 Mes=18 Tyr=0.5 Zn=4"
                                                    << record;
}

void PersistenceTest::acceptedDocuments()
{
  QFETCH(Edits, edits);
  QFETCH(QString, background);
  QFETCH(QString, sample);
  QFETCH(QString, record);

  LiveSystem live;
  writeFile("document.json", QJsonDocument(applied(handWrittenDocument(), edits)).toJson());
  persistence::System loaded;
  QCOMPARE(refusal(live, Target{Target::FILE_KIND, "document.json"}, loaded), QString());

  // An accepted document replaces the system exactly once, the counterpart of the 0 expected after
  // a refusal.
  QCOMPARE(live.loads, 1);
  QCOMPARE(describe(live.background), background);
  QCOMPARE(describe(live.sample), sample);
  QCOMPARE(describeRecord(loaded), record);
}

void PersistenceTest::refusedRunSetups_data()
{
  QTest::addColumn<QString>("field");
  // A QVariant lets one column carry the text of an EOF type as well as the numbers of the other
  // fields.
  QTest::addColumn<QVariant>("value");
  QTest::addColumn<QString>("message");

  const QString eofType = "Invalid EOF type";
  // "N" and "T" are used by the systems that do save. The codes here come close to them: nothing
  // at all, the lower case, and both letters together, which a search for a single letter would
  // let through.
  for (const QString code : {"X", "", "n", "NT"})
    QTest::addRow("eofType \"%s\"", qPrintable(code)) << "eofType" << QVariant(code) << eofType;

  // NaN needs care because every comparison with it is false: a test for "value <= 0" lets it
  // pass. The value -0.0 compares equal to 0 and must be refused like it.
  const struct {
    const char *field;
    QString message;
    QVector<double> values;
  } numbers[] = {{"totalLength", "Invalid totalLength value", {0.0, -50.0, NaN, INF}},
                 {"detectorPosition", "Invalid detectorPosition value", {0.0, -0.0, NaN}},
                 {"drivingVoltage", "Invalid drivingVoltage value", {-20000.0, INF}},
                 {"eofValue", "Invalid eofValue value", {NaN, INF, -INF}},
                 {"injectionZoneLength", "Invalid value of \"injectionZoneLength\"", {0.0, -1.0, NaN, INF}}};
  for (const auto &number : numbers) {
    // The value becomes part of the tag, so the rows of one field can be told apart; even 0 and -0
    // print differently.
    for (const double value : number.values)
      QTest::addRow("%s %g", number.field, value) << number.field << QVariant(value) << number.message;
  }
}

void PersistenceTest::refusedRunSetups()
{
  QFETCH(QString, field);
  QFETCH(QVariant, value);
  QFETCH(QString, message);

  // Maps the field name of a row to the member to overwrite, which keeps the table free of
  // pointers to members. at() throws for a name that is not listed, so a misspelt field cannot
  // leave the system valid unnoticed.
  static const std::map<QString, double persistence::System::*> members = {
      {"totalLength", &persistence::System::totalLength},
      {"detectorPosition", &persistence::System::detectorPosition},
      {"drivingVoltage", &persistence::System::drivingVoltage},
      {"eofValue", &persistence::System::eofValue},
      {"injectionZoneLength", &persistence::System::injectionZoneLength}};
  // Starting from a system that saves, just one field is spoilt, so the message can have no other
  // cause.
  TestSystem system = layoutSystem();
  if (field == "eofType")
    system.record.eofType = value.toString();
  else
    system.record.*members.at(field) = value.toDouble();

  // Nothing is written: the old file stays as it was and the clipboard keeps its text.
  const QTemporaryDir directory("refused-XXXXXX");
  const QString old = directory.filePath("system.json");
  writeFile(old, "old text");
  QGuiApplication::clipboard()->setText("before");

  // Both kinds of target are tried with the same system, since the check has to come before either
  // of them is touched.
  QCOMPARE(saveRefusal(Target{Target::FILE_KIND, old}, system), message);
  QCOMPARE(saveRefusal(Target{Target::CLIPBOARD_KIND, QString()}, system), message);
  QCOMPARE(filesIn(directory.path()), QStringList{"system.json"});
  QCOMPARE(fileContents(old), QByteArray("old text"));
  QCOMPARE(clipboardText(), QStringLiteral("before"));
}

void PersistenceTest::missingDirectory()
{
  // The folder "none" is never made. Saving must neither create it nor leave a file elsewhere in
  // the directory.
  const QTemporaryDir directory("missing-XXXXXX");
  QCOMPARE(saveRefusal(Target{Target::FILE_KIND, directory.filePath("none/system")}, layoutSystem()),
           QStringLiteral("Cannot open output file"));
  QCOMPARE(filesIn(directory.path()), QStringList());
}

void PersistenceTest::failedWriteKeepsTheOldFile()
{
  // The disk fills up part-way: the old file must stay whole and no temporary file may be left.
  const QTemporaryDir directory("full-XXXXXX");
  const QString old = directory.filePath("system.json");
  // The old file is a complete system and not a short word, so a version cut off or partly
  // overwritten would differ from it.
  const QByteArray oldText = fileContents(handWrittenPath());
  writeFile(old, oldText);
  const TestSystem system = richSystem();

  QString message;
  {
    // The limit has a block of its own so that it ends before the files are compared, and the old
    // file is written before it starts. The saved text has to be longer than 512 bytes for the
    // write to fail, which is why the rich system is used.
    const testing_support::FileSizeLimit limit(512);
    message = saveRefusal(Target{Target::FILE_KIND, old}, system);
  }
  QCOMPARE(message, QStringLiteral("Cannot write output file"));
  QCOMPARE(fileContents(old), oldText);
  // The old file is the only one left, so the partly written text was removed and not just kept
  // under another name.
  QCOMPARE(filesIn(directory.path()), QStringList{"system.json"});
}

// The class is declared in a source file, so the code that moc generates for it has to be included
// here, after the class definition.
ZLX_TEST_MAIN(PersistenceTest)
#include "persistencetest.moc"
