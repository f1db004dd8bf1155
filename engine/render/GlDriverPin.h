#pragma once
// Keeps the GL driver's shared libraries mapped until the process exits.
//
// Mesa and its EGL loader keep a few allocations for the life of the process, reachable from
// their own globals. SDL unloads those libraries at shutdown, before LeakSanitizer runs, and the
// allocations then look leaked. Pinning the libraries keeps them reachable, so the checker stays
// strict for everything else in every program that makes a GraphicsContext.
namespace engine {

// Safe to call more than once; only libraries already loaded are pinned.
void PinGlDriverLibraries();

}  // namespace engine
