#!/usr/bin/env bash
# scripts/layering over a small tree, once for each way of including a higher folder: LayeringTest.sh <scripts folder>
set -uo pipefail

layering=$1/layering
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

mkdir -p "$work/src/Platform/Display" "$work/src/Toolbox" "$work/src/Core"
touch "$work/src/Core/Document.h" "$work/src/Toolbox/MyMath.h" "$work/src/Platform/Clock.h"

# Writes the one include into the file, and expects the script to pass or fail.
expect() {
    local outcome=$1 file=$2 include=$3
    rm -f "$work/src/Platform/Display/Shape.h" "$work/src/Platform/Host.cpp" "$work/src/Precompiled.h"
    printf '#pragma once\n#include %s\n' "$include" >"$work/src/$file"
    if "$layering" "$work/src" >/dev/null 2>&1; then result=passes; else result=fails; fi
    if [[ $result != "$outcome" ]]; then
        echo "FAILED: $file with #include $include $result" >&2
        failures=$((failures + 1))
    fi
}

expect fails Platform/Host.cpp '"Core/Document.h"'
expect fails Platform/Host.cpp '<Core/Document.h>'
expect fails Platform/Host.cpp '"../Core/Document.h"'
expect fails Platform/Host.cpp '"./../Core/Document.h"'
expect fails Platform/Display/Shape.h '"Platform/../Core/Document.h"'
expect fails Platform/Display/Shape.h '"Toolbox/../Core/Document.h"'
expect fails Precompiled.h '"Core/Document.h"'
# Continued on the next lines, which the compiler reads as one.
expect fails Platform/Host.cpp $'\\\n"Core/Document.h"'
expect fails Platform/Display/Shape.h $'\\\n  \\\n<Core/Document.h>'
expect passes Platform/Display/Shape.h '"Platform/Clock.h"'
expect passes Platform/Display/Shape.h '"../Clock.h"'
expect passes Platform/Display/Shape.h '"Toolbox/MyMath.h"'
expect passes Platform/Host.cpp '"Platform/../Toolbox/MyMath.h"'
expect passes Precompiled.h '<QString>'
# Not there to be read, so the compiler would look further, among the libraries.
expect passes Platform/Display/Shape.h '"Display/../../Core/Document.h"'

((failures == 0))
