#pragma once
// What every PDF of the program says about itself: the program as its creator and producer,
// a title when it has one, and a creation date only when SOURCE_DATE_EPOCH gives one, so
// that the same drawing gives the same file on any machine and at any time.
#include <hpdf.h>

#include <string>

namespace ovcurve {

// Sets the document information of `pdf`; no title when `title` is empty.
void SetDocumentInfo(HPDF_Doc pdf, const std::string& title);

}  // namespace ovcurve
