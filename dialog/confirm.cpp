#include "dialog/dialogs.h"
#include "dialog/entry_fields.h"

namespace ovcurve {

bool AskConfirm(Program& p) { return UpperCaseKey(WaitForKey(p)) == "Y"; }

}  // namespace ovcurve
