#ifndef ZONALYX_EDITCOMPLEXATIONDIALOG_H
#define ZONALYX_EDITCOMPLEXATIONDIALOG_H

#include "complexationrelationship.h"
#include "complexationrelationshipsmodel.h"

#include <QDialog>
#include <QMap>
#include <QSize>

#include <memory>

namespace Ui {
class EditComplexationDialog;
} // namespace Ui

class ComplexationParametersDelegate;

// Edits the complexations of one nucleus: the list of its ligands and, for the ligand chosen
// there, the tree of complex-form parameters by nucleus and ligand charge. Every ligand keeps a
// tree of its own while the dialog lives, so entries survive switching ligands and re-showing.
class EditComplexationDialog : public QDialog {
  Q_OBJECT

public:
  // The tree view shows model, which must outlive the dialog.
  explicit EditComplexationDialog(ComplexationRelationshipsModel &model);
  ~EditComplexationDialog() override;

  // Adds a ligand not yet listed and shows it; nothing for a listed one.
  void addLigand(const ComplexationRelationship &relationship);
  // Shows the ligand of that name, if it is listed.
  void selectLigand(const QString &name);
  // What every listed ligand's tree holds now.
  ComplexationRelationships relationships() const;

private slots:
  void onAcceptClicked();
  void onLigandChanged(int idx);
  void onRejectClicked();
  void onRemoveLigandClicked();

private:
  struct Ligand {
    std::shared_ptr<ComplexationRelationshipsModel::RootTreeItem> tree;
    ComplexationRelationship relationship;
  };

  void commitOpenEditor();

  // The size of the last accepted dialog; every new dialog opens at it.
  static QSize s_acceptedSize;

  const std::unique_ptr<Ui::EditComplexationDialog> m_ui;
  ComplexationRelationshipsModel &m_model;
  QMap<QString, Ligand> m_ligands;
  ComplexationParametersDelegate *const m_delegate;
};

#endif // ZONALYX_EDITCOMPLEXATIONDIALOG_H
