#pragma once
// What every PDF of the program says about itself: the program as its creator and producer,
// a title when it has one, and a creation date only when SOURCE_DATE_EPOCH gives one, so
// that the same drawing gives the same file on any machine and at any time.
#include <hpdf.h>

#include <string>

namespace ovcurve {

// Sets the document information of `pdf`; no title when `title` is empty. The title may be
// any bytes (it is made of file names): a control character or a byte that is not UTF-8
// shows as '?', and every other character as itself.
void SetDocumentInfo(HPDF_Doc pdf, const std::string& title);

}  // namespace ovcurve
