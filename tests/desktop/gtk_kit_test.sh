#!/usr/bin/env bash
# The GTK kit's tests on a private X server of their own.
set -uo pipefail
here=$(dirname "$(readlink -f "$0")")
source "$here/desktop_lib.sh"
trap end_desktop EXIT
start_x 1280x1024x24 || exit 1
"$1" --gtest_brief=1
