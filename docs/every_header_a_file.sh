#!/bin/sh
# Doxygen checks a header's free functions, enums and constants only when the file
# itself is described: every header of the reference is, on its first line, so
# that the line numbers of its warnings stay right.
printf '/** @file */ '
cat "$1"
