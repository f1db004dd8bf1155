#include "engine/app/BrowserPage.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace engine {
namespace {

std::function<void(bool)>& VisibilityHandler() {
  static std::function<void(bool)> handler;
  return handler;
}

void Notify(bool hidden) {
  if (VisibilityHandler()) VisibilityHandler()(hidden);
}

}  // namespace

void BrowserPage::OnVisibilityChange(std::function<void(bool hidden)> handler) {
  VisibilityHandler() = std::move(handler);
}

#ifdef __EMSCRIPTEN__
// The page's persistSave (web/shell.html) runs FS.syncfs on the save folder's IndexedDB mount.
void BrowserPage::PersistSave() {
  MAIN_THREAD_EM_ASM({
    if (Module.persistSave) Module.persistSave();
  });
}
#else
void BrowserPage::PersistSave() {}
#endif

}  // namespace engine

// Called by the page's script (exported from the program).
extern "C" {
void orvane_page_hidden() { engine::Notify(true); }
void orvane_page_shown() { engine::Notify(false); }
}
