/*
 * Walks the shared objects loaded in the process and marks those whose path contains a driver name
 * fragment as not to be unloaded.
 */
#include "engine/render/GlDriverPin.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
// A browser's WebGL is no shared library: there is nothing to pin.
void PinGlDriverLibraries() {}
#else
void PinGlDriverLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const char* name = info->dlpi_name;
        static const char* const kDriverParts[] = {"_dri.so",  "libEGL",  "libGLESv2", "libGLdispatch",
                                                   "libglapi", "libLLVM", "libgallium"};
        for (const char* part : kDriverParts)
          if (name && std::strstr(name, part)) dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        // Zero lets dl_iterate_phdr go on to the next library; another value would end the walk.
        return 0;
      },
      nullptr);
}
#endif

}  // namespace engine
