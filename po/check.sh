#!/usr/bin/env bash
# Every text the player reads is in every catalogue, translated, none fuzzy: the template is made
# anew from the sources and each catalogue compared with it.
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$here/.."
xgettext --from-code=UTF-8 --language=C++ --keyword=N_ --keyword=translated --package-name=kelvara \
    --msgid-bugs-address= --sort-by-file -f po/POTFILES -o "$work/kelvara.pot"
status=0
for catalogue in po/*.po; do
    msgcmp "$catalogue" "$work/kelvara.pot" || status=1
    stats=$(msgfmt -c --statistics -o /dev/null "$catalogue" 2>&1) || status=1
    echo "$catalogue: $stats"
    case "$stats" in *untranslated* | *fuzzy*) status=1 ;; esac
done
exit $status
