#ifndef ZONALYX_MODIFYCONSTITUENTCHARGEPUSHBUTTON_H
#define ZONALYX_MODIFYCONSTITUENTCHARGEPUSHBUTTON_H

#include <QPushButton>

/*! A button of the charges editor that adds or removes the charge it names: "Add (-1)". */
class ModifyConstituentChargePushButton : public QPushButton {
  Q_OBJECT

public:
  enum class Mode { ADD, REMOVE };

  ModifyConstituentChargePushButton(Mode mode, QWidget *parent = nullptr);

  void setCharge(qint64 charge);

private:
  const Mode m_mode;
};

#endif // ZONALYX_MODIFYCONSTITUENTCHARGEPUSHBUTTON_H
