#ifndef AUTOUPDATEENABLED_H
#define AUTOUPDATEENABLED_H

/*!
 * The stored "autoUpdateEnabled" setting: above 0 the program checks for an update at start-up.
 * 1 when the key is absent or holds something that is not a single value (a list); 0 for a text
 * that is not a number.
 */
int readAutoUpdateEnabled();

/*! Stores "autoUpdateEnabled" as 1 or 0. */
void writeAutoUpdateEnabled(bool enabled);

#endif // AUTOUPDATEENABLED_H
