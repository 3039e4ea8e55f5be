#!/usr/bin/env bash
# The program's start links no web engine and no network library: ldd lists no WebKit, GTK, GDK,
# JavaScriptCore, libsoup or libcurl (the web plug-in and libcurl are opened when first needed).
#   start_links.sh PROGRAM
set -u
libs=$(ldd "$1") || { echo "ldd failed on $1"; exit 1; }
echo "$(echo "$libs" | wc -l) libraries"
if echo "$libs" | grep -iE "webkit|libgtk|libgdk|javascriptcore|libsoup|libcurl"; then
  echo "FAIL: the program links the libraries above at start"
  exit 1
fi
echo "no web engine and no libcurl at start: ok"
