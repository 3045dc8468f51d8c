#pragma once
// The program's optional parts (the window, the PNG writer) live in shared modules, loaded
// only by the runs that use them, so that every other run starts without the many libraries
// they pull in. A module is looked for beside the program (the build tree, or a program copied
// with its modules), then in the library folder of an installed program (bin/../lib/ovcurve).
#include <string>
#include <vector>

#include "errors/error_or.h"

namespace ovcurve {

enum class ModuleFailure { Missing, Broken };

// The folder of the running program, from wherever it was started.
std::string ProgramFolder();

// Where the module `fileName` is looked for, in order.
std::vector<std::string> ModuleCandidates(const std::string& fileName);

// The entry point `symbol` of the module `fileName`, loaded for the rest of the run (a second
// call finds it loaded), or why it cannot be had; `what` names the module in the reason.
ErrorOr<void*, KindedFailure<ModuleFailure>> OpenModuleEntry(const std::string& fileName,
                                                             const char* symbol,
                                                             const std::string& what);

// The failure's reason with a missing module's owner named: "the PNG writer's module is
// missing (looked for ...)".
std::string OwnedModuleReason(const KindedFailure<ModuleFailure>& failure,
                              const std::string& owner);

}  // namespace ovcurve
