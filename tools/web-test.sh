#!/usr/bin/env bash
# Builds the web version and plays it in headless Chromium (tests/web/BrowserTest.mjs).
#   tools/web-test.sh               build and play, in the foreground
#   tools/web-test.sh --start DIR   the same in the background, its log and exit status kept in DIR
#                                   (./test starts it first, so it runs beside the native build)
#   tools/web-test.sh --result DIR  waits for that run and reports it: the ctest test web_browser.
#                                   Without a started run it skips (a plain ctest builds no web page)
# Installs what is missing: emscripten and the library sources (tools/web-build.sh), Debian's
# chromium, npm's puppeteer-core into tests/web.
set -euo pipefail
cd "$(dirname "$0")/.."

run() {
  source tools/install-deps.sh
  orvane_install_missing chromium nodejs npm
  tools/web-build.sh
  if [ ! -d tests/web/node_modules/puppeteer-core ]; then
    npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
  fi
  # TAP: every case, and what failed in it, on lines of their own in the log ctest prints.
  ORVANE_WEB_BUILD=build/web node --test --test-reporter=tap tests/web/BrowserTest.mjs
}

case "${1:-}" in
  --start)
    dir="$2"
    mkdir -p "$dir"
    rm -f "$dir/status"
    touch "$dir/started"
    (
      status=0
      run >"$dir/log" 2>&1 || status=$?
      echo "$status" >"$dir/status"
    ) &
    ;;
  --result)
    dir="$2"
    if [ ! -e "$dir/started" ]; then
      echo "web_browser: no web run was started (./test starts one; tools/web-test.sh runs one)"
      exit 77
    fi
    while [ ! -e "$dir/status" ]; do sleep 1; done
    rm -f "$dir/started"
    cat "$dir/log"
    exit "$(cat "$dir/status")"
    ;;
  *)
    run
    ;;
esac
