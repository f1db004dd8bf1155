#include "engine/render/GlDriverPin.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace engine {

void PinGlDriverLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const char* name = info->dlpi_name;
        static const char* const kDriverParts[] = {"_dri.so",  "libEGL",  "libGLESv2", "libGLdispatch",
                                                   "libglapi", "libLLVM", "libgallium"};
        for (const char* part : kDriverParts)
          if (name && std::strstr(name, part)) dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

}  // namespace engine
