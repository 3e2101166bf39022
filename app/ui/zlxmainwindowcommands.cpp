// The commands of the main window's menus that are not the calculation: a new system, loading and
// saving systems (file and clipboard), the database dialogs, the About dialog and the adjustment
// to a target uEff/kBGE.

#include "ui_zlxmainwindow.h"
#include "zlxmainwindow.h"

#include "aboutdialog.h"
#include "adjustueffoverkbgedialog.h"
#include "backgroundgdmproxy.h"
#include "databaseeditordialog.h"
#include "databaseproxy.h"
#include "globals.h"
#include "globalsettings.h"
#include "persistence.h"
#include "persistenceexceptions.h"
#include "persistenceserialize.h"
#include "persistencetext.h"
#include "questionbox.h"
#include "samplegdmproxy.h"
#include "warningbox.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

#include <optional>

namespace {

using EOFType = MainControlWidget::EOF_Type;

const char SYSTEM_FILE_FILTER[] = "JSON file (*.json)";
const char USER_DB_PATH_KEY[] = "userDbPath";

// The EOF types of the run-setup panel as the system file writes them.
QString eofCode(const EOFType type)
{
  switch (type) {
  case EOFType::EOF_NONE:
    return QStringLiteral("N");
  case EOFType::EOF_MARKER_TIME:
    return QStringLiteral("T");
  case EOFType::EOF_MOBILITY:
    return QStringLiteral("U");
  }
  return QString(); // the writer refuses it
}

// The inverse of eofCode, found by comparing codes, so the letters are written in one place. A new
// type must be added to this list as well. "T" gives EOF_MARKER_TIME; "t" or an empty code gives
// nothing, as the comparison is exact.
std::optional<EOFType> eofTypeOf(const QString &code)
{
  for (const EOFType type : {EOFType::EOF_NONE, EOFType::EOF_MARKER_TIME, EOFType::EOF_MOBILITY}) {
    if (eofCode(type) == code)
      return type;
  }
  return std::nullopt;
}

/*! The first file the user chose in \p dialog, or nothing when it was cancelled. */
std::optional<QString> chosenFile(QFileDialog &dialog)
{
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  return dialog.selectedFiles().first();
}

/*! A dialog for system files that starts in the folder of \p lastPath, when there is one. */
void prepareSystemFileDialog(QFileDialog &dialog, const QFileDialog::AcceptMode mode, const QString &lastPath)
{
  dialog.setAcceptMode(mode);
  dialog.setNameFilter(QString::fromLatin1(SYSTEM_FILE_FILTER));
  // With an empty path, as before the first load or save, the dialog keeps its default folder.
  if (!lastPath.isEmpty())
    dialog.setDirectory(QFileInfo(lastPath).absolutePath());
}

persistence::Target targetOf(const QString &path, const bool clipboard)
{
  // The path is dropped for the clipboard, so callers may pass any value with it.
  return clipboard ? persistence::Target{persistence::Target::CLIPBOARD_KIND, QString()}
                   : persistence::Target{persistence::Target::FILE_KIND, path};
}

bool overwriteConfirmed(const QString &path)
{
  // The question shows the bare file name, without its folder.
  return answeredYes(QMessageBox::Question, QString(), ZLXMainWindow::tr("Confim action"),
                     ZLXMainWindow::tr("Overwrite existing file %1?").arg(QFileInfo(path).fileName()), QMessageBox::No);
}

} // namespace

void ZLXMainWindow::onNew()
{
  if (!answeredYes(QMessageBox::Question, QString(), tr("Create new system"),
                   tr("Are you sure you want to discard the current system and create a new one?"), QMessageBox::No))
    return;

  emit clearAll();
  // Without a valid current file the next onSave goes through onSaveAs and cannot overwrite the
  // file of the discarded system.
  m_currentFile = {false, QString()};
  setWindowTitleForFile(QString());
}

void ZLXMainWindow::onLoad()
{
  QFileDialog dialog;
  prepareSystemFileDialog(dialog, QFileDialog::AcceptOpen, m_lastLoadPath);
  if (const std::optional<QString> path = chosenFile(dialog))
    loadSystem(*path, false);
}

void ZLXMainWindow::onSave()
{
  if (!m_currentFile.valid) {
    onSaveAs();
    return;
  }
  // The order of the operands matters: a refused question writes nothing, and a failed save leaves
  // the system marked as modified.
  if (overwriteConfirmed(m_currentFile.path) && saveSystem(m_currentFile.path, false))
    m_modified = false;
}

void ZLXMainWindow::onSaveAs()
{
  QFileDialog dialog;
  prepareSystemFileDialog(dialog, QFileDialog::AcceptSave, m_lastSavePath);
  dialog.setWindowTitle(tr("Save composition"));
  const std::optional<QString> path = chosenFile(dialog);
  if (!path)
    return;
  // The dialog asked only about the name as typed; the file written may be that name with ".json".
  const QString written = persistence::systemFileName(*path);
  // If "tris" was typed and "tris.json" is to be written, an existing "tris.json" needs a question
  // of its own. If "tris.json" was typed, the names are equal and the dialog has asked already.
  if (written != *path && QFileInfo::exists(written) && !overwriteConfirmed(written))
    return;
  if (saveSystem(*path, false))
    m_modified = false;
}

