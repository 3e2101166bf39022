/*
 * Builds one check box per tracepoint and turns the boxes back into a TracingSetup. The
 * constructor fills the boxes from the old setup before it connects their signals; the filter and
 * the enable and disable buttons then act on the boxes alone, and onAccepted copies the ticks into
 * the item states that result reports. The output path is kept apart in m_outputFile, which
 * setOutputFile fills in native form from the setup, the line edit or the file dialog. With an
 * empty list there are no items, and OK rejects the dialog.
 */
#include "toggletracepointsdialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>

#include "ui_toggletracepointsdialog.h"
#include "warningbox.h"

namespace {

const char *const TRACEPOINT_ID_PROPERTY = "TPID";

// Room for about thirty tracepoints without scrolling.
constexpr int VISIBLE_TRACEPOINT_LINES = 30;

} // namespace

ToggleTracepointsDialog::ToggleTracepointsDialog(const std::vector<TracepointInfo> &tracepoints,
                                                 const TracingSetup &setup, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::ToggleTracepointsDialog>()), m_container(new QWidget(this))
{
  m_ui->setupUi(this);

  // addTracepoints and showNoTracepoints fetch this layout from the container, so it has to exist
  // before either runs.
  new QVBoxLayout(m_container);
  m_ui->qscrArea_tracepoints->setWidget(m_container);
  m_container->show();

  if (tracepoints.empty()) {
    showNoTracepoints();
  } else {
    addTracepoints(tracepoints);
    showSetup(setup);

    connect(m_ui->qpb_chooseOutputFile, &QPushButton::clicked, this, &ToggleTracepointsDialog::onSetOutputFile);
    connect(m_ui->qcb_enableTracing, &QCheckBox::toggled, this, &ToggleTracepointsDialog::onEnableTracingToggled);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &ToggleTracepointsDialog::onAccepted);
    connect(m_ui->qle_filter, &QLineEdit::textChanged, this, &ToggleTracepointsDialog::onFilterTextChanged);
    // editingFinished is not emitted by setText, so code that fills the line edit itself also
    // calls setOutputFile.
    connect(m_ui->qle_outputFile, &QLineEdit::editingFinished, this,
            [this]() { setOutputFile(m_ui->qle_outputFile->text()); });

    // toggled fires only on a change, and showSetup ran before the connection, so the initial
    // enabled state is applied by hand.
    onEnableTracingToggled(m_ui->qcb_enableTracing->isChecked());
    setMinimumHeight(minimumHeight() + VISIBLE_TRACEPOINT_LINES * QFontMetrics(m_container->font()).height());
  }

  connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &ToggleTracepointsDialog::reject);
  connect(m_ui->qpb_disableAll, &QPushButton::clicked, this, &ToggleTracepointsDialog::onDisableAllClicked);
  connect(m_ui->qpb_enableAll, &QPushButton::clicked, this, &ToggleTracepointsDialog::onEnableAllClicked);
}

ToggleTracepointsDialog::~ToggleTracepointsDialog() = default;

// Tracepoint states come from the last OK, whereas the tracing switch is read live from its box.
TracingSetup ToggleTracepointsDialog::result() const
{
  TracingSetup setup;
  setup.outputFile = m_outputFile;
  setup.tracingEnabled = m_ui->qcb_enableTracing->isChecked();
  setup.tracepoints.reserve(m_tracepointItems.size());
  for (const TracepointItem &item : m_tracepointItems)
    setup.tracepoints.push_back({item.checkBox->property(TRACEPOINT_ID_PROPERTY).toInt(), item.state});
  return setup;
}

void ToggleTracepointsDialog::showNoTracepoints()
{
  auto *label =
      new QLabel(tr("No tracepoints are available.\nDRIMO library was probably built without tracing support."), this);
  label->setWordWrap(true);
  m_container->layout()->addWidget(label);

  // There is nothing to set, so OK leaves the owner's setup as it is.
  connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &ToggleTracepointsDialog::reject);
}

void ToggleTracepointsDialog::addTracepoints(const std::vector<TracepointInfo> &tracepoints)
{
  auto *layout = static_cast<QVBoxLayout *>(m_container->layout());
  m_tracepointItems.reserve(tracepoints.size());
  for (const TracepointInfo &tracepoint : tracepoints) {
    auto *checkBox = new QCheckBox(tracepoint.description, this);
    checkBox->setProperty(TRACEPOINT_ID_PROPERTY, tracepoint.id);
    m_tracepointItems.push_back({false, checkBox});
    layout->addWidget(checkBox);
  }
  // The stretch takes up spare height, so few boxes, or few left by the filter, stay together at
  // the top.
  layout->addStretch();
}

void ToggleTracepointsDialog::showSetup(const TracingSetup &setup)
{
  // The setup was made by this dialog over the same list, so its entries match the boxes by position.
  const size_t count = std::min(setup.tracepoints.size(), m_tracepointItems.size());
  // With 3 entries and 5 boxes, count is 3 and the last two boxes stay unticked; an empty setup
  // leaves all of them unticked.
  for (size_t idx = 0; idx < count; idx++) {
    TracepointItem &item = m_tracepointItems[idx];
    item.state = setup.tracepoints[idx].enabled;
    item.checkBox->setChecked(item.state);
  }

  m_ui->qle_outputFile->setText(setup.outputFile);
  m_ui->qcb_enableTracing->setChecked(setup.tracingEnabled);
  setOutputFile(setup.outputFile);
}

void ToggleTracepointsDialog::setOutputFile(const QString &path) { m_outputFile = QDir::toNativeSeparators(path); }

// Boxes hidden by the filter are changed as well.
void ToggleTracepointsDialog::setAllChecked(const bool checked)
{
  for (const TracepointItem &item : m_tracepointItems)
    item.checkBox->setChecked(checked);
}

void ToggleTracepointsDialog::onAccepted()
{
  if (m_outputFile.isEmpty() && m_ui->qcb_enableTracing->isChecked()) {
    showWarningBox(nullptr, tr("Invalid input"), tr("Output file must be set"));
    return;
  }

  for (TracepointItem &item : m_tracepointItems)
    item.state = item.checkBox->isChecked();
  accept();
}

void ToggleTracepointsDialog::onDisableAllClicked() { setAllChecked(false); }

void ToggleTracepointsDialog::onEnableAllClicked() { setAllChecked(true); }

void ToggleTracepointsDialog::onEnableTracingToggled(const bool enabled)
{
  m_ui->qle_outputFile->setEnabled(enabled);
  m_ui->qpb_chooseOutputFile->setEnabled(enabled);
  // Disabling the container greys out the boxes but keeps their ticks, which an accepted setup
  // still carries with tracing off.
  m_container->setEnabled(enabled);
}

void ToggleTracepointsDialog::onFilterTextChanged(const QString &text)
{
  // The marker is removed from a copy of the text, so the box keeps its mnemonic. The filter "tra"
  // finds "T&race", while a filter containing "&" finds nothing.
  for (const TracepointItem &item : m_tracepointItems) {
    // A description may carry "&" as the mnemonic marker of its check box.
    const bool matches = text.isEmpty() || item.checkBox->text().remove('&').contains(text, Qt::CaseInsensitive);
    item.checkBox->setVisible(matches);
  }
}

void ToggleTracepointsDialog::onSetOutputFile()
{
  if (!m_ui->qcb_enableTracing->isChecked())
    return;

  QFileDialog dialog(this);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return;

  // Converted first, so the line edit shows the native path that is stored.
  setOutputFile(dialog.selectedFiles().constFirst());
  m_ui->qle_outputFile->setText(m_outputFile);
}
