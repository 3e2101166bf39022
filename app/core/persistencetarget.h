#ifndef ZLX_PERSISTENCETARGET_H
#define ZLX_PERSISTENCETARGET_H

#include <QString>

namespace persistence {

/*! Where the text of a system goes to or comes from. */
struct Target {
  /*! The values of kind. */
  enum Kind : int { FILE_KIND = 0, CLIPBOARD_KIND = 1 };

  /*!
   * FILE_KIND or CLIPBOARD_KIND. Writing to any other kind does nothing; reading from any kind
   * but FILE_KIND reads the clipboard.
   */
  int kind = FILE_KIND;
  /*! The file name; ignored for the clipboard. */
  QString path;
};

} // namespace persistence

#endif // ZLX_PERSISTENCETARGET_H
