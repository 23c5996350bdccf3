#!/usr/bin/env bash
# The manual page and the programs say the same: each program's options in
# its --help are the options of its section under OPTIONS, every intent of
# `quorvel intent --help` is under INTENTS, the exit codes are the README's
# table, and the page names the project's version.
#
#   check-manual.sh MANUAL README VERSION QUORVEL NOTIFY WIDGETS SHARE
set -euo pipefail

manual=$1
readme=$2
version=$3
quorvel=$4
notify=$5
widgets=$6
share=$7

fail() {
  echo "check-manual: $*" >&2
  exit 1
}

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export QUORVEL_HOME=$home QT_QPA_PLATFORM=offscreen

# The options a --help lists: the flags at the head of each option line.
help_options() {
  sed -nE 's/^ {2,4}((-[A-Za-z?], )?--[a-z][a-z-]*).*/\1/p' | tr ',' '\n' | tr -d ' ' | grep . | sort -u
}

# The lines of the manual between ".SH NAME" (or ".SS NAME") and the next
# heading, roff's "\-" read as "-".
section() {
  local macro=$1 name=$2
  head="$macro $name" awk '
    $0 == ENVIRON["head"] { inside = 1; next }
    inside && /^\.S[HS] / { exit }
    inside { print }
  ' "$manual" | sed 's/\\-/-/g'
}

# The flags of a section's items: what follows ".TP" on the next line.
manual_options() {
  section .SS "$1" | awk 'tagged { print; tagged = 0 } /^\.TP/ { tagged = 1 }' |
    grep -oE '(^|[ "])--?[A-Za-z?][a-z-]*' | tr -d ' "' | sort -u
}

compare() {
  local what=$1 said=$2 written=$3
  if [ "$said" != "$written" ]; then
    diff <(echo "$said") <(echo "$written") >&2 || true
    fail "$what: the help and the manual differ (< help, > manual)"
  fi
}

# The help is read unbuffered: what a program prints must not hang on how it
# ends (a fault at exit belongs to the program's own tests, not to this one).
help_of() { stdbuf -o0 "$@" --help 2>/dev/null || true; }

compare quorvel "$(help_of "$quorvel" | help_options)" "$(manual_options quorvel)"
intent_help=$(help_of "$quorvel" intent)
# An intent's own usage (climate's --temperature) is an intent's value, not an option.
compare "quorvel intent" "$(echo "$intent_help" | sed '/^Intents:/,$d' | help_options)" \
  "$(manual_options 'quorvel intent')"
compare quorvel-notify "$(help_of "$notify" | help_options)" "$(manual_options 'quorvel\-notify')"
compare quorvel-widgets "$(help_of "$widgets" | help_options)" "$(manual_options 'quorvel\-widgets')"
compare quorvel-share "$(help_of "$share" | help_options)" "$(manual_options 'quorvel\-share')"

# Every intent the help lists is in the manual; every intent in the manual is
# a word the help knows (honk and flash stand for signal).
listed=$(echo "$intent_help" | sed -n '/^Intents:/,/^$/p' | sed -nE 's/^  ([a-z][a-z-]*).*/\1/p' | sort -u)
[ -n "$listed" ] || fail "quorvel intent --help lists no intent"
written=$(section .SH INTENTS | awk 'tagged { print $2; tagged = 0 } /^\.TP/ { tagged = 1 }' | sort -u)
for intent in $listed; do
  grep -qx -- "$intent" <<<"$written" || fail "the intent $intent is not in the manual"
done
for intent in $written; do
  grep -qw -- "$intent" <<<"$intent_help" || fail "the manual's intent $intent is unknown to quorvel intent --help"
done

# The exit codes: the README's table and the manual's list.
table=$(sed -n '/^| code | meaning |/,/^$/p' "$readme" | sed -nE 's/^\| ([0-9]+) \|.*/\1/p' | sort -u)
[ -n "$table" ] || fail "the README has no exit-code table"
codes=$(section .SH "EXIT STATUS" | awk 'tagged { print $2; tagged = 0 } /^\.TP/ { tagged = 1 }' | sort -u)
compare "exit codes" "$table" "$codes"

grep -q "^\.TH QUORVEL 1 [0-9-]* \"Quorvel $version\"" "$manual" || fail "the manual does not name version $version"

echo "check-manual: the manual says what the programs say"
