#pragma once
// The web page around the program when it runs in a browser (emscripten); natively every call
// does nothing. The page (web/shell.html) mounts the save folder on IndexedDB before the program
// starts and reports when it is hidden or shown.
#include <functional>

namespace engine {

class BrowserPage {
 public:
  // True in the browser build. A page has no folders of the player's: the content is packed into
  // the page's data file (nothing to watch) and a screenshot beside the save could not be opened.
#ifdef __EMSCRIPTEN__
  static constexpr bool kInBrowser = true;
#else
  static constexpr bool kInBrowser = false;
#endif
  // `handler(true)` when the page is hidden (another tab, the home screen, closing: the browser's
  // visibilitychange and pagehide), `handler(false)` when it is shown again. It runs at once, from
  // the page's event: a hidden page gets no more animation frames, so it cannot wait for one.
  static void OnVisibilityChange(std::function<void(bool hidden)> handler);
  // Copies the save folder to IndexedDB in the background. A browser has no exit to flush at, so
  // the application asks after every commit of the save and when the page is hidden. Asks that
  // come while a copy runs are folded into one more copy after it.
  static void PersistSave();
};

}  // namespace engine
