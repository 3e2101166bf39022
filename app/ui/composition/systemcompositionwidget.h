#ifndef ZONALYX_SYSTEMCOMPOSITIONWIDGET_H
#define ZONALYX_SYSTEMCOMPOSITIONWIDGET_H

#include <QModelIndex>
#include <QSize>
#include <QVector>
#include <QWidget>

class AbstractConstituentsModelBase;
class AnalytesCompositionWidget;
class AnalytesConstituentsModel;
class AnalytesExtraInfoModel;
class BackgroundCompositionWidget;
class BackgroundConstituentsModel;
class BackgroundEffectiveMobilitiesModel;
class BackgroundGDMProxy;
class ComplexationManager;
class CompositionEditorWidget;
class DatabaseProxy;
class EditConstituentDialog;
class FloatingValueDelegate;
class GDMProxy;
class SampleGDMProxy;

/*!
 * The composition editor: the BGE table and the analytes table side by side. Constituents are
 * added, edited and removed here, with the constituent dialog; complexations are the manager's.
 * Every change of either composition is told by compositionChanged, new results are not.
 *
 * The proxies, the manager, the database and the result models belong to the caller and must
 * outlive the widget.
 */
class SystemCompositionWidget : public QWidget {
  Q_OBJECT

public:
  SystemCompositionWidget(BackgroundGDMProxy *backgroundProxy, SampleGDMProxy *sampleProxy,
                          ComplexationManager *complexationManager, DatabaseProxy *databaseProxy,
                          const AnalytesExtraInfoModel *analytesExtraInfo,
                          const BackgroundEffectiveMobilitiesModel *backgroundEffectiveMobilities,
                          QWidget *parent = nullptr);
  ~SystemCompositionWidget() override;

  /*! Whether the run corrects for viscosity; the constituent dialog shows the coefficient then. */
  void setViscosityCorrectionEnabled(bool enabled);

  BackgroundConstituentsModel *backgroundConstituentsModel() const { return m_backgroundModel; }
  AnalytesConstituentsModel *analytesConstituentsModel() const { return m_analytesModel; }
  /*! The concentration editors; emit their editorCommit to commit a value still being typed. */
  FloatingValueDelegate *backgroundConcentrationDelegate() const;
  FloatingValueDelegate *analytesConcentrationDelegate() const;

signals:
  /*! Constituents, concentrations or complexations of either composition changed. */
  void compositionChanged();

private slots:
  void onAddAnalyte();
  void onAddBGE();
  void onAddToDatabase(const EditConstituentDialog *dialog);
  void onAnalytesDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles);
  void onBackgroundChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles);
  void onAnalytesEditRequested(const QModelIndex &idx);
  void onBGEEditRequested(const QModelIndex &idx);
  void onRemoveAnalyte(const QModelIndexList &indices);
  void onRemoveBGE(const QModelIndexList &indices);

private:
  void addNewConstituent(GDMProxy &proxy, AbstractConstituentsModelBase &model, CompositionEditorWidget &editor);
  void handleEditRequest(const QModelIndex &idx, GDMProxy &proxy, AbstractConstituentsModelBase &model,
                         CompositionEditorWidget &editor);
  void editConstituentProperties(const QString &name, GDMProxy &proxy, AbstractConstituentsModelBase &model,
                                 CompositionEditorWidget &editor);
  void removeSelectedConstituent(const QModelIndexList &indices, GDMProxy &proxy, AbstractConstituentsModelBase &model);

  BackgroundGDMProxy *const m_backgroundProxy;
  SampleGDMProxy *const m_sampleProxy;
  ComplexationManager *const m_complexationManager;
  DatabaseProxy *const m_databaseProxy;
  AnalytesConstituentsModel *const m_analytesModel;
  BackgroundConstituentsModel *const m_backgroundModel;
  BackgroundCompositionWidget *const m_backgroundEditor;
  AnalytesCompositionWidget *const m_analytesEditor;
  bool m_viscosityCorrectionEnabled = false;
  // The size of the add dialog last accepted; the next add dialog opens at it.
  QSize m_addDialogSize;
};

#endif // ZONALYX_SYSTEMCOMPOSITIONWIDGET_H
