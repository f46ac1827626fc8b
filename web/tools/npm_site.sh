#!/bin/sh
# Installs what the page takes from the npm registry (web/package.json, at
# the exact versions web/package-lock.json holds) into a cache outside the
# clone, and copies the files the site serves:
#   npm_site.sh WEB_DIR SITE_DIR
# The cache is $KESTRAVA_WEB_CACHE/npm-site (default ~/.cache/kestrava-web);
# npm ci runs again only when the lock changes.
set -eu
web=$1 site=$2
cache=${KESTRAVA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kestrava-web}/npm-site
mkdir -p "$cache" "$site/licenses"
if ! cmp -s "$web/package-lock.json" "$cache/package-lock.json" || [ ! -d "$cache/node_modules" ]; then
  cp "$web/package.json" "$web/package-lock.json" "$cache/"
  (cd "$cache" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
# fflate: the zip writer and reader of the backups.
cp "$cache/node_modules/fflate/umd/index.js" "$site/fflate.js"
cp "$cache/node_modules/fflate/LICENSE" "$site/licenses/fflate.txt"
