#ifndef ZONALYX_ENTRYACCEPTABILITY_H
#define ZONALYX_ENTRYACCEPTABILITY_H

class QWidget;

// An entry field shows the application's normal colours while its text is acceptable and a red
// background while it is not.
void showEntryAcceptability(QWidget *entry, bool acceptable);

#endif // ZONALYX_ENTRYACCEPTABILITY_H
