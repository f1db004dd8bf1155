// Mesa and its EGL loader keep a few allocations for the life of the process, reachable from
// their own globals. SDL unloads those libraries at shutdown, before the leak checker runs, and
// the allocations then look leaked. Keeping the driver libraries mapped until exit keeps them
// reachable, so the checker stays strict for everything else.
#include <dlfcn.h>
#include <link.h>

#include <cstring>

#include "GlFixture.h"

namespace engine {

void PinGlDriverLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const char* name = info->dlpi_name;
        static const char* const kDriverParts[] = {"_dri.so", "libEGL", "libGLESv2", "libGLdispatch", "libglapi",
                                                  "libLLVM", "libgallium"};
        for (const char* part : kDriverParts)
          if (name && std::strstr(name, part)) dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

}  // namespace engine
