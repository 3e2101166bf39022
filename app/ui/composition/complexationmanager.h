#ifndef ZONALYX_COMPLEXATIONMANAGER_H
#define ZONALYX_COMPLEXATIONMANAGER_H

#include "gdm.h"

#include <QObject>
#include <QString>

#include <map>
#include <string>
#include <vector>

class EditComplexationDialog;

// Creates and edits the complexations of the system, the one place that does: checks a dropped
// pair, settles a type conflict by converting a constituent, runs the complexation editor and
// writes what it returns into the BGE and the sample composition together. It also groups the
// complexations for the composition tables: every complexing nucleus forms a group with its
// ligands, and each group has a hue (degrees).
//
// Lookups go to the sample, which holds every constituent of the system. The group colours and
// the status describe the compositions as of the last refresh, refreshAll or stored edit.
class ComplexationManager : public QObject {
  Q_OBJECT

public:
  // Both compositions must outlive the manager.
  ComplexationManager(gdm::GDM &background, gdm::GDM &sample);

  // A constituent dropped on another: makes the pair a complexation in the editor.
  void makeComplexation(const std::string &dragged, const std::string &target);
  // Edits the complexations of a nucleus in the editor.
  void editComplexation(const std::string &name);
  // Whether the constituent takes part in a complexation.
  bool complexes(const std::string &name) const;
  // The hues of the groups the constituent belongs to.
  std::vector<int> complexationStatus(const std::string &name) const;

  // After a constituent was removed: keeps the colours of the groups that remain.
  void refresh();
  // After the compositions were replaced or a constituent edited: numbers all groups afresh.
  void refreshAll();

signals:
  void complexationStatusChanged();

private:
  struct Group {
    int hue;
    int groupId;
  };

  // Asks which of two constituents of one type to convert and converts it; false when none is.
  bool resolveTypeConflict(gdm::GDM::const_iterator dragged, gdm::GDM::const_iterator target);
  void convert(const std::string &name);
  void runEditCycle(EditComplexationDialog &dialog, const std::string &nucleus, const QString &ligand);
  void updateComplexationColors();
  void updateComplexationStatus();
  bool hasPartners(gdm::GDM::const_iterator constituent) const;

  gdm::GDM *const m_background;
  gdm::GDM *const m_sample;
  std::map<std::string, Group> m_groups;            // nucleus -> its group
  std::map<std::string, std::vector<int>> m_status; // constituent -> hues of its groups
};

#endif // ZONALYX_COMPLEXATIONMANAGER_H
