#include "shell/entry_fields.h"

namespace ovcurve {

// Placeholder until the entry fields are built.
void EditFileName(Program&, std::string& name) { name.clear(); }

}  // namespace ovcurve
