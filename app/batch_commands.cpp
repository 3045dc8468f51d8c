#include "app/batch_commands.h"

#include <cstdio>

namespace ovcurve {

// Placeholders until the virtual printer and batch printing exist.
int RunRenderCommand(int, char**) {
  std::fprintf(stderr, "ovcurve: render is not available in this build\n");
  return 64;
}

int RunPrintCommand(int, char**) {
  std::fprintf(stderr, "ovcurve: print is not available in this build\n");
  return 64;
}

}  // namespace ovcurve