void ZLXMainWindow::loadSystem(const QString &path, const bool fromClipboard)
{
  persistence::System system;
  try {
    m_persistence->deserialize(targetOf(QFileInfo(path).absoluteFilePath(), fromClipboard), system);
  } catch (const persistence::DeserializationException &ex) {
    showWarningBox(nullptr, tr("Unable to load system"), QString::fromUtf8(ex.what()));
    return;
  }

  // The code is checked before the run setup, the plot parameters and the current file are
  // touched, so an unknown one leaves those three as they were.
  const std::optional<EOFType> eofType = eofTypeOf(system.eofType);
  if (!eofType) {
    showWarningBox(nullptr, tr("Loading error"), tr("Invalid value of EOF type"));
    return;
  }
  // The values are matched to the members by position. Swapping two neighbours of the same type
  // would still compile, so the order must follow RunSetup.
  const MainControlWidget::RunSetup run{
      system.totalLength,           system.detectorPosition,       system.drivingVoltage,     system.positiveVoltage,
      system.correctForDebyeHuckel, system.correctForOnsagerFuoss, system.correctForViscosity};

  const auto injectionZoneLength = SignalPlotWidget::PlotParamsItems::INJECTION_ZONE_LENGTH;
  m_plotParams[static_cast<int>(injectionZoneLength)] = system.injectionZoneLength;
  // The parameter was written straight into the vector, which tells no view about it; the mapper
  // model has to announce the change.
  m_plotParamsMapperModel->notifyDataChanged(injectionZoneLength, injectionZoneLength, {Qt::DisplayRole});
  // Results of the previous system do not belong to the loaded one, so they are dropped before its
  // run setup is put into the panel.
  onCompositionChanged();
  m_mainCtrlWidget->setRunSetup(system.eofValue, run, QVariant::fromValue(*eofType));

  if (fromClipboard) {
    // A system from the clipboard has no file, so the next save asks for a name.
    m_currentFile = {false, QString()};
  } else {
    m_lastLoadPath = path;
    m_currentFile = {true, path};
  }
  setWindowTitleForFile(fromClipboard ? QString() : QFileInfo(path).fileName());
}

bool ZLXMainWindow::saveSystem(const QString &path, const bool toClipboard)
{
  const MainControlWidget::RunSetup run = m_mainCtrlWidget->runSetup();
  const MainControlWidget::EOFSetup eof = m_mainCtrlWidget->eofSetup();
  // Filled by position like the run setup in loadSystem; a new member of persistence::System has
  // to be handled in both methods.
  const persistence::System system{
      run.totalLength,
      run.detectorPosition,
      run.drivingVoltage,
      run.positiveVoltage,
      eofCode(eof.type),
      eof.value,
      run.correctForDebyeHuckel,
      run.correctForOnsagerFuoss,
      run.correctForViscosity,
      m_plotParams[static_cast<int>(SignalPlotWidget::PlotParamsItems::INJECTION_ZONE_LENGTH)]};

  try {
    persistence::serialize(targetOf(path, toClipboard), m_persistence->backgroundComposition(),
                           m_persistence->sampleComposition(), system);
  } catch (const persistence::SerializationException &ex) {
    showWarningBox(nullptr, tr("Unable to save system"), QString::fromUtf8(ex.what()));
    // The callers clear m_modified on true alone, and the current file and title stay as they
    // were.
    return false;
  }

  // A copy to the clipboard changes neither the current file nor the title, and the last save
  // folder stays too.
  if (!toClipboard) {
    m_lastSavePath = path;
    m_currentFile = {true, path};
    setWindowTitleForFile(QFileInfo(path).fileName());
  }
  return true;
}

void ZLXMainWindow::onDatabaseEditor()
{
  DatabaseEditorDialog dialog(*m_databaseProxy, this);
  dialog.exec();
}

void ZLXMainWindow::onOpenDatabase()
{
  // The folder of the last database opened, for the whole run.
  static QString lastDatabaseFolder;

  QFileDialog dialog(this, tr("Load database file"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setNameFilter(tr("SQLite3 database (*.sql)"));
  if (!lastDatabaseFolder.isEmpty())
    dialog.setDirectory(lastDatabaseFolder);
  const std::optional<QString> path = chosenFile(dialog);
  if (!path)
    return;

  // A file that cannot be opened leaves the program without a database until one can.
  if (!m_databaseProxy->openDatabase(*path)) {
    showWarningBox(nullptr, tr("Database error"), tr("Cannot open selected database file"));
    return;
  }
  const QFileInfo opened(*path);
  // Remembered after a successful opening, so a file that was refused does not change where the
  // next dialog starts.
  lastDatabaseFolder = opened.absoluteDir().path();
  // The stored path is absolute, so it does not depend on the working directory of a later run.
  // Answering no keeps the database open for this run and leaves the setting alone.
  if (answeredYes(QMessageBox::Question, tr("Question"), tr("Do you want to set this database as default database?")))
    globalSettings->setValue(USER_DB_PATH_KEY, opened.absoluteFilePath());
}

void ZLXMainWindow::onAbout()
{
  AboutDialog dialog;
  dialog.exec();
}

void ZLXMainWindow::adjustuEffOverkBGE()
{
  const MainControlWidget::RunSetup run = m_mainCtrlWidget->runSetup();
  // The dialog gets both composition proxies by reference and works on the concentrations
  // themselves, so after it is accepted the present results no longer fit the system and are
  // invalidated.
  AdjustuEffOverkBGEDialog dialog(*m_backgroundGDMProxy, *m_sampleGDMProxy, run.correctForDebyeHuckel,
                                  run.correctForOnsagerFuoss, this);
  // A rejected dialog has put the concentrations back itself.
  if (dialog.exec() == QDialog::Accepted)
    onCompositionChanged();
}
