#!/usr/bin/env bash
# scripts/require-locale: a missing locale fails and is named; an installed
# one passes without a word, whatever case and dash its name is written in.
# Usage: require-locale-test.sh SOURCE_DIR
set -uo pipefail

check="$1/scripts/require-locale"
status=0
fail() { echo "FAIL: $*"; status=1; }

said=$("$check" xx_XX.UTF-8 2>&1) && fail "a missing locale passed"
[[ $said == *"xx_XX.UTF-8 is not installed"* ]] || fail "a missing locale was not named: $said"

installed=$(locale -a | grep -m 1 'utf8' || locale -a | head -n 1)
said=$("$check" "$installed" 2>&1) || fail "the installed locale $installed failed: $said"
[ -z "$said" ] || fail "an installed locale said: $said"
as_written=$(printf '%s' "$installed" | sed 's/utf8$/UTF-8/')
said=$("$check" "$as_written" 2>&1) || fail "$as_written failed: $said"

exit $status
